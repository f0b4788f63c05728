#pragma once

// Texts by id from the localized string module, in the user's UI language or the nearest one.

#include <windows.h>

#include <string>

#include "common/owners.h"
#include "common/status.h"

// The plug-in hands its loader to the presentation module, which runs its own build of these
// operations on it: the fields are part of the contract between the two.
class CStringDll {
public:
    explicit CStringDll(const wchar_t* path);

    // Id 0 is the empty text. On failure `length` gets the text's length when there is such a text
    // (so a call without a buffer asks for it), else `size`.
    EngineStatus LoadString(DWORD id, wchar_t* buffer, DWORD size, DWORD* length = nullptr);
    // `size` comes in as that of the buffer and goes out as the length of a text that was found.
    EngineStatus LoadStringFromDll(DWORD id, wchar_t* buffer, DWORD& size);
    // Empty when there is no such text.
    std::wstring GetText(DWORD id);
    // False when the module could not be loaded, and no text can be had.
    bool IsLoaded() const { return static_cast<bool>(module_); }

private:
    LANGID lookupLanguage_;
    LANGID uiLanguage_;
    UniqueModule module_;
};

// The module's one loader, counted. The path matters only to the call that creates it. Null when
// there is no memory, and then nothing is to be released.
CStringDll* AcquireStringDll(const wchar_t* path);
EngineStatus GetStringDll(CStringDll** loader);
void ReleaseStringDll();

struct StringDllReleaser {
    void operator()(CStringDll*) const { ReleaseStringDll(); }
};
// Holds what AcquireStringDll answered.
using StringDllReference = std::unique_ptr<CStringDll, StringDllReleaser>;

// The same look-up in a module that the caller loaded. A long text is cut to the buffer. Answers the
// text's whole length, or 0 with the buffer untouched.
int LoadStringFromDll(HMODULE module, DWORD id, wchar_t* buffer, int size);
