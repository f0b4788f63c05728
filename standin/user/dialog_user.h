#pragma once

#include <exception>

#include "standin/loader/override.h"
#include "standin/user/user.h"

namespace standin {

// Runs a script on each modal dialog, on whichever thread of this process shows it, and cancels one that
// the script leaves open.
class DialogUser : Pinned {
public:
    explicit DialogUser(std::function<void(Window)> script);

    // Waits until that many dialogs have ended. Throws what a script threw, or when they do not come.
    void Finish(int dialogs = 1);

private:
    void Work(const std::function<void()>& open);

    const std::function<void(Window)> script_;
    const UniqueHandle ended_{CreateSemaphoreW(nullptr, 0, MAXLONG, nullptr)};
    CriticalSection lock_;
    std::exception_ptr failure_;
    Override override_;
};

}  // namespace standin
