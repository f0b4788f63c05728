#pragma once

// The language that the stand-in printer understands: PJL around a picture of each side.

#include <string>
#include <vector>

#include "common/bytes.h"
#include "standin/system/installed_printer.h"

namespace standin {

struct SentSide {
    // The page numbers on it.
    std::string description;
    Bytes picture;
};

// Sends the sides as one job through the installed language monitor, and answers those that the printer
// at the far end made of what it received. Throws std::runtime_error.
std::vector<SentSide> SendThroughPort(const InstalledPrinter& printer, const std::vector<SentSide>& sides);

}  // namespace standin
