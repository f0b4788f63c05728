#pragma once

#include <windows.h>

#include <string>

#include "common/owners.h"

// The SID of an account on that system, or on this one; null when there is none. `isEveryone` tells that
// the system does not know the name "Everyone" in its language, and the well-known SID stands for it.
LocalPtr<SID> GetAccountSid(const wchar_t* accountName, bool& isEveryone, const wchar_t* systemName = nullptr);

// The name of the account's hive under HKEY_USERS; empty on failure.
std::wstring AccountSidText(const wchar_t* accountName);
