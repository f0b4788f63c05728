#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "common/contracts/feature_store.h"

// What one handler tells or asks another. Each line gives the receiver, then what data and reply point to.
enum class Notification : DWORD {
    GetPaperSize = 10,           // PaperSize: a paper value; width and height in 0.1 mm.
    ToggleOrientation = 11,      // Orientation.
    FormAdded = 12,              // PaperSize, TargetSizeChoice: the form.
    FormRemoved = 13,            // PaperSize, TargetSizeChoice: its paper id.
    SelectPaper = 14,            // PaperSize: an option.
    GetCustomSizeLimits = 15,    // PaperSize: the limits to fill.
    SetDuplexUnit = 16,          // DuplexUnit: data is itself 1 (installed) or 0.
    RestorePreviousPaper = 17,   // PaperSize.
    GetOptionSize = 20,          // PaperSize: width and height to fill; the OptionInfo that is asked about.
    SetBorderless = 21,          // BorderlessPaperSize: an option.
    SetBorderlessState = 22,     // BorderlessPaperSize: a WidgetState.
    FindPaperOfSize = 23,        // PaperSize: a size, with or without borders; the paper.
    RefreshPaperSizeText = 24,   // PaperSizeText.
    SetPrintQuality = 25,        // PrintQuality: an option.
    FormsLoaded = 26,            // TargetSizeChoice: the map of forms.
    ResetPopups = 27,            // The pop-up and margin-mode handlers.
    ResetColorAdjustments = 28,  // ColorSample.
    SelectAllTiles = 29,         // PosterTiles.
    IsToolboxPresent = 31,       // The toolbox handler: nothing; 1 or 0.
    QueryPopup = 32,             // The pop-up handler: a pop-up's id; 1 when it is to be shown, else 2.
    AllocatePaperId = 33,        // PaperSize: the form; its paper id.
    ShortcutApplied = 34,        // AppCompat.
    PosterSizeChanged = 35,      // FitToOtherSizeChoice: the option of Poster.
    MaxDpiChanged = 36,          // PrintQuality.
    RefreshUnits = 37,           // The custom-form editor.
    GetExactPaperSize = 38,      // PaperSize: a paper id; width and height in 1/1000 mm.
    ShortcutReset = 39,          // Poster.
    PaperOptionRemoved = 40,     // Shortcuts: the option.
    ShortcutChosen = 41,         // Poster: the option of Duplex.
    IsBorderlessPaper = 42,      // PaperSize: a paper value; whether it prints without borders.
};

// The position counts from 0.
using OptionVisitor = std::function<EngineStatus(int position, OptionId option, LONG value, const wchar_t* text)>;

// All that a feature handler sees of the engine. An operation with the name of one of IFeatureStore does
// what is said there. One that takes a `caller` fails unless that is the feature's handler key or that
// of the shortcuts.
class IEngineServices {
public:
    virtual ~IEngineServices() = default;

    // Fills MAX_PATH characters. For a null pointer it allocates them; the caller frees them with
    // LocalFree, after a failure too. PrinterName() is simpler.
    virtual EngineStatus GetPrinterName(wchar_t*& name) = 0;
    // The spooler's calls on the bound printer. A size query fails and fills `needed`.
    virtual EngineStatus GetPrinter(DWORD level, BYTE* buffer, DWORD size, DWORD& needed) = 0;
    virtual EngineStatus SetPrinter(DWORD level, BYTE* buffer, DWORD command) = 0;
    // Answers what OnNotify of the target's handler does; kFailure when it has none.
    virtual EngineStatus SendFeatureNotification(FeatureId sender, FeatureId target, Notification code,
                                                 void* data = nullptr, void* reply = nullptr) = 0;
    // Null until the pages have been shown.
    virtual HMODULE GetResourceModule() = 0;

