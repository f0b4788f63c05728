#pragma once

#include <windows.h>

#include <set>
#include <string>

#include "common/critical_section.h"

// The help is installed as a cabinet with a compiled help file for each language. This finds the user's,
// and extracts it to the temporary folder when no current copy is there.
class CHelpFile {
public:
    static CHelpFile& Instance();

    // False unless the file is there. The path stays valid while the module is loaded.
    bool GetPath(const wchar_t* printerName, const wchar_t*& path);

    // The two letters of the UI language in the names of help files; empty for one that has none.
    static std::wstring GetLanguageCode();

private:
    // The sheets of several printers may be open on several threads.
    CriticalSection lock_;
    std::set<std::wstring> paths_;
};
