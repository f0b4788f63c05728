/*
 * Stores one printer's shortcuts as an index and one value for each record, either in the
 * printer's data, shared by its users, or in the user's own registry settings. A per-user pool
 * also reads the shared one, whose entries come first, but writes only its own. Nothing is cached,
 * so each call sees the store as it is then. The methods take no lock themselves: a caller that
 * reads, decides and writes must hold one throughout. Simple reads turn failure into an empty
 * result; those that return an optional or a LocatedRecord keep the two apart.
 */
#include "uiplugin/shortcuts/shortcut_pool.h"

#include <lmcons.h>

#include <algorithm>

#include "common/account.h"
#include "common/printer_access.h"
#include "common/printer_data.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "common/user_settings.h"
#include "uiplugin/engine/named_printer.h"
#include "uiplugin/shortcuts/shortcut_ids.h"

namespace {

constexpr wchar_t kSharedPoolKey[] = L"QKPresetRoot\\CustomShortcutPoolData";
constexpr wchar_t kUserPoolKey[] = L"CustomShortcutPoolData";
// Long enough for any other sheet's save, short enough for the user who waits.
constexpr DWORD kCommandWaitMs = 2000;

// A value that is already gone counts as deleted, so a deletion can be repeated, as undoing a
// change may do.
bool IsDeleted(LONG error) {
    return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND;
}

// Id and name must both match: the same id under another name is a different entry.
bool Lists(const ShortcutIndex& index, const ShortcutIndexEntry& entry) {
    return std::ranges::any_of(index,
                               [&](const auto& other) { return other.id == entry.id && other.name == entry.name; });
}

// An entry with a shipped shortcut's id is damaged, and would replace that shortcut in the list.
ShortcutIndex UsableEntries(ByteView stored, const ShortcutIndex& known) {
    ShortcutIndex index;
    for (ShortcutIndexEntry& entry : ParseShortcutIndex(stored)) {
        // With 500 "A" known, a stored 9 "X", 500 "A", 501 "B", 501 "B" leaves just one 501 "B".
        if (IsUserShortcutId(entry.id) && !Lists(known, entry) && !Lists(index, entry))
            index.push_back(std::move(entry));
    }
    return index;
}

}  // namespace

std::wstring ShortcutPool::LockKey() const {
    std::wstring key = L"Shortcut pool\n" + printerName_;
    if (wchar_t user[UNLEN + 1]; isPerUser_) {
        DWORD size = static_cast<DWORD>(std::size(user));
        // Sheets of one user exclude each other, while different users do not. If the name cannot
        // be read, the extra line break still keeps this key apart from the shared pool's.
        key += L"\n" + std::wstring(GetUserNameW(user, &size) ? user : L"");
    }
    return key;
}

MachineLock ShortcutPool::Lock() const {
    return MachineLock(LockKey(), kCommandWaitMs);
}

// Does not wait for another holder, so it suits work that can be tried again later.
MachineLock ShortcutPool::TryLock() const {
    return MachineLock(LockKey(), 0);
}

// True means that the user lacks access: neither the trial write nor opening the printer with full
// access worked. The trial really stores a 0 in the printer's data.
bool ShortcutPool::ProbePrinterDataAccess(const std::wstring& printerName, IEngineServices* services) {
    const CNamedPrinter printer(services, printerName);
    CPrinterDataStore probe(CScopedPrinter(printer.GetHandle()), PrinterValue::WriteProbe, REG_DWORD);
    if (printer.GetHandle() && probe.WriteDword(0))
        return false;
    return !OpenPrinterWithAccess(printerName.c_str(), PRINTER_ALL_ACCESS);
}

Bytes ShortcutPool::ReadShared(const wchar_t* name) const {
    const CNamedPrinter printer(services_, printerName_);
    return printer.GetHandle() ? ReadPrinterData(printer.GetHandle(), name, kSharedPoolKey).value_or(Bytes()) : Bytes();
}