    virtual EngineStatus GetDefaultOption(FeatureId feature, OptionId& option) = 0;
    virtual EngineStatus SetDefaultOption(HandlerKey caller, FeatureId feature, OptionId option) = 0;
    virtual EngineStatus RemoveOption(HandlerKey caller, FeatureId feature, OptionId option) = 0;
    virtual EngineStatus RemoveTreeViewOption(HandlerKey caller, FeatureId feature, OptionId option) = 0;
    virtual EngineStatus UpdateOption(HandlerKey caller, FeatureId feature, OptionId anchor, OptionId newOption,
                                      const OptionInfo& record) = 0;
    virtual EngineStatus AddOption(HandlerKey caller, FeatureId feature, OptionId option, const OptionInfo& record) = 0;
    virtual EngineStatus GetOptionByIndex(int index, FeatureId feature, LONG& optionIndex, OptionId& option,
                                          wchar_t* text, DWORD& bitmapId, DWORD& iconId, OptionState& state) = 0;
    virtual EngineStatus GetOptionInfo(FeatureId feature, OptionId option, OptionInfo& record) = 0;
    virtual EngineStatus GetTreeViewOption(FeatureId feature, OptionId option, TreeViewOption& record) = 0;
    virtual EngineStatus FindOptionByText(FeatureId feature, const wchar_t* text, OptionId& option) = 0;
    virtual EngineStatus SetOptionInfo(HandlerKey caller, FeatureId feature, OptionId option,
                                       const OptionInfo& record) = 0;
    virtual EngineStatus GetFeatureEnabled(FeatureId feature, DWORD& value) = 0;
    virtual int GetOptionCount(FeatureId feature) = 0;
    virtual EngineStatus GetFeatureEntry(FeatureId feature, FeatureEntry*& entry) = 0;
    virtual EngineStatus GetCurrentOption(FeatureId feature, OptionId& option, bool* userText = nullptr,
                                          bool* usedDefault = nullptr) = 0;
    virtual EngineStatus IsUserDefinedOption(FeatureId feature, OptionId option, bool& userDefined) = 0;
    virtual EngineStatus GetPreviousOption(FeatureId feature, OptionId& option, bool* userText = nullptr) = 0;
    // Both rebuild a link feature's options from those of its sources that pass its filter. This one also
    // takes `option` of the first source; the next takes the current options of two sources, unless they are 1.
    virtual EngineStatus ApplyLinkedFeatures(FeatureId feature, OptionId option) = 0;
    virtual EngineStatus UpdateFeatureOptions(FeatureId feature) = 0;
    // Always forced.
    virtual EngineStatus SetCurrentOption(HandlerKey caller, FeatureId feature, OptionId option,
                                          OptionState state = OptionState::Available, DWORD requester = 0,
                                          bool clearRequested = false, bool noSelfCheck = false) = 0;
    virtual WidgetState GetFeatureState(FeatureId feature) = 0;
    virtual EngineStatus SetFeatureState(HandlerKey caller, FeatureId feature, WidgetState state) = 0;
    virtual EngineStatus SetDefaultDisplayState(HandlerKey caller, FeatureId feature, WidgetState state) = 0;
    virtual EngineStatus SetFeatureEnabled(HandlerKey caller, FeatureId feature, DWORD value) = 0;
    virtual EngineStatus SetOptionState(HandlerKey caller, FeatureId feature, OptionId option, OptionState state) = 0;
    virtual EngineStatus SetOptionAuxIds(HandlerKey caller, FeatureId feature, OptionId option, DWORD aux1,
                                         DWORD aux2) = 0;
    virtual EngineStatus GetOptionValue(FeatureId feature, OptionId option, LONG& value) = 0;
    virtual EngineStatus FindOptionByValue(FeatureId feature, LONG value, OptionId& option) = 0;
    virtual EngineStatus GetOptionText(FeatureId feature, OptionId option, wchar_t* text) = 0;
    virtual EngineStatus FindSoftLinkOwner(FeatureId feature, bool& found, FeatureId& owner, bool& hasSecond) = 0;
    // Resets all other features, but only when `callerFeature` is one of the shortcuts handler's.
    virtual EngineStatus ResetToDefaults(FeatureId callerFeature) = 0;
    virtual EngineStatus GetOptionSupport(FeatureId feature, OptionId option, bool& supported) = 0;
    virtual bool IsFeatureSupported(FeatureId feature) = 0;
    virtual EngineStatus IsOptionPresent(FeatureId feature, OptionId option, bool& present) = 0;
    virtual EngineStatus FindAuxIndexEntry(FeatureId feature, OptionId option, FeatureId& sourceFeature,
                                           OptionId& sourceOption) = 0;
    virtual EngineStatus FindAuxIndexByOption(FeatureId feature, FeatureId sourceFeature, OptionId sourceOption,
                                              OptionId& option, bool& found) = 0;
    virtual EngineStatus GetSoftLinkTargets(FeatureId feature, bool& hasFirst, FeatureId& link1, FeatureId& link2,
                                            bool& hasSecond) = 0;
    virtual EngineStatus AddAuxIndexEntry(FeatureId feature, OptionId& option, FeatureId sourceFeature,
                                          OptionId sourceOption) = 0;
    virtual EngineStatus SetSoftLink(HandlerKey caller, FeatureId feature, DWORD softLink, FeatureId link1,
                                     FeatureId link2) = 0;
    virtual EngineStatus ClearAuxIndexList(FeatureId feature) = 0;
    virtual LONG IsFeatureFlagged(FeatureId feature) = 0;
    virtual LONG IsFeatureLocked(FeatureId feature) = 0;
    virtual EngineStatus SetFeatureAvailability(FeatureId feature, FeatureAvailability value) = 0;
    // In the order in which the options were added. Visits all, and answers the last result.
    virtual EngineStatus EnumerateOptions(FeatureId feature, const OptionVisitor& visit) = 0;
    virtual EngineStatus Reserved50(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus IsFeatureUserSet(FeatureId feature, DWORD& requester) = 0;
    virtual EngineStatus GetFeatureRangeMax(FeatureId feature, LONG& value) = 0;
    virtual EngineStatus GetFeatureRangeMin(FeatureId feature, LONG& value) = 0;
    virtual EngineStatus GetOptionState(FeatureId feature, OptionId option, OptionState& state) = 0;
    virtual EngineStatus Reserved55(UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus Reserved56(UINT_PTR) = 0;
    // Only the services of the constraint rules do this; those of a handler fail.
    virtual EngineStatus CallHandlerCommit(FeatureId feature, const char* data1, const char* data2,
                                           const char* data3) = 0;
    virtual EngineStatus GetHandlerKey(FeatureId feature, HandlerKey& key) = 0;
    virtual EngineStatus SetTreeViewOption(HandlerKey caller, FeatureId feature, OptionId option,
                                           const TreeViewOption& record) = 0;
    // Shows the window `messageId` of a container of the layout, unless messages are suppressed.
    virtual EngineStatus ShowMessage(DWORD messageId, const wchar_t* containerName) = 0;
    // Tells the pages that nothing has changed when the option is the applied one, else that something has.
    virtual EngineStatus MatchesSnapshot(FeatureId feature, OptionId option) = 0;
    // While on, every SetCurrentOption runs the rules, also when the option stays.
    virtual EngineStatus SetAlwaysNotify(bool alwaysNotify) = 0;
    virtual EngineStatus IsDeviceFeatureId(FeatureId id, bool& isDevice) = 0;
    virtual EngineStatus ClearOptions(FeatureId feature) = 0;
    // The feature's options are made by the handler's FillDeferredOptions, just before anything first reads
    // the feature; only the pages need them.
    virtual EngineStatus DeferOptions(HandlerKey caller, FeatureId feature) = 0;
    virtual EngineStatus ClearChangeMap() = 0;
    // The full path of the file that a key of the driver's INI names.
    virtual EngineStatus GetComponentPath(const wchar_t* key, wchar_t (&path)[MAX_PATH]) = 0;
    // Of the bound printer, which need not be opened again for it; a load reads it once. Null without a printer.
    virtual std::shared_ptr<const PRINTER_INFO_2W> PrinterInfo2() = 0;
    // The bound printer's handle, which stays the engine's. A handler that only reads from the printer
    // need not open it again.
    virtual HANDLE GetPrinterHandle() = 0;
    // That handle when the engine opened the printer of this name by its name, so that it serves where an
    // operation would open the printer by name; null otherwise. It stays the engine's.
    virtual HANDLE GetHandleOpenedAs(const std::wstring& printerName) = 0;
    // Whether what changes now is a program's own change through the settings interface, or follows from one:
    // no load, no sheet and no document's settings.
    virtual bool IsProgramChange() = 0;

    OptionId CurrentOptionOr(FeatureId feature, OptionId fallback) {
        GetCurrentOption(feature, fallback);
        return fallback;
    }

    bool HasOption(FeatureId feature, OptionId option) {
        bool present = false;
        IsOptionPresent(feature, option, present);
        return present;
    }

    // Empty without a printer.
    std::wstring PrinterName() {
        wchar_t buffer[MAX_PATH] = {};
        wchar_t* name = buffer;
        return GetPrinterName(name) == kSuccess ? buffer : L"";
    }
};
