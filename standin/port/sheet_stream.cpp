/*
 * Sends pictures of sides through a monitored port as one job and parses what reaches the
 * printer's end back into sides. The constructor starts the document and writes the job's start,
 * Send can then run any number of times, and End closes the job. Send and End both drain the
 * port's received text through TakeReceived, so a side is answered once, by whichever call finds
 * it whole.
 */
#include "standin/port/sheet_stream.h"

#include <charconv>

namespace standin {
namespace {

constexpr DWORD kJobId = 1;
const std::string kExit = "\x1B%-12345X";
const std::string kJobStart = kExit + "@PJL ENTER LANGUAGE=PICTURES\n";

// A line with the picture's size and the description, then the picture.
std::string Encode(const SentSide& side) {
    return std::to_string(side.picture.size()) + ' ' + side.description + '\n' +
           std::string(side.picture.begin(), side.picture.end());
}

// Takes the whole sides off the front of what was received, and leaves the rest.
std::vector<SentSide> DecodeWhole(std::string& received) {
    std::vector<SentSide> sides;
    size_t at = 0;
    while (true) {
        const size_t lineEnd = received.find('\n', at);
        if (lineEnd == std::string::npos)
            break;
        size_t size = 0;
        // For "3 7\nabc" this reads size 3 and stops at the space, and "7" becomes the
        // description. The size, not a delimiter, ends the picture, so its bytes may include
        // newlines.
        const auto [sizeEnd, error] = std::from_chars(received.data() + at, received.data() + lineEnd, size);
        Require(error == std::errc() && sizeEnd != received.data() + lineEnd && *sizeEnd == ' ', "receiving a side");
        // An unfinished picture leaves its line in the buffer as well, so a later call parses the
        // side again from its start.
        if (received.size() - (lineEnd + 1) < size)
            break;
        SentSide& side = sides.emplace_back();
        side.description.assign(sizeEnd + 1, std::as_const(received).data() + lineEnd);
        side.picture.assign(received.begin() + lineEnd + 1, received.begin() + lineEnd + 1 + size);
        at = lineEnd + 1 + size;
    }
    received.erase(0, at);
    return sides;
}

}  // namespace

SheetStream::SheetStream(const InstalledPrinter& printer) : monitor_(printer), port_(monitor_, L"USB001") {
    Require(port_.StartDocument(kJobId) && port_.Write(kJobStart), "starting the job at the port");
}

std::vector<SentSide> SheetStream::Send(const SentSide& side) {
    Require(port_.Write(Encode(side)), "writing to the port");
    return TakeReceived();
}

std::vector<SentSide> SheetStream::End() {
    Require(port_.Write(kExit) && port_.EndDocument(), "ending the job at the port");
    std::vector<SentSide> sides = TakeReceived();
    // The closing sequence holds no newline, so DecodeWhole leaves it alone. Anything else still
    // here is a side that never became whole, or stray output.
    Require(port_.printer.state.Get().received == kExit, "receiving the job");
    return sides;
}

// The language monitor may hold back what it was given, the start of the job included.
std::vector<SentSide> SheetStream::TakeReceived() {
    return port_.printer.state.Change([this](PortPrinter::State& state) {
        // The start ends in a newline, so decoding before it is removed would take it for a side's
        // line and fail.
        if (!hasStarted_ && state.received.size() >= kJobStart.size()) {
            Require(state.received.starts_with(kJobStart), "receiving the job");
            state.received.erase(0, kJobStart.size());
            hasStarted_ = true;
        }
        return hasStarted_ ? DecodeWhole(state.received) : std::vector<SentSide>{};
    });
}

std::vector<SentSide> SendThroughPort(const InstalledPrinter& printer, const std::vector<SentSide>& sides) {
    SheetStream stream(printer);
    std::vector<SentSide> received;
    for (const SentSide& side : sides)
        std::ranges::move(stream.Send(side), std::back_inserter(received));
    std::ranges::move(stream.End(), std::back_inserter(received));
    return received;
}

}  // namespace standin
