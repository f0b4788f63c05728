#include "standin/port/monitored_port.h"
#include "standin/sample/printer_sheets.h"
#include "standin/strain/resources_in_use.h"
#include "standin/user/user.h"
#include "tests/printproc/job_builder.h"
#include "tests/support/test.h"

using namespace standin;

namespace {

// Where x86 is emulated (the sandbox says so), it would take minutes for what a fifth of the rounds shows
// as well.
int Rounds(int count) {
    static const bool isEmulated = GetEnvironmentVariableW(L"ORVO_EMULATED", nullptr, 0) != 0;
    return isEmulated ? count / 5 : count;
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

TEST_CASE("opening the sheets leaves nothing behind") {
    const SamplePrinter printer;
    const Devmode devmode = printer.DefaultDevmode();
    size_t visits = 0;
    const auto visitPages = [&](Window sheet) {
        const auto titles = sheet.PageTitles();
        sheet.GoTo(titles[visits++ % titles.size()]);
    };
    CHECK(FindLeaks(Rounds(100), [&] { WhileOpen([&] { ShowPreferences(printer, devmode); }, visitPages); }) == "");
}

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
