// Half of a test that takes both architectures; see handover.sh.
//
// usage: handover write|print FILE

#include <cstdio>

#include "standin/sample/sample_printer.h"
#include "standin/spooler/spooled_job.h"

using namespace standin;

// Writing saves the DEVMODE of a booklet to the file. Any other first argument reads it back,
// prints four pages with it and lists the sides in brackets on standard output.
int wmain(int, wchar_t** arguments) {
    constexpr OptionId kLeftEdge = 2;
    const SamplePrinter printer;
    PrintJob job = {printer.DefaultDevmode()};
    // The wstring makes this a comparison of text rather than of pointers.
    if (arguments[1] == std::wstring(L"write")) {
        SettingsSession settings(printer.Handle(), job.devmode);
        settings.Set(Feature::BookletPrintingChoice, kLeftEdge);
        const Devmode chosen = settings.Save();
        WriteWholeFile(arguments[2], ViewBytes(chosen.get(), chosen.Size()));
        return 0;
    }

    const Bytes written = ReadWholeFile(arguments[2]);
    // The bytes are copied over this build's own DEVMODE, so a different size has to stop the run
    // before the copy.
    Require(written.size() == job.devmode.Size(), "comparing the DEVMODE's size");
    std::memcpy(job.devmode.get(), written.data(), written.size());
    for (int page = 0; page < 4; ++page)
        job.AddPage();
    SpooledJob spooled(printer, job);
    Require(spooled.Print(), "printing");
    for (const PrintedSide& side : spooled.render.sides)
        std::printf("[%s]", side.Describe().c_str());
    return 0;
}
