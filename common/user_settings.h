#pragma once

// Each printer has a tree of settings in every user's hive, "Software\Korvane\" + a GUID that the
// printer's data holds.

#include <windows.h>

#include <string>

#include "common/owners.h"

inline constexpr wchar_t kMakerKey[] = L"Software\\Korvane";
inline constexpr wchar_t kPresetRootKey[] = L"QKPresetRoot";
inline constexpr wchar_t kUserGuidValue[] = L"QKRestrictedUserGuid";

// While one lives, the GUID that this thread reads through that printer handle is read once, and one that
// FindOrCreateUserGuid stores is the one read after it: for a load, which reads it for many keys.
class UserGuidMemo : Pinned {
public:
    explicit UserGuidMemo(HANDLE printer);
    ~UserGuidMemo();
};

// Empty when the printer has none, or one that is not fit to be the name of a key.
std::wstring ReadUserGuid(HANDLE printer);
// Makes one when the printer has none. Empty when it cannot be stored, as for a restricted user.
std::wstring FindOrCreateUserGuid(HANDLE printer);

// The path of the printer's tree, or of a key in it, below a user's hive; empty without a GUID.
std::wstring UserSettingsPath(HANDLE printer, const wchar_t* subkey = nullptr);

// The same key of the current user. Both answer no key without a GUID.
UniqueKey OpenUserKey(HANDLE printer, const wchar_t* subkey, REGSAM access);
UniqueKey CreateUserKey(HANDLE printer, const wchar_t* subkey, REGSAM access);
