/*
 * Routes this process's DialogBoxParamW calls through Work, which runs the script on the dialog
 * and then counts it as ended. Finish waits for those counts and rethrows a stored failure.
 */
#include "standin/user/dialog_user.h"

namespace standin {

DialogUser::DialogUser(std::function<void(Window)> script)
    : script_(std::move(script)), override_(STANDIN_OVERRIDE(DialogBoxParamW, [this](auto next, auto... arguments) {
          INT_PTR code = 0;
          Work([&] { code = next(arguments...); });
          return code;
      })) {}

void DialogUser::Work(const std::function<void()>& open) {
    try {
        WhileOpen(open, script_);
    } catch (...) {
        const std::lock_guard lock(lock_);
        failure_ = std::current_exception();
    }
    // Released after a failure too, and only once it is stored, so that Finish wakes and finds it.
    ReleaseSemaphore(ended_.get(), 1, nullptr);
}

void DialogUser::Finish(int dialogs) {
    constexpr DWORD kPatienceMilliseconds = 60000;
    for (int dialog = 0; dialog < dialogs; ++dialog)
        Require(WaitForSingleObject(ended_.get(), kPatienceMilliseconds) == WAIT_OBJECT_0, "waiting for a dialog");
    const std::lock_guard lock(lock_);
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

}  // namespace standin
