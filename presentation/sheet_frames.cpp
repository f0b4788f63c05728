#include "presentation/sheet_frames.h"

#include "common/guarded.h"
#include "presentation/controller.h"

namespace {

constexpr DWORD kManifestId = 2;

// 0 for any other message than a notification.
UINT NotificationCode(UINT message, LPARAM lParam) {
    return message == WM_NOTIFY && lParam ? reinterpret_cast<const NMHDR*>(lParam)->code : 0;
}

INT_PTR CALLBACK FramePropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded(false, [&] {
        if (message == WM_INITDIALOG)
            SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
        const DialogBinding* binding = DialogBinding::Of(page);
        if (!binding)
            return false;
        COrvoFrame* frame = binding->controller->GetFrame();
        if (frame && (message == WM_INITDIALOG || message == WM_NOTIFY))
            frame->PageProc(page, message, wParam, lParam);
        return binding->group->PageProc(page, message, wParam, lParam);
    });
}

void PressHelp(HWND page, LPARAM notification) {
    FramePropertyPageProc(page, WM_COMMAND, IDHELP, notification);
}

}  // namespace

EngineStatus COrvoSheetFrame::Run(const FrameContent& content) {
    if (!callerData_)
        return kSuccess;
    int pageIndex = 0;
    // The map's last entry is the layout's first window.
    for (int position = content.groups.GetCount() - 1; position >= 0; --position) {
        COrvoWidgetGroup& group = *content.groups.ValueAt(position)->value;
        if (!Shows(group))
            continue;
        const LONG_PTR page = AddPage(group, content.controller);
        content.result = static_cast<DWORD>(page);
        if (pageIndex++ == content.startPage)
            CallSheet(CPSFUNC_SET_HSTARTPAGE, page, 0);
    }
    return kSuccess;
}

LONG_PTR COrvoSheetFrame::CallSheet(UINT function, LPARAM first, LPARAM second) const {
    const auto& sheet = *static_cast<const PROPSHEETUI_INFO*>(callerData_);
    return sheet.pfnComPropSheet ? sheet.pfnComPropSheet(sheet.hComPropSheet, function, first, second) : 0;
}

void COrvoSheetFrame::PageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The sheet puts this record behind its copy of the page.
        pageInfo_ = *reinterpret_cast<const PSPINFO*>(lParam + reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->dwSize);
    }
    switch (NotificationCode(message, lParam)) {
    case static_cast<UINT>(PSN_HELP): PressHelp(page, lParam); break;
    case static_cast<UINT>(PSN_APPLY):
        DialogBinding::Of(page)->controller->ApplyAll();
        SetResult(CPSUI_OK);
        break;
    case static_cast<UINT>(PSN_RESET): SetResult(CPSUI_CANCEL); break;
    }
}

void COrvoSheetFrame::SetResult(LONG result) const {
    if (pageInfo_.pfnComPropSheet)
        pageInfo_.pfnComPropSheet(pageInfo_.hComPropSheet, CPSFUNC_SET_RESULT,
                                  reinterpret_cast<LPARAM>(pageInfo_.hComPropSheet), result);
}

void COrvoCPSUIFrame::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (NotificationCode(message, lParam) != static_cast<UINT>(PSN_SETACTIVE))
        return COrvoSheetFrame::PageProc(page, message, wParam, lParam);
    const DialogBinding& binding = *DialogBinding::Of(page);
    binding.controller->SetActivePage(binding.group->GetWindowId());
    binding.controller->Refresh();
    PressHelp(page, lParam);
}

LONG_PTR COrvoCPSUIFrame::AddPage(COrvoWidgetGroup& group, COrvoPresentationController& controller) {
    Page& page = pages_.emplace_back(Page{{&controller, &group}, {}});
    group.FillPropSheetPage(page.record, resources_);
    page.record.lParam = reinterpret_cast<LPARAM>(&page.binding);
    return AddPropSheetPageWithContext(page);
}

LONG_PTR COrvoCPSUIFrame::AddPropSheetPageWithContext(Page& page) {
    if (!themedControls_ &&
        CreateModuleActivationContext(resources_, kManifestId, themedControls_.emplace()) != kSuccess)
        themedControls_->reset();
    if (*themedControls_) {
        page.record.hActCtx = themedControls_->get();
        page.record.dwFlags |= PSP_USEFUSIONCONTEXT;
    }
    page.record.pfnDlgProc = FramePropertyPageProc;
    return CallSheet(CPSFUNC_ADD_PROPSHEETPAGEW, reinterpret_cast<LPARAM>(&page.record), 0);
}

LONG_PTR COrvoCPSUITreeViewFrame::AddPage(COrvoWidgetGroup& group, COrvoPresentationController&) {
    COMPROPSHEETUI& page = pages_.emplace_back();
    group.BuildPropSheetUi(page, resources_);
    INSERTPSUIPAGE_INFO insertion{};
    insertion.cbSize = sizeof insertion;
    insertion.Type = PSUIPAGEINSERT_PCOMPROPSHEETUI;
    insertion.Mode = INSPSUIPAGE_MODE_FIRST_CHILD;
    insertion.dwData1 = reinterpret_cast<ULONG_PTR>(&page);
    return CallSheet(CPSFUNC_INSERT_PSUIPAGEW, 0, reinterpret_cast<LPARAM>(&insertion));
}
