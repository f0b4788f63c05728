// Saves and deletes of the installed driver's sheets that never end: their program killed between two
// writes, or their undo failing too. The next sheet finds the pool as it was before the command or after it.

#include "standin/sample/printer_sheets.h"
#include "standin/sample/settings_session.h"
#include "standin/system/pretend.h"
#include "standin/user/user.h"
#include "tests/shortcuts/other_program.h"
#include "tests/shortcuts/printer_pool.h"
#include "tests/support/test.h"
#include "uiplugin/shortcuts/shortcut_ids.h"

using namespace standin;

namespace {

constexpr int kList = 1056, kSaveAs = 1104, kDelete = 1105, kOrientation = 1334;
constexpr int kName = 1341, kNameOk = 1343;
constexpr DWORD kLongestWait = 120000;
constexpr UINT kKilled = 3;
constexpr wchar_t kPrinterVariable[] = L"UNFINISHED_PRINTER";
constexpr wchar_t kCommandVariable[] = L"UNFINISHED_COMMAND";
constexpr wchar_t kWritesVariable[] = L"UNFINISHED_WRITES";

constexpr OptionId kEveryday = 1, kPhoto = 5;
constexpr OptionId kMine = Shortcut::FirstOfUser, kKept = kMine + 1, kSame = kKept + 1;

enum class Command { SaveNew, SaveOver, Delete };
constexpr const char* kCommandNames[] = {"a save of a new shortcut", "a save over a shortcut", "a delete"};

// "Kept" is saved from "Mine", so that a save over "Mine" or its delete rewrites it too.
const ShortcutIndex kBefore = {{kMine, kPhoto, L"Mine"}, {kKept, kMine, L"Kept"}};

// As the rules leave the pool after each command, done from the factory defaults with one change.
ShortcutIndex After(Command command) {
    switch (command) {
    case Command::SaveNew: return {{kMine, kPhoto, L"Mine"}, {kKept, kMine, L"Kept"}, {kSame, kEveryday, L"Same"}};
    case Command::SaveOver: return {{kMine, kEveryday, L"Mine"}, {kKept, kPhoto, L"Kept"}};
    case Command::Delete: return {{kKept, kPhoto, L"Kept"}};
    }
    return {};
}

std::string Describe(const ShortcutIndex& index) {
    std::string text;
    for (const ShortcutIndexEntry& entry : index)
        text += "{" + std::to_string(entry.id) + " " + Narrow(entry.name, CP_UTF8) + " from " +
                std::to_string(entry.baseId) + "}";
    return text;
}

bool IsPoolValue(LPCWSTR key) {
    return key && std::wstring_view(key).ends_with(L"CustomShortcutPoolData");
}

// The page's part of each command, on a page that has changed nothing yet.
void Work(Window page, Command command) {
    if (command == Command::Delete) {
        page[kList].Choose(L"Mine");
        page[kDelete].Click();
        return;
    }
    page[kOrientation].Choose(L"Landscape");
    WhileOpen([&] { page[kSaveAs].Click(); },
              [&](Window dialog) {
                  dialog[kName].Type(command == Command::SaveNew ? L"Same" : L"Mine");
                  dialog[kNameOk].Click();
              });
}

void WorkSheet(const wchar_t* printerName, HANDLE printer, const std::function<void(Window page)>& script) {
    auto* const name = const_cast<wchar_t*>(printerName);
    Devmode devmode(DocumentPropertiesW(nullptr, printer, name, nullptr, nullptr, 0));
    REQUIRE(DocumentPropertiesW(nullptr, printer, name, devmode.get(), nullptr, DM_OUT_BUFFER) == IDOK);
    WhileOpen([&] { ShowPreferences(printerName, printer, devmode); },
              [&](Window sheet) {
                  script(sheet.GoTo(L"Printing Shortcuts"));
                  sheet[IDCANCEL].Click();
              });
}

// The program is killed just before the command's write `killedAt` of the pool, counted from 0. Answers
// whether the command ended before that.
bool RunKilled(const SamplePrinter& printer, Command command, int killedAt) {
    REQUIRE(SetEnvironmentVariableW(kPrinterVariable, printer.Name()));
    REQUIRE(SetEnvironmentVariableW(kCommandVariable, std::to_wstring(static_cast<int>(command)).c_str()));
    REQUIRE(SetEnvironmentVariableW(kWritesVariable, std::to_wstring(killedAt).c_str()));
    const UniqueHandle other = StartThisProgram(L"a sheet that is killed in a command*");
    REQUIRE(WaitForSingleObject(other.get(), kLongestWait) == WAIT_OBJECT_0);
    DWORD status = 1;
    REQUIRE(GetExitCodeProcess(other.get(), &status));
    REQUIRE((status == 0 || status == kKilled));
    return status == 0;
}

// The user's shortcuts among those names, in the order of the commands' names.
std::string Listed(const std::vector<std::wstring>& names) {
    std::string text = " listed";
    for (const wchar_t* name : {L"Mine", L"Kept", L"Same"}) {
        if (std::ranges::count(names, name) > 0)
            text += " " + Narrow(name, CP_UTF8);
    }
    return text;
}

// What a sheet that opens now lists, and the pool once it has closed.
std::string FoundByNextSheet(const SamplePrinter& printer) {
    std::vector<std::wstring> listed;
    WorkSheet(printer.Name(), printer.Handle(), [&](Window page) { listed = page[kList].Items(); });
    return DescribePrinterPool(printer.Name()) + Listed(listed);
}

std::string Found(const ShortcutIndex& index) {
    std::vector<std::wstring> names;
    for (const ShortcutIndexEntry& entry : index)
        names.push_back(entry.name);
    return Describe(index) + Listed(names);
}

const std::vector<std::string> kCommandSlices(std::begin(kCommandNames), std::end(kCommandNames));

void CheckKilledCommand() {
    const auto command = static_cast<Command>(CurrentSlice());
    const SamplePrinter printer;
    const std::string before = Found(kBefore), after = Found(After(command));
    int killedAt = 0;
    for (bool hasEnded = false; !hasEnded; ++killedAt) {
        CAPTURE(killedAt);
        StartPrinterPool(printer, kBefore);
        hasEnded = RunKilled(printer, command, killedAt);
        const std::string found = FoundByNextSheet(printer);
        CAPTURE(found);
        if (hasEnded)
            CHECK(found == after);
        else
            CHECK((found == before || found == after));
    }
    // Every command writes the pool more than once.
    CHECK(killedAt > 2);
}

const bool kRegistered = RegisterSlices(
    "a sheet killed between two writes of a command leaves the next sheet the pool as before it or as after it",
    kCommandSlices, CheckKilledCommand);

}  // namespace

