#include "presentation/widget_group.h"

#include <windowsx.h>

#include <algorithm>

#include "presentation/controller.h"
#include "presentation/environment.h"
#include "presentation/widgets/owner_drawn_lists.h"

namespace {

constexpr DWORD kHelpButtons[] = {1037, 1048, 1114};

bool IsRadio(const COrvoWidget& widget) {
    return widget.GetCtrlType() == CtrlType_RadioButton;
}

bool IsTree(const COrvoWidget& widget) {
    return widget.GetCtrlType() == CtrlType_TreeViewCtrl;
}

}  // namespace

COrvoWidgetGroup::COrvoWidgetGroup(DWORD windowId, EGroupKind kind, DWORD windowStringId, const wchar_t* windowName)
    : kind_(kind),
      windowId_(windowId),
      windowStringId_(windowStringId),
      title_(Shortened(windowName && windowStringId == 0 ? windowName : L"", kLongestLoadedText)) {}

std::wstring& COrvoWidgetGroup::Title() {
    if (title_.empty() && controller_)
        title_ = controller_->LoadText(windowStringId_);
    return title_;
}

void COrvoWidgetGroup::AddWidget(COrvoWidget& widget) {
    // A control has one widget. Radio groups only borrow the id of a group box, and may share it.
    const auto former = std::ranges::find_if(widgets_, [&](const COrvoWidget* other) {
        return other->GetControlId() == widget.GetControlId() && !IsRadio(*other) && !IsRadio(widget);
    });
    if (former != widgets_.end())
        *former = &widget;
    else
        widgets_.push_front(&widget);
    widget.SetController(controller_);
    widget.SetGroup(this);
}

void COrvoWidgetGroup::FillPropSheetPage(PROPSHEETPAGEW& page, HMODULE resources) {
    page = {};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE;
    page.hInstance = resources;
    page.pszTemplate = MakeResourceName(windowId_);
    page.pszTitle = Title().c_str();
    page.lParam = reinterpret_cast<LPARAM>(this);
}

void COrvoWidgetGroup::AttachWindow(HWND window) {
    if (window == window_)
        return;
    if (window && window_)
        AttachWindow(nullptr);
    if (window && kind_ == GroupKind_Dialog)
        SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_CONTEXTHELP);
    window_ = window;
    for (COrvoWidget* widget : widgets_) {
        widget->SaveValue();
        widget->Attach(window);
        widget->SetControlText(window, nullptr);
    }
}

EngineStatus COrvoWidgetGroup::SetTitle(HWND window) {
    if (window)
        SetWindowTextW(window, Title().c_str());
    return StatusOf(window != nullptr);
}

void COrvoWidgetGroup::SaveValues() {
    for (COrvoWidget* widget : widgets_)
        widget->SetInitialValue(widget->GetValue());
}

void COrvoWidgetGroup::RevertValues() {
    for (COrvoWidget* widget : widgets_) {
        if (widget->GetInitialValue() != widget->GetValue())
            widget->SetValue(widget->GetInitialValue(), WidgetUpdate::Notify | WidgetUpdate::Force);
        if (widget->GetEndControl() == EndControl_Cancel && controller_)
            controller_->OnControlCommand(widget->GetFeatureId());
    }
}

COrvoWidget* COrvoWidgetGroup::FindWidget(WPARAM id) const {
    const auto found = std::ranges::find(widgets_, id, &COrvoWidget::GetControlId);
    return id != 0 && found != widgets_.end() ? *found : nullptr;
}

EEndControl COrvoWidgetGroup::GetEndControl(WPARAM id) const {
    const COrvoWidget* widget = FindWidget(id);
    return widget ? widget->GetEndControl() : EndControl_None;
}

HWND COrvoWidgetGroup::GetDlgItem(DWORD id) const {
    return controls_.Find(window_, id);
}

bool COrvoWidgetGroup::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG && message != WM_DESTROY)
        return GroupWindowProc(message, wParam, lParam);
    AttachWindow(message == WM_INITDIALOG ? page : nullptr);
    return false;
}

bool COrvoWidgetGroup::GroupWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window_)
        return false;
    switch (message) {
    case WM_PAINT: Paint(); return true;
    case WM_CLOSE: DispatchCommand(IDCANCEL, 0); return true;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (COrvoWidget* widget = item ? FindWidget(item->CtlID) : nullptr)
            widget->OnDrawItem(*item);
        return true;
    }
    case WM_MEASUREITEM:
        if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam); item && item->CtlType == ODT_LISTBOX)
            item->itemHeight = COrvoOwnerDrawnListBox::kItemHeight;
        return true;
    case WM_NOTIFY: return DispatchTreeNotify(wParam, reinterpret_cast<const NMHDR*>(lParam));
    case WM_HELP:
        return lParam && ShowControlHelp(static_cast<HWND>(reinterpret_cast<const HELPINFO*>(lParam)->hItemHandle));
    case WM_CONTEXTMENU:
        return ShowWhatsThis(reinterpret_cast<HWND>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_COMMAND: return DispatchCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_TIMER: return true;
    case WM_HSCROLL:
    case WM_VSCROLL: DispatchScroll(wParam, reinterpret_cast<HWND>(lParam)); return true;
    default: return false;
    }
}

void COrvoWidgetGroup::Paint() const {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    const ScopeExit end([&] { EndPaint(window_, &paint); });
    for (COrvoWidget* widget : widgets_)
        widget->OnPaint(dc, paint.rcPaint);
}

void COrvoWidgetGroup::DispatchScroll(WPARAM wParam, HWND control) const {
    const DWORD id = control ? GetDlgCtrlID(control) : 0;
    if (COrvoWidget* widget = FindWidget(id))
        widget->OnCommand(id, control, -LOWORD(wParam), HIWORD(wParam));
}

bool COrvoWidgetGroup::DispatchCommand(DWORD id, int notification) {
    const HWND control = GetDlgItem(id);
    if (!control)
        return false;
    const bool isCancel = id == IDCANCEL || GetEndControl(id) == EndControl_Cancel;
    for (COrvoWidget* widget : widgets_) {
        const bool isOwner = widget->GetControlId() == id;
        if (isOwner || IsRadio(*widget))
            widget->OnCommand(id, control, notification, 0);
        if (isOwner && std::ranges::count(kHelpButtons, id) > 0) {
            ShowButtonHelp(control, id);
            break;
        }
        if (IsTree(*widget) && !isCancel)
            widget->AfterCommand();
    }
    return true;
}

bool COrvoWidgetGroup::DispatchTreeNotify(WPARAM wParam, const NMHDR* header) {
    const DWORD id = LOWORD(wParam);
    const HWND control = GetDlgItem(id);
    if (!control || !header)
        return false;
    if (COrvoWidget* widget = FindWidget(id); widget && IsTree(*widget))
        widget->OnCommand(id, control, static_cast<int>(header->code), 0);
    return true;
}
