#pragma once

// Readings of the registry that are kept for as long as nothing below a watched key changes. The system
// signals a change to an event, so a kept reading costs one look at that event instead of the reading.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "common/owners.h"
#include "common/registry.h"
#include "common/user_settings.h"

class CRegistryWatch : Pinned {
public:
    // The whole tree below the key is watched. Without the key nothing counts as unchanged.
    CRegistryWatch(HKEY root, const wchar_t* path, REGSAM view = 0);

    // Whether nothing below the key has changed since Restart last answered true.
    bool IsUnchanged() const;
    // The same of both, at the cost of one look.
    static bool AreUnchanged(const CRegistryWatch& first, const CRegistryWatch& second);
    // Watches from now on. False when the key cannot be watched.
    bool Restart();

private:
    UniqueHandle event_;
    UniqueKey key_;
    bool isWatching_ = false;
};

// Answers what its reading answered the last time, for as long as the watch says that nothing has changed.
template <typename Value>
class CWatchedReading : Pinned {
public:
    CWatchedReading(HKEY root, const wchar_t* path, REGSAM view = 0) : watch_(root, path, view) {}

    template <typename Read>
    Value Get(Read&& read) {
        if (kept_ && watch_.IsUnchanged())
            return *kept_;
        kept_.reset();
        // Watched before it is read, so that a change while it is read is not missed.
        const bool isWatched = watch_.Restart();
        Value value = read();
        if (isWatched)
            kept_ = value;
        return value;
    }

    void Forget() { kept_.reset(); }

private:
    CRegistryWatch watch_;
    std::optional<Value> kept_;
};

// What is read of the user's settings for one printer, kept for as long as nothing changes below the printer's
// key, which holds the printer's data and so the user's GUID, nor below the user's key of the maker, which
// holds the settings. Another printer's name starts afresh. The first reading of a printer sets no watch: most
// readers, such as a state made for one call, read once and go.
template <typename Value>
class CPrinterUserReading : Pinned {
public:
    template <typename Read>
    Value Get(const std::wstring& printerName, Read&& read) {
        if (readOnce_ != printerName) {
            readOnce_ = printerName;
            watched_.reset();
            return read();
        }
        if (!watched_ || watched_->name != printerName)
            watched_ = std::make_unique<Watched>(printerName);
        Watched& watched = *watched_;
        if (watched.kept && CRegistryWatch::AreUnchanged(watched.printerKey, watched.userKey))
            return *watched.kept;
        watched.kept.reset();
        // Both are watched before the value is read, so that a change while it is read is not missed.
        const bool isPrinterWatched = watched.printerKey.Restart();
        const bool isUserWatched = watched.userKey.Restart();
        Value value = read();
        if (isPrinterWatched && isUserWatched)
            watched.kept = value;
        return value;
    }

private:
    struct Watched {
        explicit Watched(const std::wstring& printerName)
            : name(printerName),
              printerKey(HKEY_LOCAL_MACHINE, PrinterKeyPath(printerName).c_str()),
              userKey(HKEY_CURRENT_USER, kMakerKey) {}

        std::wstring name;
        CRegistryWatch printerKey;
        CRegistryWatch userKey;
        std::optional<Value> kept;
    };

    std::optional<std::wstring> readOnce_;
    std::unique_ptr<Watched> watched_;
};
