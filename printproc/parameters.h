#pragma once

#include <windows.h>

// Finds a number in a job's parameters, which are entries of the form "NAME=value;". A name need only
// begin with `key`. `length` is the room at `value`, and becomes 0 on failure. Answers a Win32 error code.
DWORD ParseParameterValue(const wchar_t* parameters, const wchar_t* key, WORD* length, DWORD* value);
