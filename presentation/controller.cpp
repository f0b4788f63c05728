/*
 * Builds a property sheet or dialog from a layout database and mediates between its widgets, the
 * feature store and the host. Show walks the layout from container to windows to widgets through
 * nested enumerations that call back into this class, fills the registry on the way, and then runs
 * a frame over the resulting groups. Later the frame's widgets report changes to OnWidgetChanged,
 * which updates the store, lets the host settle conflicts and refreshes dependent widgets. The
 * host, store, layout and strings are borrowed pointers, so they must outlive the controller's use
 * of them.
 */
#include "presentation/controller.h"

#include <algorithm>

#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/string_dll.h"
#include "common/text.h"
#include "presentation/environment.h"
#include "presentation/frame.h"
#include "presentation/widget_factory.h"

namespace {

// Any other feature gives 0, which stands for no accept button.
FeatureId AcceptButtonOf(FeatureId treeSelection) {
    switch (treeSelection) {
    case Feature::PaperTree: return Feature::PaperTreeAccept;
    case Feature::MediaTree: return Feature::MediaTreeAccept;
    default: return 0;
    }
}

}  // namespace

COrvoPresentationController::COrvoPresentationController() = default;
COrvoPresentationController::~COrvoPresentationController() = default;

EngineStatus COrvoPresentationController::Show(IPresentationHost* host, IFeatureStore* store, IDataSource* layout,
                                               PresentationRequest* request, CStringDll* strings,
                                               PresentationMode mode) {
    // An existing frame_ refuses a second showing: once a frame was made, this controller cannot
    // be used for another one.
    if (!request || !host || !store || !layout || !strings || frame_)
        return kFailure;
    host_ = host;
    store_ = store;
    layout_ = layout;
    strings_ = strings;
    return Guarded(kFailure, [&] {
        // A mode above Dialog is treated as Dialog.
        registry_ = std::make_unique<COrvoWidgetRegistry>(std::min(mode, PresentationMode::Dialog));
        return ShowContainer(*request);
    });
}

// Adapts a method to the plain callback that the layout expects: the controller travels as the
// untyped pointer, and Guarded turns a failure inside the method into kFailure for the enumerator.
template <EngineStatus (COrvoPresentationController::*OnNode)(const ILayoutNode&)>
EngineStatus COrvoPresentationController::ForwardNode(ILayoutNode* node, void* controller) {
    if (!node)
        return kFailure;
    return Guarded(kFailure, [&] { return (static_cast<COrvoPresentationController*>(controller)->*OnNode)(*node); });
}

EngineStatus COrvoPresentationController::ShowContainer(PresentationRequest& request) {
    const std::wstring container = Shortened(FieldText(request.ContainerName));
    layoutPath_ = Shortened(FieldText(request.LayoutPath));
    layout_->Open(layoutPath_.c_str());
    // Reset first, so that a container without a frame type leaves 0 rather than the caller's old
    // value.
    request.FrameType = 0;
    layout_->GetFrameType(container.c_str(), &request.FrameType);
    // The nested enumerations run inside this call, so the groups and widgets are in place when it
    // returns.
    if (layout_->EnumerateContainerWindows(
            container.c_str(), ForwardNode<&COrvoPresentationController::OnContainerNode>, this) == kFailure)
        return kFailure;
    return RunFrame(request, StartPage());
}

EngineStatus COrvoPresentationController::OnContainerNode(const ILayoutNode& node) {
    containerId_ = static_cast<const CLayoutContainerNode&>(node).ContainerID;
    rightToLeft_ = IsRtlUiLanguage();
    // containerId_ and rightToLeft_ must be set before this call, since the callbacks for windows
    // and widgets read them.
    layout_->EnumerateWindows(containerId_, rightToLeft_, ForwardNode<&COrvoPresentationController::OnWindowNode>,
                              this);
    // Filled after the windows have been enumerated, when the widgets of the whole container
    // exist.
    registry_->PopulateAll(*store_);
    return kSuccess;
}

