#include "common/driver_ini.h"

#include "common/spooler.h"
#include "common/text.h"

bool FindDriverIni(DriverIniLocator& locator, HANDLE printer) {
    const auto driver = GetDriverInfo3(printer);
    if (!driver)
        return false;
    for (const wchar_t* file = driver->pDependentFiles; file && *file; file += std::wcslen(file) + 1) {
        if (std::wcslen(file) >= MAX_PATH)
            break;
        if (ContainsNoCase(file, L".INI"))
            return CopyText(locator.path, file);
    }
    return false;
}

bool ReadComponentFile30(const DriverIniLocator& locator, wchar_t (&value)[kShortComponentSize],
                         const wchar_t* defaultValue, const wchar_t* key) {
    if (!key || !defaultValue || std::wcslen(defaultValue) > kShortComponentSize || !locator.path[0])
        return false;
    const DWORD length =
        GetPrivateProfileStringW(kComponentSection, key, defaultValue, value, kShortComponentSize, locator.path);
    if (length < kShortComponentSize - 1)
        return true;
    CopyText(value, defaultValue);
    return false;
}

std::wstring GetDriverFilePath(HANDLE printer, const wchar_t* fileName) {
    const auto driver = GetDriverInfo3(printer);
    if (!driver || !driver->pDriverPath)
        return {};
    const std::wstring mainFile = driver->pDriverPath;
    const size_t backslash = mainFile.rfind(L'\\');
    if (backslash == std::wstring::npos || backslash < 2)
        return {};
    return fileName ? mainFile.substr(0, backslash + 1) + fileName : mainFile.substr(0, backslash);
}
