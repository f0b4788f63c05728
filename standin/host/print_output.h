#pragma once

#include "standin/spooler/print_job.h"
#include "standin/system/files.h"

namespace host {

// Writes side-001.png and so on, and job.txt with a line for each side, in place of those of an earlier
// job. Leaves none of them when it fails.
void WritePrintOutput(const standin::Path& folder, const std::vector<standin::PrintedSide>& sides);

}  // namespace host
