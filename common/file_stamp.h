#pragma once

// A file's time of writing and size: what was read from a file holds while its stamp stays the same.

#include <windows.h>

#include <array>
#include <optional>

using FileStamp = std::array<DWORD, 4>;

// None when the file cannot be seen.
inline std::optional<FileStamp> StampOf(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA file;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &file))
        return std::nullopt;
    return FileStamp{file.ftLastWriteTime.dwLowDateTime, file.ftLastWriteTime.dwHighDateTime, file.nFileSizeLow,
                     file.nFileSizeHigh};
}
