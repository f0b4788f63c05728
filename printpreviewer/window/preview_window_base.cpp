/*
 * Binds a window to a C++ object and sends its messages to the object's virtual WindowProc. Create
 * passes the object along, StaticWindowProc stores it in the window's user data at WM_NCCREATE and
 * finds it there for later messages. Either side can go first: a destroyed window clears the
 * object's handle, and a destroyed object detaches itself before it destroys the window.
 */
#include "printpreviewer/window/preview_window_base.h"

#include "common/guarded.h"
#include "common/module.h"
#include "common/text.h"

CPreviewWindowBase::~CPreviewWindowBase() {
    if (window_) {
        // Detached first, because DestroyWindow sends messages and the derived part of the object
        // is already gone.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

LRESULT CPreviewWindowBase::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// Create sets the class name and the instance after this call, so an override cannot change those
// two.
void CPreviewWindowBase::FillWindowClass(WNDCLASSEXW& windowClass) const {
    windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = StaticWindowProc;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INACTIVECAPTION + 1);
}

HWND CPreviewWindowBase::Create(DWORD exStyle, const wchar_t* baseName, const wchar_t* windowName, DWORD style, int x,
                                int y, int width, int height, HWND parent, HMENU menu) {
    const std::wstring className = Format(L"%s_%08lx", baseName, HandleToULong(ThisModule()));
    WNDCLASSEXW windowClass;
    FillWindowClass(windowClass);
    windowClass.lpszClassName = className.c_str();
    windowClass.hInstance = ThisModule();
    // A second window with the same base name finds the class registered, as the canvas and its
    // holder do. That counts as success.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    window_ = CreateWindowExW(exStyle, className.c_str(), windowName, style, x, y, width, height, parent, menu,
                              ThisModule(), this);
    return window_;
}

RECT CPreviewWindowBase::ClientRect() const {
    RECT client = {};
    GetClientRect(window_, &client);
    return client;
}

LRESULT CALLBACK CPreviewWindowBase::StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* object = reinterpret_cast<CPreviewWindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE have no object yet and get the default treatment.
    if (!object && message == WM_NCCREATE) {
        object = static_cast<CPreviewWindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here, because CreateWindowExW has not returned when WM_CREATE arrives and handlers
        // already use Handle().
        object->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    }
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);
    // Last message of the window: with the handle cleared, the destructor will not destroy it
    // again.
    if (message == WM_NCDESTROY)
        object->window_ = nullptr;
    // Exceptions must not pass through Windows' own frames. One thrown during WM_CREATE makes the
    // creation fail.
    const LRESULT onException = message == WM_CREATE ? -1 : 0;
    return Guarded(onException, [&] { return object->WindowProc(window, message, wParam, lParam); });
}
