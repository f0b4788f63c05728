#pragma once

// Puts a function of ours under the unchanged modules, and under this program, for a scope:
//
//     const auto noCopies = STANDIN_OVERRIDE(CopyFileW, [](auto next, LPCWSTR from, LPCWSTR to, BOOL keep) {
//         return IsDatabase(from) ? FALSE : next(from, to, keep);
//     });
//
// Overrides of one function stack up, newest on top; `next` calls the one below and in the end the
// system's. They serve all threads.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "common/critical_section.h"
#include "standin/loader/import_patcher.h"

#define STANDIN_OVERRIDE(Function, ...) ::standin::MakeOverride<#Function, decltype(&Function)>(__VA_ARGS__)

// For the function of one DLL only, named in lower case: the spooler's router has many of the client's names.
#define STANDIN_OVERRIDE_IN(library, Function, ...) \
    ::standin::MakeOverride<library "!" #Function, decltype(&Function)>(__VA_ARGS__)

namespace standin {

// The override is in force for as long as this lives.
using Override = std::shared_ptr<void>;
using Overrides = std::vector<Override>;

template <size_t Size>
struct FunctionName {
    constexpr FunctionName(const char (&name)[Size]) { std::copy_n(name, Size, text); }

    char text[Size];
};

template <FunctionName Name, typename Pointer>
class OverrideStack;

template <FunctionName Name, typename Result, typename... Arguments>
class OverrideStack<Name, Result(WINAPI*)(Arguments...)> {
public:
    class Next;
    using Layer = std::function<Result(Next, Arguments...)>;
    using Layers = std::vector<std::shared_ptr<Layer>>;

    class Next {
    public:
        Next(const Layers& layers, size_t count) : layers_(layers), count_(count) {}

        Result operator()(Arguments... arguments) const {
            if (count_ > 0)
                return (*layers_[count_ - 1])(Next(layers_, count_ - 1), arguments...);
            if (!Instance().system_) {
                std::fprintf(stderr, "%s was called, and nothing stands in for it\n", Name.text);
                std::abort();
            }
            return Instance().system_(arguments...);
        }

    private:
        const Layers& layers_;
        size_t count_;
    };

    static Override Push(Layer function) {
        static const bool redirected = (Instance(), RedirectImport(Name.text, reinterpret_cast<void*>(&Call)), true);
        static_cast<void>(redirected);
        const auto layer = std::make_shared<Layer>(std::move(function));
        Change([&](Layers& layers) { layers.push_back(layer); });
        return {layer.get(), [layer](void*) { Change([&](Layers& layers) { std::erase(layers, layer); }); }};
    }

private:
    // Never destroyed: the imports stay redirected until the process is gone.
    static OverrideStack& Instance() {
        static auto* stack = new OverrideStack;
        return *stack;
    }

    // A call in progress keeps the layers that it started with.
    template <typename Edit>
    static void Change(Edit edit) {
        const std::lock_guard lock(Instance().lock_);
        auto layers = std::make_shared<Layers>(*Instance().layers_);
        edit(*layers);
        Instance().layers_ = std::move(layers);
    }

    static std::shared_ptr<const Layers> Current() {
        const std::lock_guard lock(Instance().lock_);
        return Instance().layers_;
    }

    static Result WINAPI Call(Arguments... arguments) {
        const auto layers = Current();
        return Next(*layers, layers->size())(arguments...);
    }

    using Pointer = Result(WINAPI*)(Arguments...);

    const Pointer system_ = reinterpret_cast<Pointer>(FindSystemFunction(Name.text));
    CriticalSection lock_;
    std::shared_ptr<const Layers> layers_ = std::make_shared<Layers>();
};

template <FunctionName Name, typename Pointer, typename Function>
[[nodiscard]] Override MakeOverride(Function function) {
    return OverrideStack<Name, Pointer>::Push(std::move(function));
}

// An override's way to fail: return FailWith(ERROR_ACCESS_DENIED).
template <typename Result = BOOL>
Result FailWith(DWORD error, Result result = {}) {
    SetLastError(error);
    return result;
}

}  // namespace standin