Bytes ShortcutPool::ReadOwn(const wchar_t* name) const {
    if (!isPerUser_)
        return ReadShared(name);
    const CNamedPrinter printer(services_, printerName_);
    // Reading never creates the key, so a user who has saved nothing gets an empty result.
    const UniqueKey key = OpenUserKey(printer.GetHandle(), kUserPoolKey, KEY_READ);
    return key ? ReadValue(key.get(), name).value_or(Bytes()) : Bytes();
}

EngineStatus ShortcutPool::Write(const wchar_t* name, Bytes data) const {
    const CNamedPrinter printer(services_, printerName_);
    const HANDLE handle = printer.GetHandle();
    if (!handle)
        return kFailure;
    if (!isPerUser_) {
        const auto size = static_cast<DWORD>(data.size());
        return StatusOf(SetPrinterDataExW(handle, kSharedPoolKey, name, REG_BINARY, data.data(), size) ==
                        ERROR_SUCCESS);
    }
    if (FindOrCreateUserGuid(handle).empty())
        return kFailure;
    const UniqueKey key = CreateUserKey(handle, kUserPoolKey, KEY_READ | KEY_WRITE);
    return StatusOf(key && WriteValue(key.get(), name, REG_BINARY, data));
}

EngineStatus ShortcutPool::DeleteShortcut(const std::wstring& name) const {
    const CNamedPrinter printer(services_, printerName_);
    const HANDLE handle = printer.GetHandle();
    if (!handle)
        return kFailure;
    if (!isPerUser_)
        return StatusOf(IsDeleted(DeletePrinterDataExW(handle, kSharedPoolKey, name.c_str())));
    // A key that cannot be opened is a failure, unlike a missing value under a key that can.
    const UniqueKey key = OpenUserKey(handle, kUserPoolKey, KEY_READ | KEY_WRITE);
    return StatusOf(key && IsDeleted(RegDeleteValueW(key.get(), name.c_str())));
}

ShortcutIndex ShortcutPool::ReadForeignIndex() const {
    return isPerUser_ ? UsableEntries(ReadShared(kShortcutIndexName), {}) : ShortcutIndex();
}

// False too when that cannot be told.
bool ShortcutPool::IsValueEmpty(const wchar_t* name, bool isShared) const {
    const CNamedPrinter printer(services_, printerName_);
    if (!printer.GetHandle())
        return false;
    DWORD type = 0;
    DWORD size = 0;
    // Stands when the user has no settings path for this printer: the value is then missing, not
    // unreadable.
    LONG error = ERROR_FILE_NOT_FOUND;
    if (isShared) {
        // Without a buffer, a value that holds data gives ERROR_MORE_DATA. That matches neither
        // case of the return below, so the value counts as not empty.
        error = GetPrinterDataExW(printer.GetHandle(), kSharedPoolKey, name, &type, nullptr, 0, &size);
    } else if (const std::wstring path = UserSettingsPath(printer.GetHandle(), kUserPoolKey); !path.empty()) {
        UniqueKey key;
        error = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.put());
        if (error == ERROR_SUCCESS)
            error = RegQueryValueExW(key.get(), name, nullptr, &type, nullptr, &size);
    }
    return error == ERROR_FILE_NOT_FOUND || (error == ERROR_SUCCESS && size == 0);
}

std::optional<Bytes> ShortcutPool::ReadStoredValue(const wchar_t* name, bool isShared) const {
    Bytes stored = isShared ? ReadShared(name) : ReadOwn(name);
    // Only an empty read needs the second question. A missing value comes back as empty bytes, one
    // that could not be read as nothing.
    return !stored.empty() || IsValueEmpty(name, isShared) ? std::optional(std::move(stored)) : std::nullopt;
}

std::optional<Bytes> ShortcutPool::ReadOwnValue(const wchar_t* name) const {
    return ReadStoredValue(name, /*isShared*/ !isPerUser_);
}

