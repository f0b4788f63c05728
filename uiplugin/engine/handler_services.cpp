/*
 * Gives feature handlers their access to the feature store, the printer and the driver state.
 * Calls that take a caller key reach the store through StoreFor, which yields it only to the
 * feature's own handler or that of the shortcuts; the other store calls use Store directly. Both
 * depend on driverState_, which may be null, and then each call returns a fixed fallback. That
 * fallback is mostly failure, but some calls report success and leave their outputs untouched, so
 * callers should initialise them.
 */
#include "uiplugin/engine/handler_services.h"

#include "common/printer_access.h"
#include "common/text.h"
#include "uiplugin/engine/engine_owner.h"
#include "uiplugin/engine/feature_store.h"

// Asked for anew on each call instead of being kept, so callers must test the result for null. A
// store that is found also proves that driverState_ is set.
CFeatureStore* CEngineServices::Store() const {
    CFeatureStore* store = nullptr;
    if (driverState_)
        driverState_->GetFeatureStore(store);
    return store;
}

// On failure allowed is not written, so the caller has to start it at false, as StoreFor does.
EngineStatus CEngineServices::CheckCallerMayChange(HandlerKey caller, FeatureId feature, bool& allowed) {
    HandlerKey owner = 0;
    // The store is tested first because GetHandlerKey reports success with an unchanged key when
    // there is no driver state. Without that test, owner would stay 0 and a caller key of 0 would
    // match it.
    if (!Store() || GetHandlerKey(feature, owner) != kSuccess)
        return kFailure;
    allowed = caller == owner || caller == HandlerClass::Shortcuts;
    return kSuccess;
}

// Null means either that the caller may not change the feature or that there is no store. The
// methods that use it turn both into kFailure, so a handler cannot tell them apart.
CFeatureStore* CEngineServices::StoreFor(HandlerKey caller, FeatureId feature) {
    bool allowed = false;
    CheckCallerMayChange(caller, feature, allowed);
    return allowed ? Store() : nullptr;
}

// The handle belongs to the printer access object, so users of this method do not close it.
HANDLE CEngineServices::PrinterHandle() const {
    const CPrinterAccess* printer = driverState_ ? driverState_->GetPrinterAccess() : nullptr;
    return printer ? printer->GetHandle() : nullptr;
}

bool CEngineServices::IsProgramChange() {
    return driverState_ && driverState_->IsProgramChange();
}

// Returns the handle only if the printer was opened by name and that name equals the given one
// exactly, including case. An empty name gives null, even if the driver's own name is empty too.
HANDLE CEngineServices::GetHandleOpenedAs(const std::wstring& printerName) {
    const CPrinterAccess* printer = driverState_ ? driverState_->GetPrinterAccess() : nullptr;
    return printer && printer->OpenedByName() && !printerName.empty() && driverState_->GetPrinterName() == printerName
               ? printer->GetHandle()
               : nullptr;
}

// Works on the caller's buffer, or allocates one if name is null. A buffer passed in must hold
// MAX_PATH characters, since no size is given.
EngineStatus CEngineServices::GetPrinterName(wchar_t*& name) {
    // The size is in bytes: 260 characters of 2 bytes make 520. Ownership goes to the caller
    // through name, and stays there even if the call fails further down.
    if (!name)
        name = AllocLocal<wchar_t>(MAX_PATH * sizeof(wchar_t)).release();
    if (!name)
        return kFailure;
    *name = 0;
    // An empty name counts as failure. The terminator written just before makes the last test
    // valid when there is no driver state and nothing was copied.
    return StatusOf(driverState_ && CopyText({name, MAX_PATH}, driverState_->GetPrinterName()) && *name);
}

EngineStatus CEngineServices::GetComponentPath(const wchar_t* key, wchar_t (&path)[MAX_PATH]) {
    return StatusOf(driverState_ && driverState_->GetComponentPath(key, path));
}

std::shared_ptr<const PRINTER_INFO_2W> CEngineServices::PrinterInfo2() {
    return driverState_ ? driverState_->GetPrinterInfo2() : nullptr;
}

// Follows the Windows pattern of two calls. A first call with a null buffer and size 0 fails but
// sets needed, and a second with a buffer of that size gets the data. Without a printer handle
// needed is not written, so it should start at 0.
EngineStatus CEngineServices::GetPrinter(DWORD level, BYTE* buffer, DWORD size, DWORD& needed) {
    const HANDLE printer = PrinterHandle();
    return StatusOf(printer && ::GetPrinterW(printer, level, buffer, size, &needed));
}

