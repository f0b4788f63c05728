#include "common/user_settings.h"

#include "common/registry.h"
#include "common/spooler.h"

namespace {

// In registry form, without the braces.
std::wstring NewGuidText() {
    constexpr size_t kLength = 36;
    GUID guid;
    wchar_t text[MAX_PATH];
    if (FAILED(CoCreateGuid(&guid)) || StringFromGUID2(guid, text, MAX_PATH) == 0)
        return {};
    return {text + 1, kLength};
}

// A GUID that merely cannot be read just now is not absent: it names users' settings and must stay.
bool IsGuidAbsent(HANDLE printer) {
    wchar_t text[MAX_PATH] = {};
    DWORD type = 0;
    DWORD size = 0;
    const DWORD error = GetPrinterDataExW(printer, kPresetRootKey, kUserGuidValue, &type, reinterpret_cast<BYTE*>(text),
                                          sizeof text, &size);
    return error == ERROR_FILE_NOT_FOUND || (error == ERROR_SUCCESS && text[0] == 0);
}

}  // namespace

std::wstring ReadUserGuid(HANDLE printer) {
    constexpr size_t kLongestKeyName = 255;
    const Bytes data = ReadPrinterData(printer, kUserGuidValue, kPresetRootKey).value_or(Bytes());
    const std::wstring guid = ByteReader(data).ReadText<wchar_t>().value_or(L"");
    return guid.size() <= kLongestKeyName && guid.find(L'\\') == std::wstring::npos ? guid : L"";
}

std::wstring FindOrCreateUserGuid(HANDLE printer) {
    if (!printer || !IsGuidAbsent(printer))
        return ReadUserGuid(printer);
    std::wstring guid = NewGuidText();
    const auto size = static_cast<DWORD>((guid.size() + 1) * sizeof(wchar_t));
    auto* data = reinterpret_cast<BYTE*>(guid.data());
    return SetPrinterDataExW(printer, kPresetRootKey, kUserGuidValue, REG_SZ, data, size) == ERROR_SUCCESS ? guid : L"";
}

std::wstring UserSettingsPath(HANDLE printer, const wchar_t* subkey) {
    const std::wstring guid = ReadUserGuid(printer);
    if (guid.empty())
        return {};
    const std::wstring root = kMakerKey + (L'\\' + guid);
    return subkey ? root + L'\\' + subkey : root;
}

UniqueKey OpenUserKey(HANDLE printer, const wchar_t* subkey, REGSAM access) {
    const std::wstring path = UserSettingsPath(printer, subkey);
    return path.empty() ? UniqueKey() : OpenKey(HKEY_CURRENT_USER, path, access);
}

UniqueKey CreateUserKey(HANDLE printer, const wchar_t* subkey, REGSAM access) {
    const std::wstring path = UserSettingsPath(printer, subkey);
    return path.empty() ? UniqueKey() : CreateKey(HKEY_CURRENT_USER, path, access);
}