LocatedRecord ShortcutPool::LocateShortcutRecord(const std::wstring& name) const {
    const auto shared = ReadStoredValue(name.c_str(), /*isShared*/ true);
    if (!shared)
        return {};
    // Any shared bytes settle the search, even when they do not parse: the result is then located
    // but has no record. The user's own value is looked at only when the shared one is known to be
    // empty.
    if (!shared->empty() || !isPerUser_)
        return {true, ParseShortcut(*shared)};
    const auto own = ReadOwnValue(name.c_str());
    return own ? LocatedRecord{true, ParseShortcut(*own)} : LocatedRecord{};
}

// A user's index may hold copies of shared entries.
std::optional<ShortcutIndex> ShortcutPool::ReadOwnIndex() const {
    // Nothing means unreadable, not empty. A caller that took it for an empty index and saved that
    // would lose the user's entries.
    const auto stored = ReadOwnValue(kShortcutIndexName);
    return stored ? std::optional(UsableEntries(*stored, ReadForeignIndex())) : std::nullopt;
}

ShortcutIndex ShortcutPool::ReadShortcutPool() const {
    ShortcutIndex index = ReadForeignIndex();
    // Filtering against the shared entries lists a copied one once: shared 500 "A" and own 500
    // "A", 501 "B" give two entries. A failed read only shortens this list, so changes start from
    // ReadOwnIndex.
    const ShortcutIndex own = UsableEntries(ReadOwn(kShortcutIndexName), index);
    index.insert(index.end(), own.begin(), own.end());
    return index;
}

EngineStatus ShortcutPool::SaveShortcutIndex(const ShortcutIndex& index) const {
    const EngineStatus status = Write(kShortcutIndexName, SerializeShortcutIndex(index));
    // The write alone decides the status. If the deletion fails, the index left behind lists
    // nothing.
    if (status == kSuccess && index.empty())
        DeleteShortcut(kShortcutIndexName);
    return status;
}

std::optional<ShortcutRecord> ShortcutPool::ReadShortcutRecord(const std::wstring& name) const {
    auto shared = ParseShortcut(ReadShared(name.c_str()));
    return shared || !isPerUser_ ? shared : ReadOwnRecord(name);
}

std::optional<ShortcutRecord> ShortcutPool::ReadOwnRecord(const std::wstring& name) const {
    return ParseShortcut(ReadOwn(name.c_str()));
}

EngineStatus ShortcutPool::WriteShortcutRecord(const ShortcutRecord& record) const {
    return Write(record.name.c_str(), SerializeShortcut(record));
}

bool ShortcutPool::MayChange(const std::wstring& name) const {
    if (!isPerUser_)
        return true;
    // The shared record would be read in place of the user's own, so its name is taken. The index
    // is checked too, since an entry may stand there without a record.
    return ReadShared(name.c_str()).empty() &&
           std::ranges::count(ReadForeignIndex(), name, &ShortcutIndexEntry::name) == 0;
}

EngineStatus DeleteJobCheckFlags(const std::wstring& printerName) {
    wchar_t user[UNLEN + 1];
    DWORD size = static_cast<DWORD>(std::size(user));
    const std::wstring hive = GetUserNameW(user, &size) ? AccountSidText(user) : L"";
    const CPrinterAccess printer(printerName.c_str());
    const std::wstring flags = UserSettingsPath(printer.GetHandle(), (printerName + L"\\CHECK").c_str());
    // Both parts are needed before they are joined. With no flags path, the result would name the
    // user's whole hive, and the tree deletion below would start there.
    if (hive.empty() || flags.empty())
        return kFailure;
    // Only flags that are there are deleted: a missing tree is no success.
    const std::wstring path = hive + L'\\' + flags;
    return StatusOf(OpenKey(HKEY_USERS, path, DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE) &&
                    DeleteRegistryTree(HKEY_USERS, path));
}