EngineStatus CEngineServices::SetPrinter(DWORD level, BYTE* buffer, DWORD command) {
    const HANDLE printer = PrinterHandle();
    // The driver state drops its printer information before the write and whatever the outcome, so
    // that a later GetPrinterInfo2 does not depend on this call having reported success.
    if (driverState_)
        driverState_->ForgetPrinterInfo();
    return StatusOf(printer && ::SetPrinterW(printer, level, buffer, command));
}

// Testing the store also covers driverState_, since Store returns null without it. The pointers
// data and reply are passed on as they are; their meaning depends on the code.
EngineStatus CEngineServices::SendFeatureNotification(FeatureId sender, FeatureId target, Notification code, void* data,
                                                      void* reply) {
    return Store() ? driverState_->CallHandlerNotify(sender, target, code, data, reply) : kFailure;
}

HMODULE CEngineServices::GetResourceModule() {
    return driverState_ ? driverState_->GetResourceModule() : nullptr;
}

EngineStatus CEngineServices::ResetToDefaults(FeatureId callerFeature) {
    HandlerKey key = 0;
    if (!driverState_ || GetHandlerKey(callerFeature, key) != kSuccess)
        return kFailure;
    CFeatureStore* store = Store();
    // Only the shortcuts handler triggers a reset. For a feature with another handler, or without
    // a store, the call does nothing and still reports success.
    return store && key == HandlerClass::Shortcuts ? store->ResetToDefaults(callerFeature) : kSuccess;
}

// Visits the options from the end of the list to the start, while position counts up from 0. With
// three options, list indexes 2, 1 and 0 are passed as positions 0, 1 and 2. The number of options
// is read once, so the visitor must not add or remove any.
EngineStatus CEngineServices::EnumerateOptions(FeatureId feature, const OptionVisitor& visit) {
    CFeatureStore* store = Store();
    EngineStatus result = StatusOf(store);
    // Gives 0 without a store, so the loop is not entered and the null pointer is not used. The
    // result is then failure, whereas an empty list in an existing store gives success.
    const int count = GetOptionCount(feature);
    for (int position = 0; position < count; ++position) {
        LONG value;
        OptionId option;
        // The buffer lives for one pass of the loop, so a visitor that wants to keep the text has
        // to copy it.
        wchar_t text[kOptionTextSize];
        DWORD bitmapId, iconId;
        OptionState state;
        result = store->GetOptionByIndex(count - 1 - position, feature, value, option, text, bitmapId, iconId, state);
        // The outputs hold values only after success, hence the test before the visit. A failure
        // does not end the loop, and the next pass overwrites it, so the returned status is that
        // of the last option.
        if (result == kSuccess && visit)
            result = visit(position, option, value, text);
    }
    return result;
}

EngineStatus CEngineServices::Reserved50(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) {
    return kSuccess;
}

EngineStatus CEngineServices::Reserved55(UINT_PTR, UINT_PTR) {
    return kSuccess;
}

EngineStatus CEngineServices::Reserved56(UINT_PTR) {
    return kSuccess;
}

// Refuses each request without looking at the arguments.
EngineStatus CEngineServices::CallHandlerCommit(FeatureId, const char*, const char*, const char*) {
    return kFailure;
}

// Without driver state this is success with key unchanged. Callers in this class therefore start
// key at 0 and check the driver state or the store themselves.
EngineStatus CEngineServices::GetHandlerKey(FeatureId feature, HandlerKey& key) {
    return driverState_ ? driverState_->GetHandlerKey(feature, key) : kSuccess;
}

EngineStatus CEngineServices::ShowMessage(DWORD messageId, const wchar_t* containerName) {
    return driverState_ ? driverState_->ShowMessage(messageId, containerName) : kFailure;
}

EngineStatus CEngineServices::MatchesSnapshot(FeatureId feature, OptionId option) {
    return driverState_ ? driverState_->CompareWithSnapshot(feature, option) : kFailure;
}

// Changes that only the feature's own handler, or that of the shortcuts, may make.

EngineStatus CEngineServices::SetDefaultOption(HandlerKey caller, FeatureId feature, OptionId option) {
    // The pattern of the methods that follow: StoreFor settles both permission and presence, and
    // the store's own status is passed on if it yields a store.
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->SetDefaultOption(feature, option) : kFailure;
}

EngineStatus CEngineServices::RemoveOption(HandlerKey caller, FeatureId feature, OptionId option) {
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->RemoveOption(feature, option) : kFailure;
}

EngineStatus CEngineServices::RemoveTreeViewOption(HandlerKey caller, FeatureId feature, OptionId option) {
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->RemoveTreeViewOption(feature, option) : kFailure;
}