// The other side of the case above, in a process of its own.
TEST_CASE("a sheet that is killed in a command" * doctest::skip()) {
    CompleteSpooler();
    const MessageBoxes agree;
    wchar_t printerName[MAX_PATH], command[16], writes[16];
    REQUIRE(GetEnvironmentVariableW(kPrinterVariable, printerName, MAX_PATH) > 0);
    REQUIRE(GetEnvironmentVariableW(kCommandVariable, command, 16) > 0);
    REQUIRE(GetEnvironmentVariableW(kWritesVariable, writes, 16) > 0);
    HANDLE opened = nullptr;
    REQUIRE(OpenPrinterW(printerName, &opened, nullptr));
    const UniqueHandle printer(opened);
    WorkSheet(printerName, printer.get(), [&](Window page) {
        int writesLeft = std::stoi(writes);
        const auto killAtLast = [&] {
            if (writesLeft-- == 0)
                TerminateProcess(GetCurrentProcess(), kKilled);
        };
        const Overrides killing = {
            STANDIN_OVERRIDE(SetPrinterDataExW,
                             [&](auto next, HANDLE handle, LPCWSTR key, auto... rest) {
                                 if (IsPoolValue(key))
                                     killAtLast();
                                 return next(handle, key, rest...);
                             }),
            STANDIN_OVERRIDE(DeletePrinterDataExW, [&](auto next, HANDLE handle, LPCWSTR key, LPCWSTR name) {
                if (IsPoolValue(key))
                    killAtLast();
                return next(handle, key, name);
            })};
        Work(page, static_cast<Command>(std::stoi(command)));
    });
}

TEST_CASE("an overwrite whose undo fails too says so, and the next sheet finds the pool as before it") {
    const SamplePrinter printer;
    StartPrinterPool(printer, kBefore);
    MessageBoxes boxes;
    const ShortcutPool pool(printer.Name(), /*isPerUser*/ false);
    // The index's write fails, and then putting back "Kept", which was rebased before it.
    int indexWrites = 0, keptWrites = 0;
    const auto failing = STANDIN_OVERRIDE(
        SetPrinterDataExW, [&](auto next, HANDLE handle, LPCWSTR key, LPCWSTR name, auto... rest) -> DWORD {
            if (IsPoolValue(key) && name) {
                const std::wstring_view value(name);
                if ((value == kShortcutIndexName && ++indexWrites == 1) || (value == L"Kept" && ++keptWrites == 2))
                    return ERROR_DISK_FULL;
            }
            return next(handle, key, name, rest...);
        });
    WorkSheet(printer.Name(), printer.Handle(), [&](Window page) {
        Work(page, Command::SaveOver);
        CHECK(page[kList].Chosen() != L"Mine");
    });
    // Both failed.
    CHECK(keptWrites == 2);
    std::vector<std::wstring> told;
    for (const MessageBoxes::Shown& box : boxes.All()) {
        if ((box.style & MB_ICONMASK) == MB_ICONEXCLAMATION)
            told.push_back(box.text);
    }
    CHECK(told == std::vector<std::wstring>{L"The printing shortcuts could not be changed, and part of the change "
                                            L"could not be undone yet. It is undone the next time the printing "
                                            L"shortcuts are opened or changed."});
    // Partly changed, as it says: "Kept" is still saved from "Mine"'s base.
    CHECK(pool.ReadOwnRecord(L"Kept").value_or(ShortcutRecord()).baseId == kPhoto);
    CHECK(Describe(pool.ReadShortcutPool()) == Describe(kBefore));
    CHECK(FoundByNextSheet(printer) == Found(kBefore));
}
