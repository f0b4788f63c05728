#pragma once

// What the print processor asks of the installed printer and its driver.

#include <windows.h>

#include <optional>
#include <string>

#include "common/owners.h"

// With the spooler's default rights. Also opens a job's data by the name that the spooler gave it.
UniquePrinter OpenPrinterByName(const wchar_t* name);

// In tenths of a millimetre. An index that names no form gives the DEVMODE's own width and length.
// Nothing when the forms cannot be listed.
std::optional<SIZE> GetFormSizeByIndex(HANDLE printer, const DEVMODEW& devmode, int formIndex);

// The localized string module beside the driver's main file; empty when no path can be built.
std::wstring GetStringModulePath(HANDLE printer);
