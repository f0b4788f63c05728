#pragma once

// The printer's property sheets, as Windows opens them. Both are modal: standin/user/user.h works them.

#include <optional>

#include "standin/sample/sample_printer.h"

namespace standin {

// Printing preferences, starting from `devmode`. Answers what was last accepted with OK or Apply.
std::optional<Devmode> ShowPreferences(const SamplePrinter& printer, Devmode devmode);
// The same for a printer that another process installed, opened by its name.
std::optional<Devmode> ShowPreferences(const wchar_t* printerName, HANDLE printer, Devmode devmode);

// Printer properties. Answers whether they were accepted.
bool ShowProperties(const SamplePrinter& printer);

}  // namespace standin