EngineStatus COrvoPresentationController::OnWindowNode(const ILayoutNode& node) {
    const auto& row = static_cast<const CLayoutWindowNode&>(node);
    windowId_ = row.WindowID;
    // The group must be there before the widgets are enumerated, because each new widget is added
    // to the group of windowId_.
    CreateGroupForWindow(row);
    layout_->EnumerateWidgets(containerId_, windowId_, ForwardNode<&COrvoPresentationController::OnWidgetNode>, this);
    return kSuccess;
}

EngineStatus COrvoPresentationController::OnWidgetNode(const ILayoutNode& node) {
    const WidgetRow row = ReadWidgetRow(node);
    // A feature that the store does not support gets no widget.
    if (!store_->IsFeatureSupported(row.featureId))
        return kFailure;
    CreateWidgetForNode(row);
    return kSuccess;
}

void COrvoPresentationController::CreateGroupForWindow(const CLayoutWindowNode& row) {
    auto group = COrvoWidgetFactory::CreateGroup(row);
    group->SetController(this);
    registry_->AddGroup(windowId_, std::move(group));
}

// All the radio rows of a feature share one widget, which the first of them makes.
void COrvoPresentationController::CreateWidgetForNode(const WidgetRow& row) {
    const bool isRadio = row.ctrlType == CtrlType_RadioButton;
    // With three radio rows for one feature, the first makes the widget and adds its option; the
    // second and third find that widget and add just their options.
    if (!isRadio || !registry_->FindRadioWidget(row.featureId)) {
        auto created = COrvoWidgetFactory::CreateWidget(row);
        // Returning here also keeps a radio row without a widget from reaching the lookup below,
        // whose result is dereferenced.
        if (!created)
            return;
        // The registry takes ownership, and the calls after this one work with a reference to the
        // widget it holds.
        COrvoWidget& widget = registry_->AddWidget(std::move(created));
        registry_->AddWidgetToGroup(windowId_, widget);
        registry_->AddFeatureWidget(row.featureId, widget);
        registry_->SetControlFeature(row.controlId, row.featureId);
    }
    if (isRadio)
        registry_->AddRadioOption(*registry_->FindRadioWidget(row.featureId),
                                  COrvoWidgetFactory::CreateRadioOption(row));
}

// The last active window is stored as an option, whose value is the page index. Without a current
// option the default one is used, and page stays 0 if no value is found.
int COrvoPresentationController::StartPage() const {
    OptionId window = 0;
    if (store_->GetCurrentOption(Feature::LastActivePage, window) != kSuccess)
        store_->GetDefaultOption(Feature::LastActivePage, window);
    LONG page = 0;
    store_->GetOptionValue(Feature::LastActivePage, window, page);
    return page;
}

EngineStatus COrvoPresentationController::RunFrame(PresentationRequest& request, int startPage) {
    frame_ = CreateFrame(request.FrameType, request.CallerData, request.ResourceModule);
    if (!frame_)
        return kFailure;
    // The frame gets references to the request's result and to this controller, so both must last
    // while it runs.
    frame_->Run({registry_->GetGroups(), request.Result, rightToLeft_, startPage, *this});
    return kSuccess;
}

std::wstring COrvoPresentationController::LoadText(DWORD id) const {
    return Shortened(strings_->GetText(id), kLongestLoadedText);
}

FeatureId COrvoPresentationController::GetControlFeature(DWORD controlId) const {
    return registry_->GetControlFeature(controlId);
}

// Returns 0 if the host supplies no topic.
DWORD COrvoPresentationController::GetFeatureHelpId(FeatureId feature) const {
    DWORD topic = 0;
    host_->GetFeatureHelpId(feature, &topic);
    return topic;
}

const wchar_t* COrvoPresentationController::GetHelpFilePath() const {
    const wchar_t* path = nullptr;
    return host_->GetHelpFilePath(&path) == kSuccess ? path : nullptr;
}

// A feature without an entry, or with an entry that has no user-interface part, does not count as
// user input.
bool COrvoPresentationController::IsFeatureUserInput(FeatureId feature) const {
    FeatureEntry* entry = nullptr;
    store_->GetFeatureEntry(feature, entry);
    return entry && entry->ui && entry->ui->IsFeatureUserInput != 0;
}

