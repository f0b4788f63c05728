#pragma once

// Registry keys and values. Each read answers nothing for a value that is missing or unreadable.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/owners.h"

// Both answer no key on failure.
UniqueKey OpenKey(HKEY parent, const std::wstring& path, REGSAM access);
UniqueKey CreateKey(HKEY parent, const std::wstring& path, REGSAM access);

std::optional<Bytes> ReadValue(HKEY key, const wchar_t* name);
std::optional<DWORD> ReadDwordValue(HKEY key, const wchar_t* name);
std::optional<std::wstring> ReadTextValue(HKEY key, const wchar_t* name);

bool WriteValue(HKEY key, const wchar_t* name, DWORD type, ByteView data);
bool WriteDwordValue(HKEY key, const wchar_t* name, DWORD value);
bool WriteTextValue(HKEY key, const wchar_t* name, const std::wstring& text);

// The text in a stored value, which need not be terminated.
std::wstring TextOfValue(ByteView data);

// Deletes a key with all that is below it; a key that is not there counts as deleted. An empty path is
// refused.
bool DeleteRegistryTree(HKEY parent, const std::wstring& path);

// The key under HKEY_LOCAL_MACHINE in which the spooler keeps a printer's data.
std::wstring PrinterKeyPath(const std::wstring& printerName);
