#pragma once

#include <optional>
#include <string>

#include "common/machine_lock.h"
#include "common/status.h"
#include "uiplugin/shortcuts/shortcut_record.h"

class IEngineServices;

// Values of a pool that are no shortcut's record.
inline constexpr wchar_t kShortcutIndexName[] = L"CustomShortcutsDataSnapShot";
inline constexpr wchar_t kCustomizedName[] = L"Customized Settings";
// Who wrote "Customized Settings", so that no other sheet deletes it while its writer lives.
inline constexpr wchar_t kCustomizedWriterName[] = L"Customized Settings Writer";
// What a change of the pool that has not ended yet is to put back: see PoolChange.
inline constexpr wchar_t kUndoName[] = L"Shortcut Changes Undo";

// What a change of the pool answers when it could not have the pool's lock in time: another sheet or program
// held it too long.
inline constexpr EngineStatus kPoolBusy = ERROR_TIMEOUT;

// What is stored under a name. Not readable when the pool cannot be reached, or a value that is there cannot
// be read just now; a damaged record reads as none.
struct LocatedRecord {
    bool isReadable = false;
    std::optional<ShortcutRecord> record;
};

// Where the user's shortcuts are kept. Whoever may manage the printer keeps them in its data, for
// everybody; any other user sees those and has a pool of their own in their hive.
class ShortcutPool {
public:
    ShortcutPool() = default;
    // The engine's services, where given, lend their printer handle when it serves.
    ShortcutPool(std::wstring printerName, bool isPerUser, IEngineServices* services = nullptr)
        : printerName_(std::move(printerName)), isPerUser_(isPerUser), services_(services) {}

    // Held by whoever reads the index or a record, changes it and writes it back, in every process. A
    // printer's pool and each user's own have a lock apiece. A command waits for it briefly.
    MachineLock Lock() const;
    // Never waits.
    MachineLock TryLock() const;
    std::wstring LockName() const { return MachineLock::NameFor(LockKey()); }

    // Whether the user needs a pool of their own. Leaves a value behind in the printer's data.
    static bool ProbePrinterDataAccess(const std::wstring& printerName, IEngineServices* services = nullptr);

    // All that the user sees, the shared entries first.
    ShortcutIndex ReadShortcutPool() const;
    // The entries that the user may change, which are those to give SaveShortcutIndex. Nothing when
    // they cannot be read just now: saving an index then would drop them all.
    std::optional<ShortcutIndex> ReadOwnIndex() const;
    // An empty index is deleted.
    EngineStatus SaveShortcutIndex(const ShortcutIndex& index) const;

    // A shared record hides the user's own of that name.
    std::optional<ShortcutRecord> ReadShortcutRecord(const std::wstring& name) const;
    std::optional<ShortcutRecord> ReadOwnRecord(const std::wstring& name) const;
    LocatedRecord LocateShortcutRecord(const std::wstring& name) const;
    // Empty for a value that is missing; nothing for one that cannot be read just now.
    std::optional<Bytes> ReadOwnValue(const wchar_t* name) const;
    EngineStatus WriteOwnValue(const wchar_t* name, Bytes data) const { return Write(name, std::move(data)); }
    EngineStatus WriteShortcutRecord(const ShortcutRecord& record) const;
    // A value that is gone already counts as deleted.
    EngineStatus DeleteShortcut(const std::wstring& name) const;
    // False for a shared shortcut that this user may only apply.
    bool MayChange(const std::wstring& name) const;

private:
    std::wstring LockKey() const;
    // Empty for a value that is missing.
    Bytes ReadShared(const wchar_t* name) const;
    Bytes ReadOwn(const wchar_t* name) const;
    ShortcutIndex ReadForeignIndex() const;
    bool IsValueEmpty(const wchar_t* name, bool isShared) const;
    std::optional<Bytes> ReadStoredValue(const wchar_t* name, bool isShared) const;
    EngineStatus Write(const wchar_t* name, Bytes data) const;

    std::wstring printerName_;
    bool isPerUser_ = false;
    IEngineServices* services_ = nullptr;
};

// Makes the job warnings that the user has switched off for the printer appear again.
EngineStatus DeleteJobCheckFlags(const std::wstring& printerName);
