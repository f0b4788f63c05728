#include "common/system_info.h"

#include "common/text.h"

namespace {

// The last part between backslashes and commas.
std::string_view LastPart(std::string_view path) {
    constexpr char kSeparators[] = "\\,";
    path = path.substr(0, path.find_last_not_of(kSeparators) + 1);
    return path.substr(path.find_last_of(kSeparators) + 1);
}

bool IsSpooler(std::string_view path) {
    return CompareNarrowNoCase(std::string(LastPart(path)).c_str(), "spoolsv.exe") == 0;
}

std::string HostPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(FieldText(path));
}

EngineStatus HandOut(std::string_view text, bool copy, char* buffer, DWORD size, DWORD* length) {
    if (length)
        *length = static_cast<DWORD>(text.size());
    if (!buffer || size <= text.size())
        return kInsufficientBuffer;
    if (copy)
        CopyText({buffer, size}, text);
    return kSuccess;
}

}  // namespace

WindowsVersion GetWindowsVersion() {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExW(&info);
    return {info.dwMajorVersion, info.dwMinorVersion};
}

std::wstring TemporaryFolder() {
    wchar_t folder[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    return {folder, length < MAX_PATH ? length : 0};
}

LANGID GetUiLanguage() {
    return GetUserDefaultUILanguage();
}

bool IsRightToLeft(LANGID language) {
    return PRIMARYLANGID(language) == LANG_ARABIC || PRIMARYLANGID(language) == LANG_HEBREW;
}

EngineStatus GetHostExeName(char* buffer, DWORD size, DWORD* length) {
    const std::string path = HostPath();
    return HandOut(LastPart(path), !IsSpooler(path), buffer, size, length);
}

EngineStatus GetHostExePath(char* buffer, DWORD size, DWORD* length) {
    const std::string path = HostPath();
    if (!buffer || size == 0 || path.empty())
        return kFailure;
    return HandOut(path, !IsSpooler(path), buffer, size, length);
}

EngineStatus ExtractFileName(const char* path, char* buffer, DWORD size, DWORD* length) {
    if (!path || size == 0)
        return kFailure;
    const std::string_view bounded(path, std::find(path, path + MAX_PATH - 1, '\0'));
    return HandOut(LastPart(bounded), true, buffer, size, length);
}

EngineStatus GetUserNameText(wchar_t* buffer, DWORD size) {
    wchar_t name[MAX_PATH];
    DWORD nameSize = MAX_PATH;
    if (!buffer || !GetUserNameW(name, &nameSize))
        return kFailure;
    CopyText({buffer, size}, name);
    return kSuccess;
}
