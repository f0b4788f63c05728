#pragma once

// Rows of the capabilities database as texts, and texts as the values of keys.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// NULL is no text.
using ProductRow = std::vector<std::optional<std::wstring>>;

// Throws COrvoException when the statement fails.
std::vector<ProductRow> QueryProductRows(sqlite3* database, const std::string& sql);

// The leading decimal integer, modulo 2^32; 0 without digits.
DWORD ColumnInteger(std::wstring_view text);
// The leading decimal fraction, whatever locale the host program has chosen; 0 without one.
float ColumnFloat(std::wstring_view text);