EngineStatus CEngineServices::UpdateOption(HandlerKey caller, FeatureId feature, OptionId anchor, OptionId newOption,
                                           const OptionInfo& record) {
    // Equal anchor and newOption store the record under that id; different ids insert it relative
    // to the anchor. AddOption below instead removes an existing option first.
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->UpdateOption(feature, anchor, newOption, record) : kFailure;
}

EngineStatus CEngineServices::AddOption(HandlerKey caller, FeatureId feature, OptionId option,
                                        const OptionInfo& record) {
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->AddOption(feature, option, record) : kFailure;
}

EngineStatus CEngineServices::SetOptionInfo(HandlerKey caller, FeatureId feature, OptionId option,
                                            const OptionInfo& record) {
    // Works on existing options only. A missing one gives failure and is not created, which is
    // what AddOption is for.
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->SetOptionInfo(feature, option, record) : kFailure;
}

EngineStatus CEngineServices::SetCurrentOption(HandlerKey caller, FeatureId feature, OptionId option, OptionState state,
                                               DWORD requester, bool clearRequested, bool noSelfCheck) {
    CFeatureStore* store = StoreFor(caller, feature);
    // Force is fixed to true for handlers, while the remaining flags are theirs to choose.
    return store
               ? store->SetCurrentOption(feature, option, state, requester, clearRequested, /*force*/ true, noSelfCheck)
               : kFailure;
}

EngineStatus CEngineServices::SetFeatureState(HandlerKey caller, FeatureId feature, WidgetState state) {
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->SetFeatureState(feature, state) : kFailure;
}

EngineStatus CEngineServices::SetDefaultDisplayState(HandlerKey caller, FeatureId feature, WidgetState state) {
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->SetDefaultDisplayState(feature, state) : kFailure;
}

EngineStatus CEngineServices::SetFeatureEnabled(HandlerKey caller, FeatureId feature, DWORD value) {
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->SetFeatureEnabled(feature, value) : kFailure;
}

EngineStatus CEngineServices::SetOptionState(HandlerKey caller, FeatureId feature, OptionId option, OptionState state) {
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->SetOptionState(feature, option, state) : kFailure;
}

EngineStatus CEngineServices::SetOptionAuxIds(HandlerKey caller, FeatureId feature, OptionId option, DWORD aux1,
                                              DWORD aux2) {
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->SetOptionAuxIds(feature, option, aux1, aux2) : kFailure;
}

EngineStatus CEngineServices::SetSoftLink(HandlerKey caller, FeatureId feature, DWORD softLink, FeatureId link1,
                                          FeatureId link2) {
    // Changes the stored link alone. The handler must follow with ApplyLinkedFeatures or
    // UpdateFeatureOptions for the copied options to match it.
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->SetSoftLink(feature, softLink, link1, link2) : kFailure;
}

EngineStatus CEngineServices::SetTreeViewOption(HandlerKey caller, FeatureId feature, OptionId option,
                                                const TreeViewOption& record) {
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->SetTreeViewOption(feature, option, record) : kFailure;
}

// What is open to every handler.

EngineStatus CEngineServices::GetDefaultOption(FeatureId feature, OptionId& option) {
    CFeatureStore* store = Store();
    return store ? store->GetDefaultOption(feature, option) : kFailure;
}

EngineStatus CEngineServices::GetOptionByIndex(int index, FeatureId feature, LONG& optionIndex, OptionId& option,
                                               wchar_t* text, DWORD& bitmapId, DWORD& iconId, OptionState& state) {
    // The buffer for text must hold kOptionTextSize characters, or be null if the text is not
    // wanted.
    CFeatureStore* store = Store();
    return store ? store->GetOptionByIndex(index, feature, optionIndex, option, text, bitmapId, iconId, state)
                 : kFailure;
}

EngineStatus CEngineServices::GetOptionInfo(FeatureId feature, OptionId option, OptionInfo& record) {
    CFeatureStore* store = Store();
    return store ? store->GetOptionInfo(feature, option, record) : kFailure;
}

EngineStatus CEngineServices::GetTreeViewOption(FeatureId feature, OptionId option, TreeViewOption& record) {
    CFeatureStore* store = Store();
    return store ? store->GetTreeViewOption(feature, option, record) : kFailure;
}

EngineStatus CEngineServices::FindOptionByText(FeatureId feature, const wchar_t* text, OptionId& option) {
    // Success does not prove a match: a null text also succeeds and leaves option unchanged.
    CFeatureStore* store = Store();
    return store ? store->FindOptionByText(feature, text, option) : kFailure;
}

