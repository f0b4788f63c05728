#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/owners.h"
#include "standin/loader/override.h"
#include "standin/system/files.h"

namespace standin {

struct PrinterSetup {
    std::wstring name = L"Korvane Orvo 400";
    std::wstring port = L"LPT1:";
    DWORD attributes = 0;
    // The driver's configuration DLL, one of the built driver files.
    std::wstring configFile = L"bareconfig.dll";
    // Files that replace or join the built ones. They lead the list of dependent files.
    std::vector<Path> ownFiles = {};
};

// A printer with the built driver, installed through the spooler's own calls and removed at the end of
// the scope. The first one of a process starts from a clean machine: no printers, no driver files, no
// per-user settings, nothing in the temporary folder. Printers that exist together share the first
// one's driver.
class InstalledPrinter : Pinned {
public:
    explicit InstalledPrinter(PrinterSetup setup = {});
    ~InstalledPrinter();

    const wchar_t* Name() const { return setup_.name.c_str(); }
    HANDLE Handle() const { return printer_.get(); }

    // An installed file, which a test may change or delete.
    static Path DriverFile(const std::wstring& name);
    // Loads an installed module. Throws when it does not load.
    static UniqueModule LoadModule(const std::wstring& name);
    // Changes a line of the installed INI; no value removes it.
    static void SetComponent(const wchar_t* key, const wchar_t* value);

private:
    PrinterSetup setup_;
    UniquePrinter printer_;
};

// Fills the gaps of Wine's spooler for the rest of the process. InstalledPrinter does it by itself.
void CompleteSpooler();

}  // namespace standin
