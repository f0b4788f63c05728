#pragma once

#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

// The module that this code is linked into.
inline HMODULE ThisModule() {
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

// An export bound at run time, or null: FindExport<decltype(CreateActCtxW)>(kernel, "CreateActCtxW").
template <typename Function>
Function* FindExport(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

inline LPWSTR MakeIntResource(DWORD id) {
    return MAKEINTRESOURCEW(static_cast<WORD>(id));
}
