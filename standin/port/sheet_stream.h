#pragma once

// The language that the stand-in printer understands: PJL around a picture of each side.

#include <string>
#include <vector>

#include "common/bytes.h"
#include "standin/port/monitored_port.h"
#include "standin/system/installed_printer.h"

namespace standin {

struct SentSide {
    // The page numbers on it.
    std::string description;
    Bytes picture;
};

// One job through the installed language monitor, a side at a time, so that no more than a side is held.
// Throws std::runtime_error.
class SheetStream : Pinned {
public:
    explicit SheetStream(const InstalledPrinter& printer);

    // The sides that the printer at the far end has made of what it has received so far.
    std::vector<SentSide> Send(const SentSide& side);
    // The rest of them.
    std::vector<SentSide> End();

private:
    std::vector<SentSide> TakeReceived();

    LanguageMonitor monitor_;
    MonitoredPort port_;
    bool hasStarted_ = false;
};

// Sends the sides as one job, and answers those that the printer made of what it received.
std::vector<SentSide> SendThroughPort(const InstalledPrinter& printer, const std::vector<SentSide>& sides);

}  // namespace standin
