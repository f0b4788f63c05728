/*
 * Holds what widgets share: the ids and state from a layout row, a value, a text and the dialog
 * they are shown in. SetValue and SetText store first and then go through Publish, which updates
 * the control on Refresh and tells the controller on Notify. Values and states may be set before
 * there is a dialog; Attach then shows what was stored. Derived classes supply UpdateView and
 * OnCommand, the two directions between model and control.
 */
#include "presentation/widgets/widget.h"

#include <algorithm>
#include <iterator>

#include "common/text.h"
#include "presentation/controller.h"
#include "presentation/environment.h"

namespace {

// Whether setting the control's text does no more than show that text. A field that takes typing also loses
// its caret and undo, a picture may be loaded by that name, and an owner-drawn control is drawn again, which
// its widget may rely on.
bool OnlyShowsText(HWND control) {
    constexpr LONG kTextStatics[] = {SS_LEFT, SS_CENTER, SS_RIGHT, SS_SIMPLE, SS_LEFTNOWORDWRAP};
    // Room for either name below with its terminator. A longer class name is cut to seven
    // characters and so matches neither.
    wchar_t className[8] = {};
    if (!GetClassNameW(control, className, static_cast<int>(std::size(className))))
        return false;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    // SS_LEFT is 0, so the kind shows only by comparing the masked value, not by testing a bit.
    if (EqualsNoCase(className, L"Static"))
        return std::ranges::count(kTextStatics, style & SS_TYPEMASK) > 0;
    if (EqualsNoCase(className, L"Button"))
        return (style & BS_TYPEMASK) != BS_OWNERDRAW && !(style & (BS_BITMAP | BS_ICON));
    return false;
}

}  // namespace

COrvoWidget::COrvoWidget(const WidgetRow& row)
    : controlId_(row.controlId),
      groupId_(row.groupId),
      stringId_(row.stringId),
      featureId_(row.featureId),
      helpId_(row.helpId),
      state_(row.state),
      ctrlType_(row.ctrlType) {}

void COrvoWidget::SetText(const wchar_t* text, DWORD flags) {
    if (!text)
        return;
    // Ends the state of having no text. A first SetText with an empty string then equals the
    // stored one and returns unpublished, unless Force or Focus is set.
    if (!text_)
        text_.emplace();
    if (*text_ == text && !(flags & (WidgetUpdate::Force | WidgetUpdate::Focus)))
        return;
    text_ = Shortened(text);
    Publish(flags);
    // With Notify set, Publish has told the controller already; this keeps it to one call.
    if ((flags & WidgetUpdate::Focus) && !(flags & WidgetUpdate::Notify))
        Notify(flags);
}

void COrvoWidget::SetValue(LONG value, DWORD flags) {
    if (value != value_ || (flags & WidgetUpdate::Force))
        StoreValue(value, flags);
}

void COrvoWidget::StoreValue(LONG value, DWORD flags) {
    value_ = value;
    Publish(flags);
}

void COrvoWidget::Publish(DWORD flags) {
    // The control is brought up to date before the controller hears of the change.
    if ((flags & WidgetUpdate::Refresh) && dialog_)
        UpdateView();
    if (flags & WidgetUpdate::Notify)
        Notify(flags);
}

void COrvoWidget::Notify(DWORD flags) {
    if (controller_)
        controller_->OnWidgetChanged(this, flags);
}

void COrvoWidget::SetState(WidgetState state) {
    // The state is stored even without a dialog, and Attach applies it later.
    if (std::exchange(state_, state) == state || !dialog_)
        return;
    ApplyState();
    UpdateView();
}

void COrvoWidget::SetStringId(DWORD id) {
    if (id > 0)
        stringId_ = id;
}

void COrvoWidget::SetControlText(HWND dialog, const wchar_t* text) {
    const HWND control = controls_.Find(dialog, controlId_);
    // A null text stands for the string id, which only the controller can load; without one the
    // control keeps its text.
    if (!control || (!text && !controller_))
        return;
    const std::wstring shown = text ? text : LoadText(stringId_);
    // A label or button that shows the text already would only be repainted the same.
    if (!OnlyShowsText(control) || ReadWindowText(control, static_cast<int>(shown.size()) + 1) != shown)
        SetWindowTextW(control, shown.c_str());
}

EngineStatus COrvoWidget::ChangeStringId(DWORD id) {
    if (id == 0)
        return kFailure;
    SetStringId(id);
    SetControlText(dialog_, LoadText(id).c_str());
    UpdateView();
    return kSuccess;
}

void COrvoWidget::SetFocus() {
    // A control on a page that is out of sight must not take the keyboard from the page in front.
    if (const HWND control = Control(); control && IsWindowVisible(control))
        ::SetFocus(control);
}

void COrvoWidget::ApplyState() {
    ShowByState(GetDlgItem(groupId_));
    // The focus moves on while the control is still enabled, before ShowByState disables it.
    if (state_ == WidgetState::Disabled)
        PassFocusToDialog(Control());
    ShowByState(Control());
}

// For the state Disabled, IsShown is true and IsEnabled false: the window is first shown and
// enabled, then disabled again. A hidden state fails both tests.
void COrvoWidget::ShowByState(HWND control) const {
    ShowAndEnableWindow(control, IsShown());
    if (control && !IsEnabled())
        EnableWindow(control, FALSE);
}

void COrvoWidget::PassFocusToDialog(HWND control) const {
    if (control && GetFocus() == control)
        ::SetFocus(dialog_);
}

void COrvoWidget::Attach(HWND dialog) {
    // Changing dialogs takes a detach first: after A, a call with B is ignored, but null and then
    // B attaches B.
    if (dialog && dialog_)
        return;
    dialog_ = dialog;
    if (!dialog_)
        return;
    // The control gets its content before its state makes it visible.
    UpdateView();
    ApplyState();
}

void COrvoWidget::SetController(COrvoPresentationController* controller) {
    // Null is ignored, so a controller can be replaced but not removed. The widget does not own
    // it, and it must live as long as the widget uses it.
    if (controller)
        controller_ = controller;
}

void COrvoWidget::SetGroup(COrvoWidgetGroup* group) {
    if (group)
        group_ = group;
}

HWND COrvoWidget::GetDlgItem(DWORD id) const {
    return controls_.Find(dialog_, id);
}

bool COrvoWidget::IsShown() const {
    // States are compared by rank: below Disabled is hidden, Disabled is visible only, and Enabled
    // or above is usable.
    return state_ >= WidgetState::Disabled;
}

bool COrvoWidget::IsEnabled() const {
    return state_ >= WidgetState::Enabled;
}

std::wstring COrvoWidget::LoadText(DWORD id) const {
    return controller_ ? controller_->LoadText(id) : std::wstring();
}

HMODULE COrvoWidget::ResourceModule() const {
    return controller_ ? controller_->GetResourceModule() : nullptr;
}

IFeatureStore* COrvoWidget::Store() const {
    // Null before SetController, so callers test it, as the tree's UpdateView does.
    return controller_ ? controller_->GetStore() : nullptr;
}
