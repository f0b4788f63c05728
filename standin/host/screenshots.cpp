#include "standin/host/screenshots.h"

#include <sqlite3.h>

#include "common/text.h"
#include "standin/host/command_line.h"
#include "standin/sample/printer_sheets.h"
#include "standin/user/user.h"

namespace host {
namespace {

using standin::Path;
using standin::WhileOpen;
using standin::Window;

// The sample printer's pages by their place in the sheet, and their controls.
constexpr size_t kFeaturesPage = 2;
constexpr size_t kAdvancedPage = 4;
constexpr int kResolutionButton = 1023;
constexpr int kPagesPerSheet = 1030;
constexpr int kPosterSize = 1412;
constexpr int kTilesButton = 1520;

// Runs a statement on an installed database, and answers the first column of its rows.
std::vector<std::string> Execute(const wchar_t* file, const std::string& sql) {
    std::vector<std::string> rows;
    const auto collect = [](void* list, int, char** columns, char**) {
        static_cast<std::vector<std::string>*>(list)->push_back(columns[0]);
        return 0;
    };
    sqlite3* database = nullptr;
    const ScopeExit close([&] { sqlite3_close(database); });
    standin::Require(sqlite3_open16(standin::InstalledPrinter::DriverFile(file).c_str(), &database) == SQLITE_OK &&
                         sqlite3_exec(database, sql.c_str(), collect, &rows, nullptr) == SQLITE_OK,
                     sql);
    return rows;
}

void Save(Window window, const Path& folder, std::wstring name) {
    std::ranges::transform(name, name.begin(),
                           [](wchar_t letter) { return iswalnum(letter) ? towlower(letter) : L'-'; });
    window.Screenshot().SavePng(folder / (name + L".png"));
    Print(name + L".png\n");
}

void SavePages(Window sheet, const Path& folder) {
    for (const std::wstring& title : sheet.PageTitles()) {
        sheet.GoTo(title);
        Save(sheet, folder, L"page " + title);
    }
}

void SaveDialog(const std::function<void()>& open, const Path& folder, const std::wstring& name) {
    WhileOpen(open, [&](Window dialog) { Save(dialog, folder, L"dialog " + name); });
}

Window GoTo(Window sheet, size_t page) {
    return sheet.GoTo(sheet.PageTitles().at(page));
}

// The dialogs whose content depends on the settings: the tiles of each poster, and a conflict with one.
void SavePosterDialogs(Window sheet, const Path& folder) {
    const Window advanced = GoTo(sheet, kAdvancedPage);
    const auto sizes = advanced[kPosterSize].Items();
    for (size_t side = 2; side <= sizes.size(); ++side) {
        advanced[kPosterSize].Choose(sizes[side - 1]);
        SaveDialog([&] { advanced[kTilesButton].Click(); }, folder, L"poster tiles " + std::to_wstring(side));
    }
    const Window pagesPerSheet = GoTo(sheet, kFeaturesPage)[kPagesPerSheet];
    SaveDialog([&] { pagesPerSheet.Choose(pagesPerSheet.Items().back()); }, folder, L"feature unavailable");
}

// Some dialogs come up only in rare cases. The installed rules are changed so that one button opens any.
void LetResolutionButtonOpen(const std::string& window) {
    Execute(L"constraints.db",
            "UPDATE CONSTRAINT_ACTION_INFO SET ActionData1 = " + window + " WHERE ActionType = 4 AND FeatureID = 6108");
}

}  // namespace

void PhotographPreferences(const standin::SamplePrinter& printer, const standin::Devmode& devmode, const Path& folder) {
    WhileOpen([&] { ShowPreferences(printer, devmode); }, [&](Window sheet) { SavePages(sheet, folder); });

    // Whatever the user chose may be in conflict with a poster.
    const auto showDefaults = [&] { ShowPreferences(printer, printer.DefaultDevmode()); };
    WhileOpen(showDefaults, [&](Window sheet) { SavePosterDialogs(sheet, folder); });

    const char* others =
        "SELECT WindowID || ' ' || WindowName FROM UI_WINDOWS_INFO "
        "WHERE ContainerID = 1 AND WindowID NOT IN (204, 206, 208, 210, 216)";
    for (const std::string& row : Execute(L"capabilities.db", others)) {
        const size_t blank = row.find(' ');
        LetResolutionButtonOpen(row.substr(0, blank));
        WhileOpen(showDefaults, [&](Window sheet) {
            const Window button = GoTo(sheet, kFeaturesPage)[kResolutionButton];
            SaveDialog([&] { button.Click(); }, folder, Widen(row.substr(blank + 1)));
        });
    }
}

void PhotographProperties(const standin::SamplePrinter& printer, const Path& folder) {
    WhileOpen([&] { ShowProperties(printer); }, [&](Window sheet) { SavePages(sheet, folder); });
}

}  // namespace host
