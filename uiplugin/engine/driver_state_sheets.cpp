// The engine shows nothing itself: it names a container of the layout to the presentation module.

#include "common/text.h"
#include "uiplugin/engine/driver_state.h"
#include "uiplugin/engine/reg_feature_store.h"

namespace {

// Read as HRESULTs, both values are successes (1 is S_FALSE, 0 is S_OK), so SUCCEEDED cannot tell
// them apart.
constexpr HRESULT kHandled = 1;
constexpr HRESULT kNotHandled = 0;

bool StaysOpen(DWORD frameType) {
    return frameType == FrameType_ModelessDialog || frameType == FrameType_MessagePopup;
}

}  // namespace

// Answers kHandled for every INIT, even when no page could be added; a null info ends as
// kNotHandled in ContinueSheets.
HRESULT CDriverState::DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter, HANDLE printer,
                                             IPluginShell* plugin) {
    if (!info || info->Reason != PROPSHEETUI_REASON_INIT)
        return ContinueSheets(info, parameter);
    // Until this is reset, ShowMessage answers kSuccess without showing anything, so a rule that
    // fires during the load opens no window.
    SetMessagesSuppressed(true);
    const bool opened = Guarded(false, [&] { return OpenDocumentSheets(*info, printer, plugin); });
    SetMessagesSuppressed(false);
    // Runs only after a full load; its result does not change the answer.
    if (opened)
        Guarded(kFailure, [&] { return CommitSnapshot(); });
    return kHandled;
}

HRESULT CDriverState::DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter, HANDLE printer,
                                           IPluginShell* plugin) {
    Trace(L"DevicePropertySheets Start");
    const ScopeExit traceEnd([] { Trace(L"DevicePropertySheets End"); });
    if (info && info->Reason == PROPSHEETUI_REASON_INIT) {
        Guarded([&] { OpenDeviceSheets(*info, printer, plugin); });
        return kHandled;
    }
    // Must come before the test below, because it writes the info->Result that the test reads.
    // With a SETRESULT_INFO holding CPSUI_OK the settings are saved; with a parameter of 0 the
    // result becomes CPSUI_CANCEL and nothing is saved.
    const HRESULT answer = ContinueSheets(info, parameter);
    if (info && info->Reason == PROPSHEETUI_REASON_SET_RESULT && info->Result == CPSUI_OK)
        Guarded([&] { SaveDeviceSettings(); });
    return answer;
}

HRESULT CDriverState::ContinueSheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
    if (!info)
        return kNotHandled;
    switch (info->Reason) {
    case PROPSHEETUI_REASON_GET_INFO_HEADER: return kHandled;
    case PROPSHEETUI_REASON_SET_RESULT:
        info->Result = parameter ? reinterpret_cast<const SETRESULT_INFO*>(parameter)->Result : CPSUI_CANCEL;
        return kHandled;
    case PROPSHEETUI_REASON_DESTROY:
        // Also releases the dialogs that ShowPresentation kept open, since they share this list.
        // The sheet parameters belong to the caller, so the pointer is dropped and not freed.
        presentations_.clear();
        sheetParameters_ = nullptr;
        return kHandled;
    default: return kNotHandled;
    }
}

bool CDriverState::OpenDocumentSheets(PROPSHEETUI_INFO& info, HANDLE printer, IPluginShell* plugin) {
    if (plugin)
        plugin_ = plugin;
    sheetParameters_ = reinterpret_cast<OEMUIPSPARAM*>(info.lParamInit);
    // Checked before a printer is bound, so a rejected devmode leaves the earlier binding and
    // features as they were.
    if (!sheetParameters_ || !ValidatePrivateDevmode(sheetParameters_->pPublicDM))
        return false;
    BindPrinter(std::make_unique<CPrinterAccess>(printer));
    // This call and the one with false enclose the loading of the features and the handlers'
    // reading of the public devmode. The second is made after a failed load too.
    LoadConstraints(true);
    const bool loaded = LoadFeatures() == kSuccess;
    if (loaded)
        ForEachHandler(
            kFailure, [&](IFeatureHandler& handler) { return handler.ReadPublicDevmode(sheetParameters_->pPublicDM); });
    LoadConstraints(false);
    if (loaded) {
        AddPages(info, L"CPSUITreeView", FrameType_CPSUITreeView);
        AddPages(info, L"DocPropSheet", FrameType_CPSUIPages);
    }
    return loaded;
}

