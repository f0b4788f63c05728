#include <algorithm>

#include "standin/port/monitored_port.h"
#include "standin/sample/printer_sheets.h"
#include "standin/strain/resources_in_use.h"
#include "standin/user/user.h"
#include "tests/printproc/job_builder.h"
#include "tests/support/test.h"

using namespace standin;

namespace {

// Where x86 is emulated (the sandbox says so), it would take minutes for what a fifth of the rounds shows
// as well; but no fewer than ten, for a leak to stand above the block or so that the system's caches vary by.
int Rounds(int count) {
    constexpr int kFewest = 10;
    static const bool isEmulated = GetEnvironmentVariableW(L"ORVO_EMULATED", nullptr, 0) != 0;
    return isEmulated ? std::max(count / 5, kFewest) : count;
}

}  // namespace

TEST_CASE("jobs through the processor leave nothing behind") {
    const InstalledPrinter printer;
    const UniqueModule processor = printer.LoadModule(L"printproc.dll");
    const Job job = Job(3).Booklet();
    CHECK(FindLeaks(Rounds(500), [&] { job.Print(printer); }) == "");
}

TEST_CASE("jobs through the monitor leave nothing behind") {
    const InstalledPrinter printer;
    LanguageMonitor monitor(printer);
    const auto sendJob = [&] {
        MonitoredPort port(monitor, L"USB001");
        Require(port.StartDocument(1) && port.Write("job") && port.EndDocument(), "printing");
        monitor.router.record.Change([](Router::Record& record) { record = {}; });
    };
    CHECK(FindLeaks(Rounds(500), sendJob) == "");
}

namespace {

// A case for each page of the preferences, which each round opens and turns to, so that a page that keeps
// something at each visit shows in every round of its case.
const std::vector<std::string> kSheetPages = {"Document Options", "Printing Shortcuts", "Features", "Color",
                                              "Advanced"};

void CheckSheetPage() {
    const SamplePrinter printer;
    const Devmode devmode = printer.DefaultDevmode();
    const std::wstring page = Widen(kSheetPages.at(CurrentSlice()));
    size_t pages = 0;
    const auto visitPage = [&](Window sheet) {
        pages = sheet.PageTitles().size();
        sheet.GoTo(page);
    };
    CHECK(FindLeaks(Rounds(25), [&] { WhileOpen([&] { ShowPreferences(printer, devmode); }, visitPage); }) == "");
    // A page that the table lacks would go unvisited.
    CHECK(pages == kSheetPages.size());
}

const bool kRegistered = RegisterSlices("opening the sheets leaves nothing behind", kSheetPages, CheckSheetPage);

}  // namespace

TEST_CASE("loading and unloading the modules leaves nothing behind") {
    const InstalledPrinter printer;
    // Wine's own libraries are not made to come and go.
    for (const wchar_t* library :
         {L"comctl32", L"comdlg32", L"shell32", L"setupapi", L"msimg32", L"spoolss", L"version"})
        LoadLibraryW(library);
    for (const std::wstring name :
         {L"orvoplug", L"orvoview", L"orvores", L"printproc", L"jobdialogs", L"pagepreview", L"pclmon"}) {
        CAPTURE(name);
        CHECK(FindLeaks(Rounds(100), [&] { printer.LoadModule(name + L".dll"); }) == "");
    }
}
