#pragma once

// A DLL that is built like a module and uses the foundation as one does.

#include <windows.h>

extern "C" {
// The rows of the table PAPERS in the printer's capabilities database, or -1.
int WINAPI CountPapers(const wchar_t* printerName);
DWORD WINAPI MajorVersionAtLoad();
DWORD WINAPI MajorVersionBoundLate();
}
