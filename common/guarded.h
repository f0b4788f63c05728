#pragma once

#include <type_traits>

// The wall at which exceptions stop. Every export, interface operation, window procedure, callback
// and thread entry does its work through one of these.

template <typename Result, typename Work>
Result Guarded(Result onException, Work&& work) noexcept {
    try {
        return work();
    } catch (...) {
        return onException;
    }
}

// For work without a result. Answers whether it ran to its end.
template <typename Work>
bool Guarded(Work&& work) noexcept {
    static_assert(std::is_void_v<decltype(work())>, "name the result for an exception");
    return Guarded(false, [&] {
        work();
        return true;
    });
}
