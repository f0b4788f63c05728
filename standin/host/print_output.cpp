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

standin::Path SideFile(const standin::Path& folder, size_t side) {
    return folder / Format(L"side-%03u.png", static_cast<unsigned>(side));
}

void RemoveOutput(const standin::Path& folder) {
    std::error_code ignored;
    fs::remove(folder / kListFile, ignored);
    size_t side = 1;
    while (fs::remove(SideFile(folder, side), ignored))
        ++side;
}

}  // namespace

void WritePrintOutput(const standin::InstalledPrinter& printer, const std::wstring& given,
                      const std::vector<standin::PrintedSide>& played) {
    std::vector<standin::SentSide> sides;
    for (const standin::PrintedSide& side : played) {
        Print(Format(L"side %u: %hs\n", static_cast<unsigned>(sides.size() + 1), side.Describe().c_str()));
        sides.push_back({side.Describe(), DrawSide(side, kPictureResolution).Png()});
    }
    sides = SendThroughPort(printer, sides);

    const standin::Path folder = MadeFolder(given);
    RemoveOutput(folder);
    try {
        std::string list;
        for (size_t number = 1; number <= sides.size(); ++number) {
            standin::WriteWholeFile(SideFile(folder, number), sides[number - 1].picture);
            list += sides[number - 1].description + '\n';
        }
        standin::WriteWholeFile(folder / kListFile, list);
    } catch (const std::runtime_error&) {
        RemoveOutput(folder);
        Fail(L"the output cannot be written into " + given);
    } catch (...) {
        RemoveOutput(folder);
        throw;
    }
}

}  // namespace host
