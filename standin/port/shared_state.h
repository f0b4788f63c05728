#pragma once

#include <windows.h>

#include "common/critical_section.h"

namespace standin {

// A record that several threads change, and that one thread can wait on.
template <typename State>
class SharedState {
public:
    template <typename Edit>
    auto Change(Edit&& edit) {
        const std::lock_guard lock(lock_);
        const ScopeExit signal([this] {
            if (isAwaited_)
                SetEvent(changed_.get());
        });
        return edit(state_);
    }

    State Get() {
        const std::lock_guard lock(lock_);
        return state_;
    }

    // False when the condition has not come true within a minute.
    template <typename Condition>
    bool WaitUntil(Condition&& isMet) {
        constexpr DWORD kPatience = 60'000;
        const DWORD start = GetTickCount();
        while (true) {
            {
                const std::lock_guard lock(lock_);
                isAwaited_ = !isMet(std::as_const(state_));
                if (!isAwaited_)
                    return true;
            }
            const DWORD waited = GetTickCount() - start;
            if (waited >= kPatience || WaitForSingleObject(changed_.get(), kPatience - waited) != WAIT_OBJECT_0)
                return false;
        }
    }

private:
    CriticalSection lock_;
    State state_ = {};
    bool isAwaited_ = false;
    UniqueHandle changed_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
};

}  // namespace standin