EngineStatus COrvoPresentationController::DrawControl(FeatureId feature, HWND control, HMODULE module) const {
    return control ? host_->DrawControl(feature, control, module) : kFailure;
}

void COrvoPresentationController::OnControlCommand(FeatureId feature) const {
    if (feature != 0)
        host_->OnControlCommand(feature);
}

// Sources are numbered, and those above PreviousOption are refused before the host sees them.
EngineStatus COrvoPresentationController::QueueFeatureMessage(FeatureId feature, OptionId value, DWORD source) const {
    return source <= MessageSource::PreviousOption
               ? host_->QueueFeatureMessage(feature, value, MessageAction::SetOption, source)
               : kFailure;
}

// The selection is stored before the accept button's message is queued, so that whoever handles
// the message finds the new option in the store.
EngineStatus COrvoPresentationController::QueueTreeMessage(FeatureId feature, OptionId option) const {
    constexpr OptionId kAccepted = 2;
    store_->SetCurrentOption(feature, option, OptionState::Available, kUserRequester);
    QueueFeatureMessage(AcceptButtonOf(feature), kAccepted, MessageSource::GivenValue);
    return kFailure;
}

// Gaining focus just informs the host and refreshes, while any other update commits the widget's
// value. Either way the widget's group is then told whether the settings differ, unless the store
// cannot say.
EngineStatus COrvoPresentationController::OnWidgetChanged(COrvoWidget* widget, DWORD flags) {
    if (!widget)
        return kFailure;
    if (flags & WidgetUpdate::Focus) {
        host_->OnControlFocus(widget->GetFeatureId());
        Refresh();
    } else {
        CommitChange(*widget);
    }

    OptionId settings = 0;
    if (store_->GetCurrentOption(Feature::SettingsChanged, settings) != kSuccess)
        return kSuccess;
    if (settings == kSettingsUnchanged)
        registry_->SendUnchanged(widget->GetGroup());
    else
        registry_->SendChanged(widget->GetGroup());
    return kSuccess;
}

// The order matters. The host captures a snapshot before the widget's value enters the store, so
// that a conflict can still be undone; then it learns of the change, and the dependent widgets are
// refreshed.
void COrvoPresentationController::CommitChange(COrvoWidget& widget) {
    const FeatureId feature = widget.GetFeatureId();
    host_->CanCommitControl(feature, kCaptureSnapshot);
    registry_->ApplyWidget(widget, *store_);
    host_->OnFeatureChanged(feature, TRUE);
    Refresh();
    BOOL rolledBack = FALSE;
    // A rollback changes the store again, so the widgets refreshed above would show outdated
    // values without a second pass.
    if (host_->ResolveConstraintConflicts(feature, &rolledBack, TRUE, FALSE) == kSuccess && rolledBack)
        Refresh();
}

EngineStatus COrvoPresentationController::Refresh() {
    return registry_->RefreshDependants(*store_);
}

void COrvoPresentationController::Reload(COrvoWidget& widget) {
    registry_->PopulateWidget(widget, *store_, true);
}

// Stores the window's id as the option that StartPage reads at the next showing.
EngineStatus COrvoPresentationController::SetActivePage(DWORD windowId) const {
    return store_->SetCurrentOption(Feature::LastActivePage, static_cast<OptionId>(windowId));
}

// The settings are applied before the snapshot is committed.
void COrvoPresentationController::ApplyAll() const {
    host_->Apply();
    host_->CommitSnapshot();
}

// Without printer access the answer is still kSuccess and rtlWindowId keeps the caller's value, so
// callers should set it beforehand.
EngineStatus COrvoPresentationController::LoadLayoutForRtl(DWORD windowId, DWORD& rtlWindowId) const {
    if (!host_->GetPrinterAccess())
        return kSuccess;
    // The twin is in the database that the container came from: the layout's for the sheets, the
    // capabilities' for the dialogs.
    layout_->Open(layoutPath_.c_str());
    layout_->GetRtlWindowId(windowId, &rtlWindowId);
    return kSuccess;
}
