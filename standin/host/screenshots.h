#pragma once

#include "standin/sample/sample_printer.h"

namespace host {

// Save a picture of every page, and of every dialog of the layout database, in the folder.
void PhotographPreferences(const standin::SamplePrinter& printer, const standin::Devmode& devmode,
                           const standin::Path& folder);
void PhotographProperties(const standin::SamplePrinter& printer, const standin::Path& folder);

}  // namespace host