EngineStatus CEngineServices::GetFeatureEnabled(FeatureId feature, DWORD& value) {
    CFeatureStore* store = Store();
    return store ? store->GetFeatureEnabled(feature, value) : kFailure;
}

int CEngineServices::GetOptionCount(FeatureId feature) {
    CFeatureStore* store = Store();
    // A missing store, an unknown feature and an empty list all give 0.
    return store ? store->GetOptionCount(feature) : 0;
}

// Hands out a pointer to the entry for direct access. Writes through it bypass the store's
// methods, and with them the logging and notification that those do.
EngineStatus CEngineServices::GetFeatureEntry(FeatureId feature, FeatureEntry*& entry) {
    CFeatureStore* store = Store();
    return store ? store->GetFeatureEntry(feature, entry) : kFailure;
}

EngineStatus CEngineServices::GetCurrentOption(FeatureId feature, OptionId& option, bool* userText, bool* usedDefault) {
    CFeatureStore* store = Store();
    // Without a store this and the next two methods report success and write nothing, so option
    // needs a sensible value before the call.
    return store ? store->GetCurrentOption(feature, option, userText, usedDefault) : kSuccess;
}

EngineStatus CEngineServices::IsUserDefinedOption(FeatureId feature, OptionId option, bool& userDefined) {
    CFeatureStore* store = Store();
    return store ? store->IsUserDefinedOption(feature, option, userDefined) : kSuccess;
}

EngineStatus CEngineServices::GetPreviousOption(FeatureId feature, OptionId& option, bool* userText) {
    CFeatureStore* store = Store();
    return store ? store->GetPreviousOption(feature, option, userText) : kSuccess;
}

// Takes no caller key although it rebuilds the feature's options. The given option is kept for the
// first source even if the link's filter would drop it.
EngineStatus CEngineServices::ApplyLinkedFeatures(FeatureId feature, OptionId option) {
    CFeatureStore* store = Store();
    return store ? store->ApplyLinkedFeatures(feature, option) : kFailure;
}

// Differs from ApplyLinkedFeatures in choosing the kept options itself: for paired sources, each
// one's current option unless that is the off option. For a single source it keeps none.
EngineStatus CEngineServices::UpdateFeatureOptions(FeatureId feature) {
    CFeatureStore* store = Store();
    return store ? store->UpdateFeatureOptions(feature) : kFailure;
}

WidgetState CEngineServices::GetFeatureState(FeatureId feature) {
    CFeatureStore* store = Store();
    // Without a store a feature reads as Removed, the same state that a snapshot records for a
    // feature without UI data.
    return store ? store->GetFeatureState(feature) : WidgetState::Removed;
}

EngineStatus CEngineServices::GetOptionValue(FeatureId feature, OptionId option, LONG& value) {
    CFeatureStore* store = Store();
    // The value comes from inside the record and is not the option id, so it must not be passed
    // where an OptionId is expected.
    return store ? store->GetOptionValue(feature, option, value) : kFailure;
}

EngineStatus CEngineServices::FindOptionByValue(FeatureId feature, LONG value, OptionId& option) {
    CFeatureStore* store = Store();
    return store ? store->FindOptionByValue(feature, value, option) : kFailure;
}

EngineStatus CEngineServices::GetOptionText(FeatureId feature, OptionId option, wchar_t* text) {
    CFeatureStore* store = Store();
    return store ? store->GetOptionText(feature, option, text) : kFailure;
}

EngineStatus CEngineServices::FindSoftLinkOwner(FeatureId feature, bool& found, FeatureId& owner, bool& hasSecond) {
    CFeatureStore* store = Store();
    return store ? store->FindSoftLinkOwner(feature, found, owner, hasSecond) : kFailure;
}

EngineStatus CEngineServices::GetOptionSupport(FeatureId feature, OptionId option, bool& supported) {
    CFeatureStore* store = Store();
    // Answers whether an id is acceptable, which for a feature with user input includes ids that
    // are not listed. IsOptionPresent is the test for a listed option.
    return store ? store->GetOptionSupport(feature, option, supported) : kFailure;
}

bool CEngineServices::IsFeatureSupported(FeatureId feature) {
    CFeatureStore* store = Store();
    return store && store->IsFeatureSupported(feature);
}

EngineStatus CEngineServices::IsOptionPresent(FeatureId feature, OptionId option, bool& present) {
    CFeatureStore* store = Store();
    return store ? store->IsOptionPresent(feature, option, present) : kFailure;
}

