/*
 * Makes system calls fail during printing and checks that the result is either right or reported
 * as a failure. One case plays spooled jobs through the print processor and compares them with an
 * undisturbed print; the other sends bytes through the language monitor. In both, the faults are
 * registered inside the ForEachFault body, after the job or port has been set up.
 */
#include "platform/emf_spool.h"
#include "standin/port/monitored_port.h"
#include "standin/strain/fault.h"
#include "tests/printproc/job_builder.h"
#include "tests/support/test.h"

// Expects a Fault named fault where it is used.
#define FAULTY_ROUTER(Function, failure) STANDIN_FAULTY_IN("spoolss.dll", fault, Function, failure)

using namespace standin;

namespace {

// Each entry pairs a call with the value by which it reports failure: a null handle, FALSE, or 0
// for a count or job number.
void AddPlaybackCalls(Fault& fault) {
    fault.Add({
        STANDIN_FAULTY(fault, GdiGetSpoolFileHandle, nullptr),
        STANDIN_FAULTY(fault, GdiGetDC, nullptr),
        STANDIN_FAULTY(fault, GdiStartDocEMF, FALSE),
        STANDIN_FAULTY(fault, GdiGetPageCount, 0),
        STANDIN_FAULTY(fault, GdiGetPageHandle, nullptr),
        STANDIN_FAULTY(fault, GdiGetDevmodeForPage, FALSE),
        STANDIN_FAULTY(fault, GdiResetDCEMF, FALSE),
        STANDIN_FAULTY(fault, GdiStartPageEMF, FALSE),
        STANDIN_FAULTY(fault, GdiPlayPageEMF, FALSE),
        STANDIN_FAULTY(fault, GdiEndPageEMF, FALSE),
        STANDIN_FAULTY(fault, GdiEndDocEMF, FALSE),
        STANDIN_FAULTY(fault, GetJobAttributes, FALSE),
        FAULTY_ROUTER(OpenPrinterW, FALSE),
        FAULTY_ROUTER(GetPrinterW, FALSE),
        FAULTY_ROUTER(GetPrinterDriverW, FALSE),
        FAULTY_ROUTER(StartDocPrinterW, 0),
        FAULTY_ROUTER(ReadPrinter, FALSE),
        FAULTY_ROUTER(WritePrinter, FALSE),
        FAULTY_ROUTER(EndDocPrinter, FALSE),
    });
}

// All that the user would see of the job.
Lines Outcome(const SpooledJob& job) {
    // The raw bytes come first, then a line for each side with its copies, so a side printed twice
    // ends in " x2".
    Lines lines = {std::string(job.written.begin(), job.written.end())};
    for (const PrintedSide& side : job.render.sides)
        lines.push_back(side.Describe() + " x" + std::to_string(side.devmode->get()->dmCopies));
    return lines;
}

}  // namespace

TEST_CASE("whichever call of the spooler fails a job is printed right, once where the printer is unread, or failed") {
    const InstalledPrinter printer;
    const auto makeRaw = [](PrintJob& job) {
        job.datatype = L"RAW [FF auto]";
        job.data = {'r', 'a', 'w'};
        job.parameters = L"COPIES=2;";
    };
    const Job jobs[] = {Job(3).Duplex().Collated(3, 2), Job(3).Booklet().Covers(), Job(3).Manual().Nup(2),
                        Job(0).Edit(makeRaw)};
    for (const Job& job : jobs) {
        // Printed with no fault registered, as the measure for the runs below.
        const Lines expected = Outcome(*job.Print(printer));
        // Copies that the job's parameters ask for need the printer's record: without it one is printed.
        const Lines once = Outcome(*Job(job).Edit([](PrintJob& edited) { edited.parameters.clear(); }).Print(printer));
        const int faults = ForEachFault([&](Fault& fault) {
            // Spooled before the faults are added, so that they strike the playback and not the
            // making of the job.
            const Spooled spooled = job.Spool(printer);
            AddPlaybackCalls(fault);
            const bool printed = spooled->Print();
            const std::string struck = fault.Struck();
            CAPTURE(struck);
            // A reported failure is acceptable whatever was printed by then, so the expected lines
            // stand in and the next check passes.
            const Lines outcome = printed ? Outcome(*spooled) : expected;
            const bool isPrinterUnread = struck == "GetPrinterW" || struck == "OpenPrinterW";
            CHECK((outcome == expected || (isPrinterUnread && outcome == once)));
            // A failed print needs a fault to blame; with none struck it is an error of its own.
            CHECK((printed || !struck.empty()));
        });
        // Without this, a loop in which no fault ever struck would pass.
        CHECK(faults > 0);
    }
}

TEST_CASE("whichever call under the monitor fails the job's bytes arrive or its failure is reported") {
    const InstalledPrinter printer;
    LanguageMonitor monitor(printer);
    const std::string data(10'000, 'x');
    const int faults = ForEachFault([&](Fault& fault) {
        MonitoredPort port(monitor, L"USB001");
        port.printer.SetScript([&](ByteView offered) {
            // A failing write takes 0 bytes and is reported as unsuccessful; otherwise everything
            // offered is taken.
            const size_t taken = fault.Failing("WritePort", size_t{0})([&] { return offered.size(); });
            return PortPrinter::WriteOutcome{taken > 0, taken};
        });
        fault.AddRegistryAndPrinterCalls();
        fault.Add({FAULTY_ROUTER(GetJobW, FALSE), FAULTY_ROUTER(EnumJobsW, FALSE), FAULTY_ROUTER(SetJobW, FALSE),
                   FAULTY_ROUTER(SetPortW, FALSE)});
        // Stops at the first step that fails, so EndDocument is not called after a failed write.
        const bool printed = port.StartDocument(1) && port.Write(data, 3000) && port.EndDocument();
        CAPTURE(fault.Struck());
        // Nothing in between is accepted: success means all 10,000 bytes, and a reported failure
        // means that the printer's record holds none.
        CHECK((port.printer.state.Get().received == (printed ? data : "")));
        // Holds after a failure too, so a broken job may not leave the printer inside a document.
        CHECK_FALSE(port.printer.state.Get().isInDocument);
    });
    CHECK(faults > 10);
}
