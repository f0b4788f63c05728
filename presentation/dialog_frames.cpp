#include "presentation/dialog_frames.h"

#include <commctrl.h>

#include <ranges>

#include "common/guarded.h"
#include "presentation/controller.h"
#include "presentation/environment.h"

namespace {

constexpr INT_PTR kEndedByCommand = 0;
constexpr INT_PTR kEndedByClosing = 1;
constexpr size_t kLongestBoxText = 256;

// Outside a property sheet, nobody else need have done it.
void RegisterControlClasses() {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
}

std::wstring StaticTextsOf(const COrvoWidgetGroup& group) {
    std::wstring lines;
    for (const COrvoWidget* widget : group.Widgets() | std::views::reverse) {
        if (widget->GetCtrlType() != CtrlType_StaticControl || widget->GetState() < WidgetState::Disabled)
            continue;
        const std::wstring line = static_cast<const COrvoStaticControl*>(widget)->GetShownText();
        lines += lines.empty() || line.empty() ? line : L'\n' + line;
    }
    return lines;
}

}  // namespace

EngineStatus COrvoDialogFrame::Run(const FrameContent& content) {
    auto* message = static_cast<FeatureMessage*>(callerData_);
    if (!message)
        return kFailure;
    if (content.rightToLeft) {
        DWORD twin = 0;
        content.controller.LoadLayoutForRtl(message->WindowID, twin);
        message->WindowID = twin;
    }
    const auto* group = content.groups.Find(message->WindowID);
    binding_ = {{&content.controller, group ? group->get() : nullptr}, this};
    RegisterControlClasses();
    return Open(*message);
}

INT_PTR CALLBACK COrvoDialogFrame::FrameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    const auto* binding = static_cast<const Binding*>(DialogBinding::Of(dialog));
    return binding && Guarded(false, [&] { return binding->frame->OnMessage(dialog, message, wParam, lParam); });
}

bool COrvoDialogFrame::OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    COrvoWidgetGroup* group = binding_.group;
    switch (message) {
    case WM_INITDIALOG:
        if (group) {
            group->AttachWindow(dialog);
            group->SetTitle(dialog);
            group->SaveValues();
        }
        return false;
    case WM_DESTROY:
        if (group)
            group->AttachWindow(nullptr);
        OnDestroyed();
        return false;
    case WM_CLOSE: Cancel(dialog, kEndedByClosing); return true;
    case WM_COMMAND: return OnCommand(dialog, wParam, lParam);
    default: return group && group->GroupWindowProc(message, wParam, lParam);
    }
}

bool COrvoDialogFrame::OnCommand(HWND dialog, WPARAM wParam, LPARAM lParam) {
    COrvoWidgetGroup* group = binding_.group;
    // The whole of wParam is compared, so only a click can end the dialog.
    const EEndControl end = wParam == IDCANCEL ? EndControl_Cancel
                            : group            ? group->GetEndControl(wParam)
                                               : EndControl_None;
    const bool handled = group && group->GroupWindowProc(WM_COMMAND, wParam, lParam);
    if (end == EndControl_Ok)
        End(dialog, kEndedByCommand);
    else if (end == EndControl_Cancel)
        Cancel(dialog, kEndedByCommand);
    else
        return handled;
    return true;
}

void COrvoDialogFrame::Cancel(HWND dialog, INT_PTR result) {
    if (COrvoWidgetGroup* group = binding_.group) {
        // Detached first, or an edit box would store what it shows once more as it loses the focus.
        group->AttachWindow(nullptr);
        Guarded([&] { group->RevertValues(); });
    }
    End(dialog, result);
}

EngineStatus COrvoModalDialogFrame::Open(FeatureMessage& message) {
    if (!message.Owner)
        message.Owner = GetForegroundWindow();
    // Without a module, Windows would look for the template in the host program.
    if (resources_)
        DialogBoxParamW(resources_, MakeResourceName(message.WindowID), message.Owner, FrameDialogProc,
                        reinterpret_cast<LPARAM>(&binding_));
    return kSuccess;
}

COrvoModelessDialogFrame::~COrvoModelessDialogFrame() {
    if (!dialog_)
        return;
    // Nothing may reach the host, which is closing down.
    SetWindowLongPtrW(dialog_.get(), DWLP_USER, 0);
    if (binding_.group)
        Guarded([&] { binding_.group->AttachWindow(nullptr); });
}

EngineStatus COrvoModelessDialogFrame::Open(FeatureMessage& message) {
    if (resources_)
        dialog_.reset(CreateDialogParamW(resources_, MakeResourceName(message.WindowID), GetDesktopWindow(),
                                         FrameDialogProc, reinterpret_cast<LPARAM>(&binding_)));
    return kSuccess;
}

EngineStatus COrvoMessageBox::Open(FeatureMessage&) {
    COrvoWidgetGroup* group = binding_.group;
    const std::wstring text = group ? Shortened(StaticTextsOf(*group), kLongestBoxText) : L"";
    return StatusOf(MessageBoxW(GetDesktopWindow(), text.c_str(), group ? group->Title().c_str() : L"", MB_OKCANCEL) !=
                    0);
}
