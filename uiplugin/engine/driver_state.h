#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/contracts/layout_source.h"
#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/product_database.h"
#include "common/string_dll.h"
#include "uiplugin/engine/constraint_manager.h"
#include "uiplugin/engine/constraint_services.h"
#include "uiplugin/engine/driver_state_interface.h"
#include "uiplugin/engine/engine_owner.h"
#include "uiplugin/engine/feature_handler.h"
#include "uiplugin/engine/feature_snapshot_list.h"
#include "uiplugin/engine/feature_store.h"
#include "uiplugin/engine/presentation.h"
#include "uiplugin/engine/presentation_host.h"
#include "uiplugin/engine/printer_facts.h"
#include "uiplugin/engine/reg_feature_store.h"

struct FeatureRecord {
    // Null, and the state 0, when the handler refused the feature.
    IFeatureHandler* handler = nullptr;
    DWORD state = 0;
    bool generic = false;
    bool isFeature = false;
    HandlerKey classId = 0;
    bool isDependant = false;
};

// All that the engine knows of one printer. It is used on one thread at a time.
class CDriverState final : public IDriverState, public IEngineOwner, Pinned {
public:
    CDriverState();
    ~CDriverState() override;

    // Loading: driver_state_load.cpp.
    EngineStatus ConstructDriverState(HANDLE printer, IDocEventProcessor* processor = nullptr) override;
    EngineStatus LoadConstraints(bool suppressMessages) override;
    EngineStatus RestoreSavedFeatures() override;
    EngineStatus ApplyWithdrawals() override;
    // Takes the place of the printer that is bound, and makes the store, the sources and the string loader.
    void BindPrinter(std::unique_ptr<CPrinterAccess> printer);
    // Loads every feature and control of the bound printer afresh, as the sheets need them.
    EngineStatus LoadFeatures(IDocEventProcessor* processor = nullptr);
    // Empty when there is no such text.
    std::wstring LoadText(DWORD id);
    static bool ValidatePrivateDevmode(const DEVMODEW* devmode);

    // The entry points, and the way to the handlers: driver_state.cpp.
    HRESULT DriverEvent(DWORD event, DWORD level, BYTE* driverInfo, LPARAM parameter) override;
    HRESULT PrinterEvent(const wchar_t* printerName, INT event, DWORD flags, LPARAM parameter) override;
    HRESULT DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                          void* output, INT* result, IDocEventProcessor* processor, DEVMODEW* devmode) override;
    HRESULT DeviceCapabilities(OEMUIOBJ* driver, HANDLE printer, wchar_t* deviceName, WORD capability, void* output,
                               DEVMODEW* devmode, void* block, DWORD oldResult, DWORD* result) override;
    HRESULT SetCoreDriverBridge(IUnknown* driver, OEMUIPSPARAM* sheetParameters) override;
    HRESULT QueryColorProfile(HANDLE printer, OEMUIOBJ* driver, DEVMODEW* devmode, void* block, ULONG mode,
                              void* profile, ULONG* size, FLONG* kind, IPluginShell* plugin) override;
    HRESULT ReadPrintTicket(IXMLDOMDocument2* ticket) override;
    HRESULT ReadPrintTicket(const CTicketReading& ticket) override;
    HRESULT WritePrintTicket(IXMLDOMDocument2* ticket) override;
    HRESULT WritePrintTicket(CTicketWriting& ticket) override;
    HRESULT WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) override;
    CPrinterAccess* GetPrinterAccess() override { return printerAccess_.get(); }
    const std::wstring& GetPrinterName() override;
    bool GetComponentPath(const wchar_t* key, wchar_t (&path)[MAX_PATH]) override {
        return printerFacts_.GetComponentPath(printerAccess_.get(), key, path);
    }
    std::shared_ptr<const PRINTER_INFO_2W> GetPrinterInfo2() override;
    void ForgetPrinterInfo() override { loadPrinterInfo_.reset(); }
    EngineStatus GetFeatureStore(IFeatureStore*& store) override;
    EngineStatus GetFeatureStore(CFeatureStore*& store) override;
    IEngineServices& GetEngineServices() { return engineServices_; }
    // Both are null when there is none.
    const FeatureRecord* GetFeatureRecord(FeatureId feature) const { return featureRecords_.Find(feature); }
    IFeatureHandler* GetHandler(HandlerKey classId) const;
    EngineStatus GetHandlerKey(FeatureId feature, HandlerKey& key) override;
    EngineStatus OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) override;
    EngineStatus DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) override;
    EngineStatus FillDeferredOptions(FeatureId feature) override;
    EngineStatus CallHandlerNotify(FeatureId sender, FeatureId target, Notification code, void* data,
                                   void* reply) override;
    EngineStatus CallHandlerCommit(FeatureId feature, const char* data1, const char* data2, const char* data3) override;
    EngineStatus CallHandlerQuery(FeatureId feature, const char* data1, const char* data2, const char* data3,
                                  LONG& result) override;
    EngineStatus NotifyHandlerOfChange(FeatureId feature, ChangeKind kind) override;

    // The user's changes: driver_state_changes.cpp.
    EngineStatus CanCommitControl(FeatureId control, DWORD flags) override;
    EngineStatus OnFeatureChanged(FeatureId feature, bool commit) override;
    // The same for a change that a program makes through the settings interface.
    EngineStatus OnProgramChange(FeatureId feature);
    bool IsProgramChange() const override { return isProgramChange_; }
    EngineStatus ResolveConstraintConflicts(FeatureId feature, bool& conflict, bool commit, bool quiet) override;
    EngineStatus QueueFeatureMessage(FeatureId feature, OptionId value, DWORD action, DWORD source) override;
    EngineStatus MarkFeatureChanged(FeatureId feature) override;
    EngineStatus EvaluateConstraints(FeatureId feature);
    EngineStatus Apply();
    EngineStatus OnControlAction(FeatureId feature);
    EngineStatus OnControlCommand(FeatureId feature);
    EngineStatus OnControlFocus(FeatureId feature);
    EngineStatus DrawControl(FeatureId control, HWND window, HMODULE presentationModule);
    EngineStatus GetFeatureHelpId(FeatureId feature, DWORD& id);
    // Makes the present options those that later ones are compared with.
    EngineStatus CommitSnapshot();
    EngineStatus UpdateSnapshotDifference(FeatureId feature, OptionId option) override;
    EngineStatus CompareWithSnapshot(FeatureId feature, OptionId option) override;
    FeatureId GetChangedFeature() const override { return changedFeature_; }
    void SetActionsEnabled(bool enabled) { actionsEnabled_ = enabled; }
    bool AreActionsEnabled() const override { return actionsEnabled_; }
    EngineStatus SetLockedConflict(bool lockedConflict) override;
    EngineStatus SetMessagesSuppressed(bool suppressed) override;
    bool AreMessagesSuppressed() const override { return messagesSuppressed_; }

    // Sheets and messages: driver_state_sheets.cpp. Without a presentation module nothing is shown.
    HRESULT DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter, HANDLE printer,
                                   IPluginShell* plugin) override;
    HRESULT DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter, HANDLE printer,
                                 IPluginShell* plugin) override;
    EngineStatus ShowMessage(DWORD messageId, const wchar_t* containerName) override;
    EngineStatus ShowPresentation(PresentationRequest& request) override;
    // Null until something has been shown.
    HMODULE GetResourceModule() override { return resourceModule_.get(); }

