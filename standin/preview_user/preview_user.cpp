/*
 * Overrides GetMessageW so that a thread about to wait for a message first has its ready print
 * preview worked by the script. A property on the window marks a preview as taken, and the count
 * and the first failure are gathered under lock_ until Finish reports them. The script acts
 * through PreviewWindow, whose actions send messages to the window and then settle.
 */
#include "standin/preview_user/preview_user.h"

#include <commctrl.h>

#include "printpreviewer/resources/ids.h"

namespace standin {
namespace {

// The title names the printer and the document as soon as the sheets are there.
BOOL CALLBACK KeepIfReadyPreview(HWND window, LPARAM found) {
    wchar_t className[MAX_PATH] = {};
    GetClassNameW(window, className, MAX_PATH);
    if (std::wstring_view(className).starts_with(L"Preview_") &&
        Window(window).Text().find(L" - ") != std::wstring::npos)
        *reinterpret_cast<HWND*>(found) = window;
    // Enumeration goes on after a match, so the last matching window of the thread is the one
    // kept.
    return TRUE;
}

}  // namespace

Window PreviewWindow::Toolbar() const {
    return (*this)[IDC_TOOLBAR];
}

Window PreviewWindow::ZoomList() const {
    return Toolbar()[IDC_ZOOM_LIST];
}

Window PreviewWindow::Canvas() const {
    // A mirrored frame keeps it in a holder, its last child.
    const Window last = Controls().back();
    return IsMirrored() ? last.Controls().at(0) : last;
}

std::wstring PreviewWindow::Status(int part) const {
    const HWND bar = (*this)[IDC_STATUS_BAR].Handle();
    // The low word of the answer is the length without the terminator; the high word holds the
    // drawing style. The null that SB_GETTEXTW adds lands on the string's own terminator.
    std::wstring text(LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0)), L'\0');
    SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

bool PreviewWindow::IsButtonEnabled(int command) const {
    return SendMessageW(Toolbar().Handle(), TB_ISBUTTONENABLED, command, 0);
}

void PreviewWindow::Command(int command) const {
    SendMessageW(Handle(), WM_COMMAND, command, 0);
    Settle();
}

void PreviewWindow::PressKey(int key) const {
    SendMessageW(Handle(), WM_KEYDOWN, key, 0);
    SendMessageW(Handle(), WM_KEYUP, key, 0);
    Settle();
}

void PreviewWindow::Answer(PreviewAnswer answer) const {
    Command(answer == PreviewAnswer::Print ? IDM_PRINT : IDM_CANCEL_PRINTING);
}

// The override is the last member, so the script and the lock exist before the first call can come
// in, and it is destroyed before them.
PreviewUser::PreviewUser(Script script)
    : script_(std::move(script)),
      override_(STANDIN_OVERRIDE(GetMessageW, [this](auto next, MSG* message, HWND window, UINT first, UINT last) {
          WorkPreviewOfThisThread();
          return next(message, window, first, last);
      })) {}

PreviewUser::PreviewUser(PreviewAnswer answer, const Path& picture)
    : PreviewUser([=](PreviewWindow preview) {
          if (!picture.empty())
              preview.Screenshot().SavePng(picture);
          preview.Answer(answer);
      }) {}

int PreviewUser::Finish() {
    const std::lock_guard lock(lock_);
    // The failure is cleared as it is thrown, so a second call answers the count, which includes
    // the preview that failed.
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    return previews_;
}

void PreviewUser::WorkPreviewOfThisThread() {
    constexpr wchar_t kTaken[] = L"PreviewUser";
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), KeepIfReadyPreview, reinterpret_cast<LPARAM>(&window));
    if (!window || GetPropW(window, kTaken))
        return;
    // Marked before the script runs: a message loop inside it would come through the override
    // again and start the script a second time.
    SetPropW(window, kTaken, this);
    std::exception_ptr failure;
    try {
        Settle();
        script_(PreviewWindow(window));
    } catch (...) {
        // Kept for Finish, since an exception must not unwind through the message loop that called
        // GetMessageW.
        failure = std::current_exception();
    }
    if (IsWindow(window))
        SendMessageW(window, WM_CLOSE, 0, 0);
    // Settling may have taken the message that ends the preview's loop.
    PostQuitMessage(0);

    const std::lock_guard lock(lock_);
    ++previews_;
    if (!failure_)
        failure_ = failure;
}

}  // namespace standin
