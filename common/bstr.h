#pragma once

// The length-prefixed texts of automation.

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "common/exceptions.h"
#include "common/owners.h"

// Throws CXDException when there is no memory.
inline UniqueBstr MakeBstr(std::wstring_view text) {
    UniqueBstr copy(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
    if (!copy)
        throw CXDException(E_OUTOFMEMORY);
    return copy;
}

// A null BSTR is the empty text.
inline std::wstring TextOfBstr(BSTR text) {
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

// For a text held without an owner. Clears the caller's pointer; a null pointer or text is allowed.
inline void FreeBstr(BSTR* text) {
    if (text)
        SysFreeString(std::exchange(*text, nullptr));
}