// Leads from an option of a feature with paired sources back to the source and option it was
// copied from. Options of a single source have no such entry from the copying, as their ids are
// the same in both lists.
EngineStatus CEngineServices::FindAuxIndexEntry(FeatureId feature, OptionId option, FeatureId& sourceFeature,
                                                OptionId& sourceOption) {
    CFeatureStore* store = Store();
    return store ? store->FindAuxIndexEntry(feature, option, sourceFeature, sourceOption) : kFailure;
}

EngineStatus CEngineServices::FindAuxIndexByOption(FeatureId feature, FeatureId sourceFeature, OptionId sourceOption,
                                                   OptionId& option, bool& found) {
    CFeatureStore* store = Store();
    // Without a store found is not written, so callers should rely on the status or set found to
    // false first.
    return store ? store->FindAuxIndexByOption(feature, sourceFeature, sourceOption, option, found) : kFailure;
}

EngineStatus CEngineServices::GetSoftLinkTargets(FeatureId feature, bool& hasFirst, FeatureId& link1, FeatureId& link2,
                                                 bool& hasSecond) {
    CFeatureStore* store = Store();
    return store ? store->GetSoftLinkTargets(feature, hasFirst, link1, link2, hasSecond) : kFailure;
}

EngineStatus CEngineServices::AddAuxIndexEntry(FeatureId feature, OptionId& option, FeatureId sourceFeature,
                                               OptionId sourceOption) {
    CFeatureStore* store = Store();
    // On success with an unsupported source option nothing is added and option stays as it was. An
    // entry already present for the same source option gives failure.
    return store ? store->AddAuxIndexEntry(feature, option, sourceFeature, sourceOption) : kFailure;
}

EngineStatus CEngineServices::ClearAuxIndexList(FeatureId feature) {
    CFeatureStore* store = Store();
    return store ? store->ClearAuxIndexList(feature) : kFailure;
}

LONG CEngineServices::IsFeatureFlagged(FeatureId feature) {
    CFeatureStore* store = Store();
    // The fallback of 0 here and in IsFeatureLocked reads as no, so a missing store cannot be told
    // from a feature without the mark.
    return store ? store->IsFeatureFlagged(feature) : 0;
}

LONG CEngineServices::IsFeatureLocked(FeatureId feature) {
    CFeatureStore* store = Store();
    return store ? store->IsFeatureLocked(feature) : 0;
}

EngineStatus CEngineServices::SetFeatureAvailability(FeatureId feature, FeatureAvailability value) {
    CFeatureStore* store = Store();
    return store ? store->SetFeatureAvailability(feature, value) : kFailure;
}

EngineStatus CEngineServices::IsFeatureUserSet(FeatureId feature, DWORD& requester) {
    CFeatureStore* store = Store();
    return store ? store->IsFeatureUserSet(feature, requester) : kFailure;
}

EngineStatus CEngineServices::GetFeatureRangeMax(FeatureId feature, LONG& value) {
    CFeatureStore* store = Store();
    return store ? store->GetFeatureRangeMax(feature, value) : kFailure;
}

EngineStatus CEngineServices::GetFeatureRangeMin(FeatureId feature, LONG& value) {
    CFeatureStore* store = Store();
    return store ? store->GetFeatureRangeMin(feature, value) : kFailure;
}

EngineStatus CEngineServices::GetOptionState(FeatureId feature, OptionId option, OptionState& state) {
    CFeatureStore* store = Store();
    return store ? store->GetOptionState(feature, option, state) : kFailure;
}

EngineStatus CEngineServices::SetAlwaysNotify(bool alwaysNotify) {
    CFeatureStore* store = Store();
    // A missing store counts as success here, unlike in most of the calls around it, and the
    // setting is then not kept.
    return store ? store->SetAlwaysNotify(alwaysNotify) : kSuccess;
}

EngineStatus CEngineServices::IsDeviceFeatureId(FeatureId id, bool& isDevice) {
    CFeatureStore* store = Store();
    return store ? store->IsDeviceFeatureId(id, isDevice) : kFailure;
}

EngineStatus CEngineServices::ClearOptions(FeatureId feature) {
    CFeatureStore* store = Store();
    // Takes no caller key, whereas removing a single option does. The store sends one notification
    // for the whole list.
    return store ? store->ClearOptions(feature) : kFailure;
}

EngineStatus CEngineServices::DeferOptions(HandlerKey caller, FeatureId feature) {
    // Although it stands among the open calls, this one checks the caller, so a handler can put
    // off the options of its own feature but not those of another, the shortcuts handler excepted.
    CFeatureStore* store = StoreFor(caller, feature);
    return store ? store->DeferOptions(feature) : kFailure;
}

EngineStatus CEngineServices::ClearChangeMap() {
    CFeatureStore* store = Store();
    return store ? store->ClearChangeMap() : kFailure;
}