// Without a plugin, plugin_ and sheetParameters_ keep their earlier values, so the printer name
// may still come from those parameters.
void CDriverState::OpenDeviceSheets(PROPSHEETUI_INFO& info, HANDLE printer, IPluginShell* plugin) {
    if (plugin) {
        plugin_ = plugin;
        sheetParameters_ = reinterpret_cast<OEMUIPSPARAM*>(info.lParamInit);
    }
    const wchar_t* name = sheetParameters_ ? sheetParameters_->pPrinterName : nullptr;
    BindPrinter(name ? std::make_unique<CPrinterAccess>(name) : std::make_unique<CPrinterAccess>(printer));
    if (LoadFeatures() != kSuccess)
        return;
    AddPages(info, L"CPSUIDevTreeView", FrameType_CPSUITreeView);
    AddPages(info, L"DevicePropSheet", FrameType_CPSUIPages);
}

void CDriverState::SaveDeviceSettings() {
    if (!store_)
        return;
    CNodeList<FeatureId> saved;
    // The store itself decides which features are written; with no store there is nothing to save.
    store_->GetSavedFeatureList(saved);
    CRegFeatureStore(store_.get()).SaveFeatureValues(saved, &engineServices_);
}

void CDriverState::AddPages(PROPSHEETUI_INFO& info, const wchar_t* container, EFrameType frameType) {
    auto presentation = LoadPresentationModule();
    if (!presentation || !resourceModule_)
        return;
    presentation->request.CallerData = &info;
    presentation->request.FrameType = frameType;
    CopyText(presentation->request.ContainerName, container);
    // Stored before it is shown, because the pages outlive this call. The list holds pointers, so
    // the request keeps its address when a second container is added.
    Show(*presentations_.emplace_back(std::move(presentation)), PresentationMode::Sheet);
}

// Null without a bound printer. Loading the resource module here is what lets AddPages test
// resourceModule_ right afterwards.
std::unique_ptr<Presentation> CDriverState::LoadPresentationModule() {
    auto presentation = printerAccess_ ? Presentation::Load(*this) : nullptr;
    if (presentation)
        LoadResourceModule();
    return presentation;
}

void CDriverState::LoadResourceModule() {
    // Loaded once and shared by all presentations; while it is null, the next call tries again.
    if (!resourceModule_)
        resourceModule_ = LoadComponent(*this, Component::ResourceModule);
}

// The sheets are laid out in the layout database; the dialogs and messages in the capabilities database.
void CDriverState::Show(Presentation& presentation, PresentationMode mode) {
    PresentationRequest& request = presentation.request;
    request.ResourceModule = resourceModule_.get();
    const wchar_t* database =
        mode == PresentationMode::Sheet ? Component::LayoutDatabase : Component::CapabilityDatabase;
    // Without a database path nothing is shown and no error reaches the caller: ShowPresentation
    // still answers kSuccess.
    if (GetComponentPath(database, request.LayoutPath))
        presentation.Instance().Show(&host_, store_.get(), layoutSource_.get(), &request, stringDll_.get(), mode);
}

EngineStatus CDriverState::ShowMessage(DWORD messageId, const wchar_t* containerName) {
    if (messagesSuppressed_)
        return kSuccess;
    if (!containerName)
        return kFailure;
    FeatureMessage message{.WindowID = messageId};
    // Size is that of the message, not of the request. Both are locals, which is enough because
    // ShowPresentation copies them.
    PresentationRequest request{.Size = sizeof message, .CallerData = &message};
    CopyText(request.ContainerName, containerName);
    return ShowPresentation(request);
}

// A message has an instance and records of its own, which a dialog that stays open keeps.
EngineStatus CDriverState::ShowPresentation(PresentationRequest& request) {
    return Guarded(kFailure, [&] {
        auto presentation = LoadPresentationModule();
        if (!presentation)
            return kSuccess;
        presentation->request = request;
        // CallerData must be null or point to a FeatureMessage. It is redirected to the copy,
        // since a dialog that stays open would otherwise point into ShowMessage's finished stack
        // frame.
        if (request.CallerData) {
            presentation->message = *static_cast<const FeatureMessage*>(request.CallerData);
            presentation->request.CallerData = &presentation->message;
        }
        Show(*presentation, PresentationMode::Dialog);
        // Any other presentation is destroyed on return.
        if (StaysOpen(presentation->request.FrameType))
            presentations_.push_back(std::move(presentation));
        return kSuccess;
    });
}
