#include "common/user_settings.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/critical_section.h"
#include "common/guarded.h"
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

// What a printer's data holds for the GUID: a usable one, or else whether there is none at all. A GUID that
// merely cannot be read just now is not absent: it names users' settings and must stay.
struct StoredGuid {
    std::wstring guid;
    bool isAbsent = false;
};

StoredGuid ReadStoredGuid(HANDLE printer) {
    constexpr size_t kLongestKeyName = 255;
    // A longer value is not taken for an empty one, though it may begin with a zero.
    constexpr size_t kLongestEmptyValue = MAX_PATH * sizeof(wchar_t);
    DWORD error = ERROR_SUCCESS;
    const auto data = ReadPrinterData(printer, kUserGuidValue, kPresetRootKey, &error);
    const std::wstring guid = data ? ByteReader(*data).ReadText<wchar_t>().value_or(L"") : L"";
    const auto byte = [&](size_t index) { return index < data->size() ? (*data)[index] : BYTE{0}; };
    const bool isEmpty = data && data->size() <= kLongestEmptyValue && byte(0) == 0 && byte(1) == 0;
    return {.guid = guid.size() <= kLongestKeyName && guid.find(L'\\') == std::wstring::npos ? guid : L"",
            .isAbsent = error == ERROR_FILE_NOT_FOUND || isEmpty};
}

struct MemoEntry {
    const UserGuidMemo* memo;
    DWORD thread;
    HANDLE printer;
    std::wstring guid;
};

CriticalSection memoLock;
std::vector<MemoEntry> memoEntries;

// The newest memo of this thread for the printer; null without one.
MemoEntry* FindMemo(HANDLE printer) {
    const DWORD thread = GetCurrentThreadId();
    const auto found = std::ranges::find_if(memoEntries.rbegin(), memoEntries.rend(), [&](const MemoEntry& entry) {
        return entry.thread == thread && entry.printer == printer;
    });
    return found != memoEntries.rend() ? &*found : nullptr;
}

std::optional<std::wstring> RememberedGuid(HANDLE printer) {
    const std::lock_guard lock(memoLock);
    const MemoEntry* entry = printer ? FindMemo(printer) : nullptr;
    return entry && !entry->guid.empty() ? std::optional(entry->guid) : std::nullopt;
}

const std::wstring& Remember(HANDLE printer, const std::wstring& guid) {
    const std::lock_guard lock(memoLock);
    if (MemoEntry* entry = printer ? FindMemo(printer) : nullptr)
        entry->guid = guid;
    return guid;
}

}  // namespace

UserGuidMemo::UserGuidMemo(HANDLE printer) {
    Guarded([&] {
        const std::lock_guard lock(memoLock);
        memoEntries.push_back({.memo = this, .thread = GetCurrentThreadId(), .printer = printer, .guid = {}});
    });
}

UserGuidMemo::~UserGuidMemo() {
    const std::lock_guard lock(memoLock);
    std::erase_if(memoEntries, [&](const MemoEntry& entry) { return entry.memo == this; });
}

std::wstring ReadUserGuid(HANDLE printer) {
    if (auto remembered = RememberedGuid(printer))
        return std::move(*remembered);
    return Remember(printer, ReadStoredGuid(printer).guid);
}

std::wstring FindOrCreateUserGuid(HANDLE printer) {
    if (!printer)
        return {};
    if (auto remembered = RememberedGuid(printer))
        return std::move(*remembered);
    if (StoredGuid stored = ReadStoredGuid(printer); !stored.isAbsent)
        return Remember(printer, stored.guid);
    std::wstring guid = NewGuidText();
    const auto size = static_cast<DWORD>((guid.size() + 1) * sizeof(wchar_t));
    auto* data = reinterpret_cast<BYTE*>(guid.data());
    if (SetPrinterDataExW(printer, kPresetRootKey, kUserGuidValue, REG_SZ, data, size) != ERROR_SUCCESS)
        return {};
    return Remember(printer, guid);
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
