#pragma once

#include <windows.h>

#include <string>

// The path of the program that the driver runs in; empty when it cannot be had.
inline std::wstring HostProgramPath() {
    wchar_t path[MAX_PATH];
    return {path, GetModuleFileNameW(nullptr, path, MAX_PATH)};
}

// The name and extension, without drive and folders.
inline std::wstring FileNameOf(const std::wstring& path) {
    const size_t folderEnd = path.find_last_of(L"\\/");
    if (folderEnd != path.npos)
        return path.substr(folderEnd + 1);
    return path.size() >= 2 && path[1] == L':' ? path.substr(2) : path;
}
