/*
 * Passes the printed sides through a sheet stream and writes what comes back as numbered pictures,
 * with their descriptions in a list file. Files are numbered by the sides received, not by those
 * sent, since one Send can answer with any number of them. Earlier output is removed first, and
 * what was written is removed again when anything fails.
 */
#include "standin/host/print_output.h"

#include "common/text.h"
#include "standin/host/command_line.h"
#include "standin/port/sheet_stream.h"
#include "standin/spooler/side_picture.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr int kPictureResolution = 100;
constexpr wchar_t kListFile[] = L"job.txt";

// Side 7 becomes side-007.png; from 1000 on the number simply grows wider.
standin::Path SideFile(const standin::Path& folder, size_t side) {
    return folder / Format(L"side-%03u.png", static_cast<unsigned>(side));
}

void RemoveOutput(const standin::Path& folder) {
    std::error_code ignored;
    fs::remove(folder / kListFile, ignored);
    size_t side = 1;
    // Stops at the first number that is not there, so it counts on the unbroken numbering from 1
    // that WritePrintOutput gives.
    while (fs::remove(SideFile(folder, side), ignored))
        ++side;
}

}  // namespace

void WritePrintOutput(const standin::InstalledPrinter& printer, const std::wstring& given,
                      const std::vector<standin::PrintedSide>& played) {
    const standin::Path folder = MadeFolder(given);
    RemoveOutput(folder);
    size_t written = 0;
    std::string list;
    const auto writeFile = [&](const standin::Path& file, const auto& content) {
        try {
            standin::WriteWholeFile(file, content);
        } catch (const std::runtime_error&) {
            Fail(L"the output cannot be written into " + given);
        }
    };
    const auto write = [&](const std::vector<standin::SentSide>& received) {
        for (const standin::SentSide& side : received) {
            writeFile(SideFile(folder, ++written), side.picture);
            list += side.description + '\n';
        }
    };
    try {
        // A side at a time: a long job's pictures do not fit in memory together.
        standin::SheetStream stream(printer);
        for (size_t number = 1; number <= played.size(); ++number) {
            const standin::PrintedSide& side = played[number - 1];
            Print(Format(L"side %u: %hs\n", static_cast<unsigned>(number), side.Describe().c_str()));
            write(stream.Send({side.Describe(), DrawSide(side, kPictureResolution).Png()}));
        }
        // End hands over the sides that the stream still held back, so it has to come before the
        // list is written.
        write(stream.End());
        writeFile(folder / kListFile, list);
    } catch (...) {
        // Leaves a folder that this run made empty again, so that its owner can remove it.
        RemoveOutput(folder);
        throw;
    }
}

}  // namespace host
