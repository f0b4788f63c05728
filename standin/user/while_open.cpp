#include <stdexcept>

#include "common/text.h"
#include "standin/user/user.h"

namespace standin {
namespace {

BOOL CALLBACK CollectIfOpen(HWND window, LPARAM list) {
    if (IsWindowVisible(window) && (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The thread's top-level windows that a user would answer: not its tool tips and open lists.
std::vector<HWND> OpenWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectIfOpen, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Gets its turn inside a modal loop through a timer, which fires only when the loop has nothing else to do.
class Watch : Pinned {
public:
    explicit Watch(const std::function<void(Window)>& script) : script_(script) {}
    ~Watch() {
        KillTimer(nullptr, timer_);
        innermost_ = outer_;
    }

    void Finish() {
        // A modeless window may have had no loop yet.
        Look();
        CloseLeftovers();
        if (failure_)
            std::rethrow_exception(failure_);
        if (!started_)
            throw std::runtime_error("no window opened");
    }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
        if (innermost_ && innermost_->timer_ == timer) {
            innermost_->CloseLeftovers();
            innermost_->Look();
        }
    }

    void Look() {
        for (const HWND window : OpenWindows()) {
            if (std::ranges::count(known_, window) > 0)
                continue;
            known_.push_back(window);
            Answer(Window(window));
            leftovers_.push_back(window);
        }
    }

    void Answer(Window window) {
        try {
            if (std::exchange(started_, true))
                throw std::runtime_error("unexpected window: " + Narrow(Describe(window), CP_UTF8));
            script_(window);
        } catch (...) {
            if (!failure_)
                failure_ = std::current_exception();
        }
    }

    static std::wstring Describe(Window window) {
        std::wstring description = window.Text();
        for (const auto& text : window.Texts())
            description += L" | " + text;
        return description;
    }

    // Not before the next turn: a sheet that was told to end is still visible until its loop notices.
    void CloseLeftovers() {
        for (const HWND window : std::exchange(leftovers_, {})) {
            if (!IsWindowVisible(window))
                continue;
            // A question without Cancel ignores its close box.
            if (GetDlgItem(window, IDNO) && !GetDlgItem(window, IDCANCEL))
                SendMessageW(window, WM_COMMAND, IDNO, 0);
            else
                SendMessageW(window, WM_CLOSE, 0, 0);
        }
    }

    static inline thread_local Watch* innermost_ = nullptr;

    const std::function<void(Window)>& script_;
    std::vector<HWND> known_ = OpenWindows();
    std::vector<HWND> leftovers_;
    bool started_ = false;
    std::exception_ptr failure_;
    Watch* outer_ = std::exchange(innermost_, this);
    UINT_PTR timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer);
};

}  // namespace

void WhileOpen(const std::function<void()>& open, const std::function<void(Window)>& script) {
    Watch watch(script);
    open();
    watch.Finish();
}

void Settle() {
    // A window that invalidates itself as it paints never comes to rest.
    constexpr int kMostMessages = 1000;
    MSG message;
    for (int count = 0; count < kMostMessages && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++count) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace standin
