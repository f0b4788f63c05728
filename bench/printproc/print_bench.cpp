#include "bench/support/bench.h"
#include "platform/emf_spool.h"
#include "tests/printproc/job_builder.h"

namespace {

using namespace standin;

// The driver, installed, with the print processor loaded as it is between two jobs.
struct Spooler {
    double Seconds(const Job& job) const {
        const Spooled spooled = job.Spool(printer);
        return SecondsOf([&] { Require(spooled->Print(), "printing"); });
    }

    InstalledPrinter printer;
    PrintProcessor processor;
};

// The least that playing a page can take: the spooler's calls that fetch the page and its DEVMODE, reset
// the DC with it, and start, play and end its side, and one copy into the page's block of a block that
// was packed before. Every page must be fetched and played, and every page's block needs the processor's
// mark; when the block equals the one before, a copy of what was packed for that one is the cheapest mark.
double SecondsToPlayBare(const Spooler& spooler, const Job& job) {
    const Spooled spooled = job.Spool(spooler.printer);
    std::wstring printerName = spooler.printer.Name();
    std::wstring streamName = spooled->StreamName();
    const PrivateDevmode packed = *FindPrivateDevmode(spooled->job.devmode.get());
    return SecondsOf([&] {
        const HANDLE spool = GdiGetSpoolFileHandle(printerName.data(), spooled->job.devmode.get(), streamName.data());
        DOCINFOW document = {};
        document.cbSize = sizeof document;
        Require(spool && GdiGetDC(spool) && GdiStartDocEMF(spool, &document), "starting the document");
        for (DWORD page = 1;; ++page) {
            const HANDLE spooledPage = GdiGetPageHandle(spool, page, nullptr);
            DEVMODEW* devmode = nullptr;
            if (!spooledPage || !GdiGetDevmodeForPage(spool, page, &devmode, nullptr))
                break;
            std::memcpy(FindPrivateDevmode(devmode), &packed, sizeof packed);
            RECT destination = {0, 0, devmode->dmPrintQuality * 8, devmode->dmPrintQuality * 10};
            Require(GdiResetDCEMF(spool, devmode) && GdiStartPageEMF(spool) &&
                        GdiPlayPageEMF(spool, spooledPage, &destination, nullptr, nullptr) && GdiEndPageEMF(spool, 0),
                    "playing a page");
        }
        Require(GdiEndDocEMF(spool) && GdiDeleteSpoolFileHandle(spool), "ending the document");
    });
}

// A page costs the same in a job of ten times as many, in any mode: the marginal cost per page at two sizes.
// A long job's DEVMODEs outgrow the processor's caches, which makes every page dearer, the floor's too
// (see SecondsToPlayBare), so the page's growth is taken against the floor's between the same sizes.
double MeasurePageScale() {
    constexpr int kFewPages = 1000;
    constexpr int kManyPages = 10 * kFewPages;
    constexpr int kRounds = 5;
    constexpr int kFewRuns = 3;
    const std::function<Job(DWORD)> kModes[] = {
        [](DWORD pages) { return Job(pages); },
        [](DWORD pages) { return Job(pages).Booklet(); },
        [](DWORD pages) { return Job(pages).Nup(16, 1); },
        [](DWORD pages) { return Job(pages).Manual().Reverse(); },
    };
    const Spooler spooler;
    const auto bare = [&](int pages) { return SecondsToPlayBare(spooler, Job(pages)); };
    double worst = 0;
    for (const auto& mode : kModes) {
        const auto seconds = [&](int pages) { return spooler.Seconds(mode(pages)); };
        const auto marginal = MarginalSecondsPerItem({{seconds, kManyPages, 2 * kManyPages},
                                                      {seconds, kFewPages, 2 * kFewPages, kFewRuns},
                                                      {bare, kManyPages, 2 * kManyPages},
                                                      {bare, kFewPages, 2 * kFewPages, kFewRuns}},
                                                     kRounds);
        worst = std::max(worst, (marginal[0] / marginal[1]) / (marginal[2] / marginal[3]));
    }
    return worst;
}

// The marginal cost of a page against that of the floor, for a job whose pages' settings have
// many features.
double MeasurePageCost() {
    constexpr int kFewPages = 200;
    constexpr int kManyPages = 1000;
    constexpr int kRounds = 9;
    constexpr LONG kFeatureCount = 200;
    const Spooler spooler;
    const Devmode devmode = MakeDevmode([](TestSettings& keys) {
        for (LONG feature = 0; feature < kFeatureCount; ++feature)
            keys.Set(DwordKey{Keys::FirstFeatureValue.index + feature}, feature % 7);
    });
    const auto printed = [&](int pages) { return spooler.Seconds(Job(pages, devmode)); };
    const auto bare = [&](int pages) { return SecondsToPlayBare(spooler, Job(pages, devmode)); };
    const auto marginal =
        MarginalSecondsPerItem({{printed, kFewPages, kManyPages}, {bare, kFewPages, kManyPages}}, kRounds);
    return marginal[0] / marginal[1];
}

// The router's calls, bound as the print processor has them.
template <typename Function>
Function* RouterCall(const char* name) {
    return FindExport<Function>(GetModuleHandleW(L"spoolss.dll"), name);
}

double MeasureRawCopy() {
    constexpr size_t kJobSize = 100 << 20;
    constexpr DWORD kBlockSize = 65536;
    const Spooler spooler;
    const Spooled spooled = Job(0).Edit([](PrintJob& job) { job.datatype = L"RAW"; }).Spool(spooler.printer);
    spooled->job.data.assign(kJobSize, 'x');

    const auto throughProcessor = [&] {
        spooled->written.clear();
        Require(spooled->Print() && spooled->written.size() == kJobSize, "printing");
    };
    const auto bareLoop = [&] {
        const auto read = RouterCall<decltype(ReadPrinter)>("ReadPrinter");
        const auto write = RouterCall<decltype(WritePrinter)>("WritePrinter");
        std::wstring name = spooled->StreamName();
        HANDLE stream = nullptr;
        Bytes block(kBlockSize);
        spooled->written.clear();
        RouterCall<decltype(OpenPrinterW)>("OpenPrinterW")(name.data(), &stream, nullptr);
        for (DWORD size = 0; read(stream, block.data(), kBlockSize, &size) && size > 0;)
            write(nullptr, block.data(), size, &size);
        RouterCall<decltype(ClosePrinter)>("ClosePrinter")(stream);
        Require(spooled->written.size() == kJobSize, "copying");
    };
    return MedianRatio(throughProcessor, bareLoop);
}

const Benchmark pageScale("page-scale", 1.2, MeasurePageScale);
const Benchmark pageCost("page-cost", 5, MeasurePageCost);
const Benchmark rawCopy("raw-copy", 1.25, MeasureRawCopy);

}  // namespace
