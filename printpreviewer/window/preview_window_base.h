#pragma once

#include <windows.h>

#include "common/owners.h"

// A window whose messages go to an object. The object's owner frees it, never the window.
class CPreviewWindowBase : Pinned {
public:
    virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void FillWindowClass(WNDCLASSEXW& windowClass) const;
    virtual ~CPreviewWindowBase();

    // Each loaded copy of the module registers its own class for a base name.
    HWND Create(DWORD exStyle, const wchar_t* baseName, const wchar_t* windowName, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU menu);
    // Null before the window exists and after it is gone.
    HWND Handle() const { return window_; }

protected:
    RECT ClientRect() const;

private:
    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
};

class WaitCursor : Pinned {
public:
    ~WaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
};

class ScopedPaint : public PAINTSTRUCT, Pinned {
public:
    explicit ScopedPaint(HWND window) : PAINTSTRUCT{}, window_(window) { BeginPaint(window, this); }
    ~ScopedPaint() { EndPaint(window_, this); }

private:
    HWND window_;
};
