#pragma once

#include "standin/spooler/print_job.h"
#include "standin/system/installed_printer.h"

namespace host {

// Sends the sides through the language monitor, and writes what the printer made of them: side-001.png
// and so on, and job.txt with a line for each side, in place of those of an earlier job. Leaves none of
// them when it fails. The folder is as the user gave it.
void WritePrintOutput(const standin::InstalledPrinter& printer, const std::wstring& folder,
                      const std::vector<standin::PrintedSide>& sides);

}  // namespace host
