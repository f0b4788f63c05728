#pragma once

#include "uiplugin/engine/engine_services.h"

class IEngineOwner;
class CFeatureStore;

// The services that a driver state hands to its handlers.
class CEngineServices : public IEngineServices {
public:
    explicit CEngineServices(IEngineOwner* driverState) : driverState_(driverState) {}

    // Fails for a feature that the driver state does not know.
    EngineStatus CheckCallerMayChange(HandlerKey caller, FeatureId feature, bool& allowed);

    EngineStatus GetPrinterName(wchar_t*& name) override;
    EngineStatus GetPrinter(DWORD level, BYTE* buffer, DWORD size, DWORD& needed) override;
    EngineStatus SetPrinter(DWORD level, BYTE* buffer, DWORD command) override;
    EngineStatus SendFeatureNotification(FeatureId sender, FeatureId target, Notification code, void* data = nullptr,
                                         void* reply = nullptr) override;
    HMODULE GetResourceModule() override;
    EngineStatus GetDefaultOption(FeatureId feature, OptionId& option) override;
    EngineStatus SetDefaultOption(HandlerKey caller, FeatureId feature, OptionId option) override;
    EngineStatus RemoveOption(HandlerKey caller, FeatureId feature, OptionId option) override;
    EngineStatus RemoveTreeViewOption(HandlerKey caller, FeatureId feature, OptionId option) override;
    EngineStatus UpdateOption(HandlerKey caller, FeatureId feature, OptionId anchor, OptionId newOption,
                              const OptionInfo& record) override;
    EngineStatus AddOption(HandlerKey caller, FeatureId feature, OptionId option, const OptionInfo& record) override;
    EngineStatus GetOptionByIndex(int index, FeatureId feature, LONG& optionIndex, OptionId& option, wchar_t* text,
                                  DWORD& bitmapId, DWORD& iconId, OptionState& state) override;
    EngineStatus GetOptionInfo(FeatureId feature, OptionId option, OptionInfo& record) override;
    EngineStatus GetTreeViewOption(FeatureId feature, OptionId option, TreeViewOption& record) override;
    EngineStatus FindOptionByText(FeatureId feature, const wchar_t* text, OptionId& option) override;
    EngineStatus SetOptionInfo(HandlerKey caller, FeatureId feature, OptionId option,
                               const OptionInfo& record) override;
    EngineStatus GetFeatureEnabled(FeatureId feature, DWORD& value) override;
    int GetOptionCount(FeatureId feature) override;
    EngineStatus GetFeatureEntry(FeatureId feature, FeatureEntry*& entry) override;
    EngineStatus GetCurrentOption(FeatureId feature, OptionId& option, bool* userText = nullptr,
                                  bool* usedDefault = nullptr) override;
    EngineStatus IsUserDefinedOption(FeatureId feature, OptionId option, bool& userDefined) override;
    EngineStatus GetPreviousOption(FeatureId feature, OptionId& option, bool* userText = nullptr) override;
    EngineStatus ApplyLinkedFeatures(FeatureId feature, OptionId option) override;
    EngineStatus UpdateFeatureOptions(FeatureId feature) override;
    EngineStatus SetCurrentOption(HandlerKey caller, FeatureId feature, OptionId option,
                                  OptionState state = OptionState::Available, DWORD requester = 0,
                                  bool clearRequested = false, bool noSelfCheck = false) override;
    WidgetState GetFeatureState(FeatureId feature) override;
    EngineStatus SetFeatureState(HandlerKey caller, FeatureId feature, WidgetState state) override;
    EngineStatus SetDefaultDisplayState(HandlerKey caller, FeatureId feature, WidgetState state) override;
    EngineStatus SetFeatureEnabled(HandlerKey caller, FeatureId feature, DWORD value) override;
    EngineStatus SetOptionState(HandlerKey caller, FeatureId feature, OptionId option, OptionState state) override;
    EngineStatus SetOptionAuxIds(HandlerKey caller, FeatureId feature, OptionId option, DWORD aux1,
                                 DWORD aux2) override;
    EngineStatus GetOptionValue(FeatureId feature, OptionId option, LONG& value) override;
    EngineStatus FindOptionByValue(FeatureId feature, LONG value, OptionId& option) override;
    EngineStatus GetOptionText(FeatureId feature, OptionId option, wchar_t* text) override;
    EngineStatus FindSoftLinkOwner(FeatureId feature, bool& found, FeatureId& owner, bool& hasSecond) override;
    EngineStatus ResetToDefaults(FeatureId callerFeature) override;
    EngineStatus GetOptionSupport(FeatureId feature, OptionId option, bool& supported) override;
    bool IsFeatureSupported(FeatureId feature) override;
    EngineStatus IsOptionPresent(FeatureId feature, OptionId option, bool& present) override;
    EngineStatus FindAuxIndexEntry(FeatureId feature, OptionId option, FeatureId& sourceFeature,
                                   OptionId& sourceOption) override;
    EngineStatus FindAuxIndexByOption(FeatureId feature, FeatureId sourceFeature, OptionId sourceOption,
                                      OptionId& option, bool& found) override;
    EngineStatus GetSoftLinkTargets(FeatureId feature, bool& hasFirst, FeatureId& link1, FeatureId& link2,
                                    bool& hasSecond) override;
    EngineStatus AddAuxIndexEntry(FeatureId feature, OptionId& option, FeatureId sourceFeature,
                                  OptionId sourceOption) override;
    EngineStatus SetSoftLink(HandlerKey caller, FeatureId feature, DWORD softLink, FeatureId link1,
                             FeatureId link2) override;
    EngineStatus ClearAuxIndexList(FeatureId feature) override;
    LONG IsFeatureFlagged(FeatureId feature) override;
    LONG IsFeatureLocked(FeatureId feature) override;
    EngineStatus SetFeatureAvailability(FeatureId feature, FeatureAvailability value) override;
    EngineStatus EnumerateOptions(FeatureId feature, const OptionVisitor& visit) override;
    EngineStatus Reserved50(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) override;
    EngineStatus IsFeatureUserSet(FeatureId feature, DWORD& requester) override;
    EngineStatus GetFeatureRangeMax(FeatureId feature, LONG& value) override;
    EngineStatus GetFeatureRangeMin(FeatureId feature, LONG& value) override;
    EngineStatus GetOptionState(FeatureId feature, OptionId option, OptionState& state) override;
    EngineStatus Reserved55(UINT_PTR, UINT_PTR) override;
    EngineStatus Reserved56(UINT_PTR) override;
    EngineStatus CallHandlerCommit(FeatureId feature, const char* data1, const char* data2, const char* data3) override;
    EngineStatus GetHandlerKey(FeatureId feature, HandlerKey& key) override;
    EngineStatus SetTreeViewOption(HandlerKey caller, FeatureId feature, OptionId option,
                                   const TreeViewOption& record) override;
    EngineStatus ShowMessage(DWORD messageId, const wchar_t* containerName) override;
    EngineStatus MatchesSnapshot(FeatureId feature, OptionId option) override;
    EngineStatus SetAlwaysNotify(bool alwaysNotify) override;
    EngineStatus IsDeviceFeatureId(FeatureId id, bool& isDevice) override;
    EngineStatus ClearOptions(FeatureId feature) override;
    EngineStatus DeferOptions(HandlerKey caller, FeatureId feature) override;
    EngineStatus ClearChangeMap() override;
    EngineStatus GetComponentPath(const wchar_t* key, wchar_t (&path)[MAX_PATH]) override;
    std::shared_ptr<const PRINTER_INFO_2W> PrinterInfo2() override;
    HANDLE GetPrinterHandle() override { return PrinterHandle(); }
    HANDLE GetHandleOpenedAs(const std::wstring& printerName) override;
    bool IsProgramChange() override;

protected:
    // Null without a driver state, or before it is built.
    CFeatureStore* Store() const;

    IEngineOwner* const driverState_;

private:
    // Null too when the caller may not change the feature.
    CFeatureStore* StoreFor(HandlerKey caller, FeatureId feature);
    HANDLE PrinterHandle() const;
};
