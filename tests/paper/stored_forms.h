/*
 * Keeps each form as an array of DWORDs in a binary registry value under its name, and reads it
 * back as the same kind of array, so that the two can be compared word for word.
 */
#pragma once

// The user's forms as the registry holds them.

#include "common/registry.h"
#include "common/user_settings.h"
#include "tests/support/test.h"

using FormWords = std::vector<DWORD>;

// Ten words: the same rectangle from the origin twice, then kind and id.
inline FormWords Form(DWORD width, DWORD height, DWORD kind, DWORD id) {
    return {0, 0, width, height, 0, 0, width, height, kind, id};
}

inline UniqueKey FormsKey(HANDLE printer) {
    FindOrCreateUserGuid(printer);
    return CreateUserKey(printer, L"QKCustomForms", KEY_ALL_ACCESS);
}

inline void StoreForm(HANDLE printer, const wchar_t* name, const FormWords& words) {
    REQUIRE(WriteValue(FormsKey(printer).get(), name, REG_BINARY, ViewBytes(words.data(), words.size() * 4)));
}

// Empty when there is none.
inline FormWords StoredForm(HANDLE printer, const wchar_t* name) {
    const Bytes bytes = ReadValue(FormsKey(printer).get(), name).value_or(Bytes{});
    // A rest of fewer than four bytes is dropped.
    const auto* words = reinterpret_cast<const DWORD*>(bytes.data());
    return {words, words + bytes.size() / 4};
}