private:
    // How much the store holds. Each includes those before it.
    enum class LoadScope { Nothing, Filtered, Features, Controls };

    struct QueuedFeatureMessage {
        FeatureId feature;
        OptionId value;
        DWORD action;
    };

    struct LoadRequest {
        LoadScope scope;
        // What a filtered load needs. It reads neither UI records nor keywords.
        std::span<const FeatureId> features = {};
        bool asksDevice = true;
        // Sets the features from the caller's DEVMODE.
        std::function<void()> synchronize = {};
    };

    struct Load;

    using FeatureOptions = std::vector<std::pair<FeatureId, OptionId>>;

    // Calls every handler, and answers the first one's failure, else as the last handler does, else as a failure
    // when there is none to do the work. One that throws has failed with `onException`. An HRESULT, whose
    // failure is E_FAIL here, fails below 0; an EngineStatus whenever it is not kSuccess.
    template <typename Call>
    LONG ForEachHandler(LONG onException, Call&& call) {
        const auto fails = [&](LONG result) { return FAILED(onException) ? FAILED(result) : result != kSuccess; };
        std::optional<LONG> failure;
        LONG result = onException;
        for (const auto& [classId, handler] : handlers_) {
            result = Guarded(onException, [&] { return call(*handler); });
            if (!failure && fails(result))
                failure = result;
        }
        return failure.value_or(result);
    }

    template <typename Call>
    EngineStatus WithHandlerOf(FeatureId feature, Call&& call) {
        const FeatureRecord* record = GetFeatureRecord(feature);
        IFeatureHandler* handler = record ? GetHandler(record->classId) : nullptr;
        return handler ? Guarded(kFailure, [&] { return call(*handler); }) : kFailure;
    }

    void SetPrinterAccess(std::unique_ptr<CPrinterAccess> printer);
    void EnsurePrinter(HANDLE printer);
    void PrepareLoad();
    bool Holds(const LoadRequest& request) const;
    // Both load only when the store lacks something; the second otherwise takes in the DEVMODE again.
    EngineStatus Construct(HANDLE printer, const LoadRequest& request);
    EngineStatus ConstructOrSynchronize(HANDLE printer, const LoadRequest& request);
    EngineStatus RunLoad(const LoadRequest& request);
    bool OpenCapabilities();
    bool ReadRows(const LoadRequest& request);
    bool OnFeatureRow(const Load& load, FeatureId feature, RowKind kind, void* record);
    bool AddFeature(const Load& load, FeatureInfo& info);
    void KeepDefaultOffered(FeatureId feature);
    IFeatureHandler* FindOrAttachHandler(HandlerKey classId, bool& generic);
    bool IsOfferedByDevice(const Load& load, FeatureInfo& info);
    void OnOptionRow(OptionId option, OptionInfo& record);
    void AddUiInfo(const Load& load, FeatureUiInfo& ui);
    void SynchronizeDevmode(IDocEventProcessor* processor);
    void RestoreSettings(const LoadRequest& request);
    EngineStatus LoadColorProfile(HANDLE printer, DEVMODEW* devmode, void* block);

    // The features that each handler serves.
    std::unordered_map<const IFeatureHandler*, std::vector<FeatureId>> FeaturesByHandler() const;
    FeatureOptions CurrentOptions(const std::vector<FeatureId>& features) const;
    // The handler that hears of the user's doings, or null.
    IFeatureHandler* ListenerOf(FeatureId feature) const;
    void StartChange(FeatureId feature);
    bool GetCommitFlag(FeatureId feature);
    void ProcessQueuedMessage();
    void InvalidateControls();
    std::vector<ConflictEntry> CollectConflicts();
    void ReportConflicts(const std::vector<ConflictEntry>& conflicts, bool quiet);
    void RollBack();
    std::wstring GetFeatureText(FeatureId feature);
    std::wstring GetOptionText(FeatureId feature, OptionId option);
    OptionId SnapshotOf(FeatureId feature) const;
    EngineStatus ShowWhetherChanged();

    bool OpenDocumentSheets(PROPSHEETUI_INFO& info, HANDLE printer, IPluginShell* plugin);
    void OpenDeviceSheets(PROPSHEETUI_INFO& info, HANDLE printer, IPluginShell* plugin);
    HRESULT ContinueSheets(PROPSHEETUI_INFO* info, LPARAM parameter);
    void SaveDeviceSettings();
    // False when the container could not be laid out.
    bool AddPages(PROPSHEETUI_INFO& info, const wchar_t* container, EFrameType frameType);
    // A new instance, or null. The resource module is loaded along with it.
    std::unique_ptr<Presentation> LoadPresentationModule();
    void LoadResourceModule();
    EngineStatus Show(Presentation& presentation, PresentationMode mode);
    // A box with the text, whether or not messages are suppressed: what it says the user cannot do without.
    void TellUser(DWORD text);

    // Destroyed last: the databases that the members below hold are swept for once, when all are closed.
    std::optional<SweepAfterCloses> closing_;
    UniqueModule resourceModule_;
    std::unique_ptr<CPrinterAccess> printerAccess_;
    CPrinterFacts printerFacts_;
    // Only while a load runs.
    std::shared_ptr<const PRINTER_INFO_2W> loadPrinterInfo_;
    StringDllReference stringDll_;
    std::unique_ptr<IDataSource> capabilitySource_;
    std::unique_ptr<IDataSource> layoutSource_;
    std::unique_ptr<CProductDbQuery> capabilityQuery_;
    std::unique_ptr<CFeatureStore> store_;
    // What the user saved for the printer, which each ticket restores.
    CStoredFeatureValues storedFeatures_;
    CEngineServices engineServices_{this};
    CConstraintServices constraintServices_{this};
    std::unique_ptr<CConstraintManager> constraintManager_;
    bool hasRules_ = false;
    CHashMap<FeatureRecord> featureRecords_;
    CHashMap<std::unique_ptr<IFeatureHandler>> handlers_;

    IPluginShell* plugin_ = nullptr;
    // Those of the open sheets.
    OEMUIPSPARAM* sheetParameters_ = nullptr;
    // Each page of a sheet applies; the user is told once that the settings were not saved.
    bool hasToldUnsaved_ = false;

    LoadScope loaded_ = LoadScope::Nothing;
    bool isLoading_ = false;
    std::unordered_set<FeatureId> featureFilter_;

    FeatureId changedFeature_ = 0;
    int changeCount_ = 0;
    bool isProgramChange_ = false;
    bool actionsEnabled_ = true;
    bool messagesSuppressed_ = false;
    bool lockedConflict_ = false;
    // The newest is last.
    std::vector<QueuedFeatureMessage> messageQueue_;
    CFeatureSnapshotList snapshotList_;
    std::unordered_map<FeatureId, OptionId> snapshot_;
    std::unordered_set<FeatureId> snapshotDifferences_;

    HWND previewWindow_ = nullptr;
    HWND paperSizeTextWindow_ = nullptr;
    std::array<HWND, Feature::LastPosterTile - Feature::FirstPosterTile + 1> tileWindows_ = {};

    CPresentationHost host_{this};
    // The pages of the open sheets, and messages that stay open. Declared last, for they use all the rest.
    std::vector<std::unique_ptr<Presentation>> presentations_;
};
