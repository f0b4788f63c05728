/*
 * Loads resource modules, draws bitmaps into controls, and runs a modal dialog whose messages end
 * up in the virtual methods of a CDialogContext. RunModal passes the object to DialogBoxParamW,
 * DialogProc stores it in the window at WM_INITDIALOG, and later messages find it there and go on
 * to HandleMessage. The object must therefore live until RunModal returns.
 */
#include "oemui/doceventdlg/dialog_context.h"

#include "common/guarded.h"
#include "common/module.h"
#include "common/string_dll.h"
#include "common/system_info.h"
#include "common/text.h"

// The path must not be null. An empty one gives an empty owner, which LoadText and
// DrawControlPicture both accept.
UniqueModule LoadResourceModule(const wchar_t* path) {
    return UniqueModule(*path ? LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE) : nullptr);
}

RECT GetControlRect(HWND dialog, HWND control) {
    RECT area = {};
    // Both corners are mapped in one call, so that MapWindowPoints can keep left and right in
    // order when the dialog is mirrored. If the window has no rectangle, the result is all zeros.
    if (GetWindowRect(control, &area))
        MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void DrawControlPicture(HWND control, HMODULE module, DWORD bitmapId, bool centred) {
    const UniqueBitmap bitmap(control && module ? LoadBitmapW(module, MakeIntResource(bitmapId)) : nullptr);
    BITMAP size;
    RECT area;
    if (!bitmap || !GetObjectW(bitmap.get(), sizeof size, &size) || !GetClientRect(control, &area))
        return;
    // Or the control would paint itself over the picture afterwards.
    UpdateWindow(control);

    const WindowDC target(control);
    const UniqueDC source(target ? CreateCompatibleDC(target.get()) : nullptr);
    if (!source)
        return;
    // A mirrored picture would show the paper going in the wrong way.
    const bool isMirrored = SetLayout(target.get(), 0) & LAYOUT_RTL;
    // With both contexts left to right, x counts from the left edge, so a mirrored control's first
    // corner lies at room.cx: a control 100 wide and a bitmap 30 wide give x = 70.
    SetLayout(source.get(), 0);
    const SIZE room = {area.right - size.bmWidth, area.bottom - size.bmHeight};
    const POINT origin = centred ? POINT{room.cx / 2, room.cy / 2} : POINT{isMirrored ? room.cx : 0, 0};
    const ScopedSelect selection(source.get(), bitmap.get());
    BitBlt(target.get(), origin.x, origin.y, size.bmWidth, size.bmHeight, source.get(), 0, 0, SRCCOPY);
    if (isMirrored)
        SetLayout(target.get(), LAYOUT_RTL);
}

CDialogContext::CDialogContext(const wchar_t* stringModulePath) : stringModule_(LoadResourceModule(stringModulePath)) {}

INT_PTR CDialogContext::RunModal(int leftToRightTemplate, int rightToLeftTemplate, HWND owner) {
    const int chosen = IsRightToLeft(GetUiLanguage()) ? rightToLeftTemplate : leftToRightTemplate;
    return DialogBoxParamW(ThisModule(), MakeIntResource(chosen), owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

std::wstring CDialogContext::LoadText(DialogText text) const {
    wchar_t buffer[kLongestDialogText + 1];
    if (!stringModule_ || LoadStringFromDll(stringModule_.get(), text.id, buffer, std::size(buffer)) == 0)
        CopyText(buffer, text.fallback);
    return buffer;
}

bool CDialogContext::SetTextFromStringId(HWND window, DialogText text) const {
    return window && SetWindowTextW(window, LoadText(text).c_str());
}

INT_PTR CALLBACK CDialogContext::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that come before WM_INITDIALOG, such as WM_SETFONT, find no pointer yet and are
    // left to the dialog manager.
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    auto* context = reinterpret_cast<CDialogContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!context)
        return FALSE;
    // Set before the message is handled, because OnInit already reaches its controls through
    // Dialog() and Control().
    context->dialog_ = dialog;
    return Guarded(false, [&] { return context->HandleMessage(message, wParam); });
}

bool CDialogContext::HandleMessage(UINT message, WPARAM wParam) {
    OnMessage();
    switch (message) {
    case WM_INITDIALOG: OnInit(); return true;
    case WM_COMMAND: return OnCommand(LOWORD(wParam));
    case WM_CLOSE: OnClose(); return true;
    case WM_PAINT:
        // This also validates the window; without it WM_PAINT would keep coming, since answering
        // true stops the dialog manager from painting.
        DefWindowProcW(dialog_, WM_PAINT, 0, 0);
        DrawPictures();
        return true;
    default: return false;
    }
}
