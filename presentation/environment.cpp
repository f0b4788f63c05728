#include "presentation/environment.h"

#include <algorithm>

#include "common/system_info.h"

namespace {

// Windows 2000 has no activation contexts.
template <typename Function>
Function* FindKernelExport(const char* name) {
    return FindExport<Function>(GetModuleHandleW(L"kernel32.dll"), name);
}

// Empty on failure.
std::wstring ModulePath(HMODULE module) {
    constexpr int kMostTries = 10;
    DWORD size = MAX_PATH;
    for (int tries = 0; tries < kMostTries; ++tries, size *= 2) {
        std::wstring path(size, L'\0');
        const DWORD length = GetModuleFileNameW(module, path.data(), size);
        if (length < size)
            return path.substr(0, length);
    }
    return {};
}

}  // namespace

bool IsRtlUiLanguage() {
    return IsRightToLeft(GetUiLanguage());
}

void ReleaseActivationContext(HANDLE context) {
    if (const auto release = FindKernelExport<decltype(ReleaseActCtx)>("ReleaseActCtx"))
        release(context);
}

EngineStatus CreateModuleActivationContext(HMODULE module, DWORD resourceId, UniqueActivationContext& context) {
    context.reset();
    if (GetWindowsVersion() < kWindowsXp)
        return kFailure;
    const std::wstring path = ModulePath(module);
    const auto create = FindKernelExport<decltype(CreateActCtxW)>("CreateActCtxW");
    if (path.empty() || !create)
        return kFailure;

    ACTCTXW source{};
    source.cbSize = sizeof source;
    source.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    source.lpSource = path.c_str();
    source.lpResourceName = MakeResourceName(resourceId);
    context.reset(create(&source));
    return StatusOf(static_cast<bool>(context));
}

void ShowAndEnableWindow(HWND window, bool on) {
    if (!window)
        return;
    ShowWindow(window, on ? SW_SHOWNORMAL : SW_HIDE);
    EnableWindow(window, on);
}

HWND FindControl(HWND dialog, DWORD id) {
    return dialog && id != 0 ? GetDlgItem(dialog, static_cast<int>(id)) : nullptr;
}

HWND ControlLookup::Find(HWND dialog, DWORD id) {
    if (dialog != dialog_) {
        dialog_ = dialog;
        found_.clear();
    }
    const auto known = std::ranges::find(found_, id, &std::pair<DWORD, HWND>::first);
    if (known != found_.end() && GetParent(known->second) == dialog &&
        static_cast<DWORD>(GetDlgCtrlID(known->second)) == id)
        return known->second;
    const HWND control = FindControl(dialog, id);
    if (known != found_.end())
        found_.erase(known);
    if (control)
        found_.emplace_back(id, control);
    return control;
}

std::wstring ReadWindowText(HWND window, int mostCharacters) {
    std::wstring text(mostCharacters + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), mostCharacters + 1));
    return text;
}
