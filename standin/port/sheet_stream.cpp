#include "standin/port/sheet_stream.h"

#include <sstream>

#include "standin/port/monitored_port.h"

namespace standin {
namespace {

const std::string kExit = "\x1B%-12345X";
const std::string kJobStart = kExit + "@PJL ENTER LANGUAGE=PICTURES\n";

// A line with the picture's size and the description, then the picture.
std::string Encode(const SentSide& side) {
    return std::to_string(side.picture.size()) + ' ' + side.description + '\n' +
           std::string(side.picture.begin(), side.picture.end());
}

std::vector<SentSide> Decode(const std::string& job) {
    Require(job.starts_with(kJobStart) && job.ends_with(kExit), "receiving the job");
    std::istringstream stream(job.substr(kJobStart.size(), job.size() - kJobStart.size() - kExit.size()));
    std::vector<SentSide> sides;
    for (size_t size = 0; stream >> size;) {
        SentSide& side = sides.emplace_back();
        side.picture.resize(size);
        std::getline(stream.ignore(), side.description).read(reinterpret_cast<char*>(side.picture.data()), size);
        Require(stream.good(), "receiving a side");
    }
    return sides;
}

}  // namespace

std::vector<SentSide> SendThroughPort(const InstalledPrinter& printer, const std::vector<SentSide>& sides) {
    constexpr DWORD kJobId = 1;
    LanguageMonitor monitor(printer);
    MonitoredPort port(monitor, L"USB001");
    Require(port.StartDocument(kJobId) && port.Write(kJobStart), "starting the job at the port");
    for (const SentSide& side : sides)
        Require(port.Write(Encode(side)), "writing to the port");
    Require(port.Write(kExit) && port.EndDocument(), "ending the job at the port");
    return Decode(port.printer.state.Get().received);
}

}  // namespace standin
