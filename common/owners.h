#pragma once

// Owners of system resources. Each frees what it holds when it goes out of scope.

#include <windows.h>

#include <memory>
#include <new>
#include <utility>

// A handle that `Close` frees. Null and INVALID_HANDLE_VALUE both mean none.
template <typename Handle, typename Close>
class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(Handle handle) : handle_(handle) {}
    UniqueResource(UniqueResource&& other) noexcept : handle_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~UniqueResource() { reset(); }

    explicit operator bool() const { return handle_ && static_cast<void*>(handle_) != INVALID_HANDLE_VALUE; }
    Handle get() const { return handle_; }
    Handle release() { return std::exchange(handle_, nullptr); }

    // Cleaning up leaves the last error alone: it belongs to the failure that is being reported.
    void reset(Handle handle = nullptr) {
        if (*this) {
            const DWORD error = GetLastError();
            Close{}(handle_);
            SetLastError(error);
        }
        handle_ = handle;
    }

    // For the output argument of the call that opens the resource.
    Handle* put() {
        reset();
        return &handle_;
    }

private:
    Handle handle_ = nullptr;
};

#define DECLARE_OWNER(Owner, Handle, Close)                     \
    struct Owner##Closer {                                      \
        void operator()(Handle handle) const { Close(handle); } \
    };                                                          \
    using Owner = UniqueResource<Handle, Owner##Closer>

DECLARE_OWNER(UniqueHandle, HANDLE, CloseHandle);
DECLARE_OWNER(UniqueFind, HANDLE, FindClose);
DECLARE_OWNER(UniqueKey, HKEY, RegCloseKey);
DECLARE_OWNER(UniquePrinter, HANDLE, ClosePrinter);
DECLARE_OWNER(UniqueModule, HMODULE, FreeLibrary);
DECLARE_OWNER(UniqueWindow, HWND, DestroyWindow);
DECLARE_OWNER(UniqueMenu, HMENU, DestroyMenu);
DECLARE_OWNER(UniqueIcon, HICON, DestroyIcon);
DECLARE_OWNER(UniqueDC, HDC, DeleteDC);
DECLARE_OWNER(UniqueBitmap, HBITMAP, DeleteObject);
DECLARE_OWNER(UniqueBrush, HBRUSH, DeleteObject);
DECLARE_OWNER(UniqueFont, HFONT, DeleteObject);
DECLARE_OWNER(UniquePalette, HPALETTE, DeleteObject);
DECLARE_OWNER(UniquePen, HPEN, DeleteObject);
DECLARE_OWNER(UniqueRegion, HRGN, DeleteObject);
DECLARE_OWNER(UniqueMetaFile, HENHMETAFILE, DeleteEnhMetaFile);
DECLARE_OWNER(UniqueBstr, BSTR, SysFreeString);

struct LocalDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};
struct GlobalDeleter {
    void operator()(void* memory) const { GlobalFree(memory); }
};
template <typename Record>
using LocalPtr = std::unique_ptr<Record, LocalDeleter>;
template <typename Record>
using GlobalPtr = std::unique_ptr<Record, GlobalDeleter>;

// Zero-filled memory for a plain record, or null.
template <typename Record>
LocalPtr<Record> AllocLocal(size_t bytes = sizeof(Record)) {
    return LocalPtr<Record>(static_cast<Record*>(LocalAlloc(LPTR, bytes)));
}
template <typename Record>
GlobalPtr<Record> AllocGlobal(size_t bytes = sizeof(Record)) {
    return GlobalPtr<Record>(static_cast<Record*>(GlobalAlloc(GPTR, bytes)));
}

// A base for classes that are tied to their scope.
class Pinned {
public:
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
};

// Runs an action at the end of the scope, for a one-off that has no owner type.
template <typename Action>
class ScopeExit : Pinned {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }

private:
    Action action_;
};

// The DC of a window's client area, or of the screen.
class WindowDC : Pinned {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_)
            ReleaseDC(window_, dc_);
    }

    explicit operator bool() const { return dc_ != nullptr; }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a DC. Declare it after the object's owner, so that it ends first.
class ScopedSelect : Pinned {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelect() {
        if (previous_)
            SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

class ScopedSaveDC : Pinned {
public:
    explicit ScopedSaveDC(HDC dc) : dc_(dc), level_(SaveDC(dc)) {}
    ~ScopedSaveDC() {
        if (level_ != 0)
            RestoreDC(dc_, level_);
    }

private:
    HDC dc_;
    int level_;
};
