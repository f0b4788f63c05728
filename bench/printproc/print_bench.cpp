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
// (see SecondsToPlayBare), so the page's growth is taken against the floor's between the same sizes, in the
// same round. Each mode's verdict is its median over the rounds; the worst mode's is the benchmark's.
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
    const auto grownBy = [](const std::function<double(int)>& seconds) {
        return GrowthOf({seconds, kManyPages, 2 * kManyPages}, {seconds, kFewPages, 2 * kFewPages, kFewRuns});
    };
    std::vector<std::vector<double>> ratios(std::size(kModes));
    for (int round = 0; round < kRounds; ++round) {
        const double floorGrowth = grownBy([&](int pages) { return SecondsToPlayBare(spooler, Job(pages)); });
        for (size_t mode = 0; mode < std::size(kModes); ++mode) {
            const double growth = grownBy([&](int pages) { return spooler.Seconds(kModes[mode](pages)); });
            ratios[mode].push_back(growth / floorGrowth);
        }
    }
    double worst = 0;
    for (const std::vector<double>& ofMode : ratios)
        worst = std::max(worst, MedianOf(ofMode));
    return worst;
}

// Jobs of these two sizes give a page's marginal cost.
constexpr int kShortJob = 200;
constexpr int kLongJob = 1000;

// The median over that many rounds of a page's marginal cost in `printed` over that in `floor`, each size
// timed by the least of `runs` runs on both sides alike.
double PageCostRatio(const std::function<double(int pages)>& printed, const std::function<double(int pages)>& floor,
                     int rounds, int runs = 1) {
    return MedianMarginalRatio({{printed, kShortJob, kLongJob, runs}, {floor, kShortJob, kLongJob, runs}}, rounds,
                               [](const std::vector<double>& marginal) { return marginal[0] / marginal[1]; });
}

// The marginal cost of a page against that of the floor, for a job whose pages' settings have
// many features.
double MeasurePageCost() {
    constexpr int kRounds = 9;
    constexpr LONG kFeatureCount = 200;
    const Spooler spooler;
    const Devmode devmode = MakeDevmode([](TestSettings& keys) {
        for (LONG feature = 0; feature < kFeatureCount; ++feature)
            keys.Set(DwordKey{Keys::FirstFeatureValue.index + feature}, feature % 7);
    });
    const auto printed = [&](int pages) { return spooler.Seconds(Job(pages, devmode)); };
    const auto bare = [&](int pages) { return SecondsToPlayBare(spooler, Job(pages, devmode)); };
    return PageCostRatio(printed, bare, kRounds);
}

// What the print processor asked of the spooler while it played a job: its DC resets, with the DEVMODEs
// that it gave them, and its sides and the pages that it played on them, in order; and each page's block
// as the processor left it.
struct Playback {
    struct Step {
        enum Kind { Reset, StartSide, Play, EndSide } kind;
        DWORD page = 0;
        RECT destination = {};
        std::shared_ptr<Devmode> devmode = nullptr;
    };

    std::vector<Step> steps;
    std::vector<PrivateDevmode> blocks;
};

Playback RecordPlayback(const Spooler& spooler, const Job& job) {
    Playback playback;
    const Spooled spooled = job.Spool(spooler.printer);
    std::map<HANDLE, DWORD> pageNumbers;
    const Overrides recording = {
        STANDIN_OVERRIDE(GdiGetPageHandle,
                         [&](auto next, HANDLE spool, DWORD page, DWORD* type) {
                             const HANDLE handle = next(spool, page, type);
                             pageNumbers[handle] = page;
                             return handle;
                         }),
        STANDIN_OVERRIDE(GdiResetDCEMF,
                         [&](auto next, HANDLE spool, DEVMODEW* devmode) {
                             playback.steps.push_back(
                                 {.kind = Playback::Step::Reset, .devmode = std::make_shared<Devmode>(*devmode)});
                             return next(spool, devmode);
                         }),
        STANDIN_OVERRIDE(GdiStartPageEMF,
                         [&](auto next, HANDLE spool) {
                             playback.steps.push_back({.kind = Playback::Step::StartSide});
                             return next(spool);
                         }),
        STANDIN_OVERRIDE(GdiPlayPageEMF,
                         [&](auto next, HANDLE spool, HANDLE page, RECT* destination, RECT* border, RECT* clip) {
                             playback.steps.push_back({.kind = Playback::Step::Play,
                                                       .page = pageNumbers.at(page),
                                                       .destination = *destination});
                             return next(spool, page, destination, border, clip);
                         }),
        STANDIN_OVERRIDE(GdiEndPageEMF,
                         [&](auto next, HANDLE spool, DWORD optimization) {
                             playback.steps.push_back({.kind = Playback::Step::EndSide});
                             return next(spool, optimization);
                         }),
    };
    Require(spooled->Print(), "printing");
    for (const SpooledPage& page : spooled->job.pages)
        playback.blocks.push_back(*FindPrivateDevmode(page.devmode->get()));
    return playback;
}

// The least that playing a recorded job can take: the same spooler calls, with the same DC resets and
// DEVMODEs, and one copy of each page's block, as the processor left it, into the page's DEVMODE when the
// page is first fetched. Every page must be fetched, marked and played, and every reset made, for the same
// sides; nothing can decide and do that with less.
double SecondsToReplay(const Spooler& spooler, const Job& job, const Playback& playback) {
    const Spooled spooled = job.Spool(spooler.printer);
    std::wstring printerName = spooler.printer.Name();
    std::wstring streamName = spooled->StreamName();
    std::vector<char> isMarked(playback.blocks.size(), false);
    return SecondsOf([&] {
        const HANDLE spool = GdiGetSpoolFileHandle(printerName.data(), spooled->job.devmode.get(), streamName.data());
        DOCINFOW document = {};
        document.cbSize = sizeof document;
        Require(spool && GdiGetDC(spool) && GdiStartDocEMF(spool, &document), "starting the document");
        for (const Playback::Step& step : playback.steps) {
            bool played = true;
            switch (step.kind) {
            case Playback::Step::Reset: played = GdiResetDCEMF(spool, step.devmode->get()); break;
            case Playback::Step::StartSide: played = GdiStartPageEMF(spool); break;
            case Playback::Step::EndSide: played = GdiEndPageEMF(spool, 0); break;
            case Playback::Step::Play: {
                const HANDLE page = GdiGetPageHandle(spool, step.page, nullptr);
                DEVMODEW* devmode = nullptr;
                played = page && GdiGetDevmodeForPage(spool, step.page, &devmode, nullptr);
                if (played && !std::exchange(isMarked[step.page - 1], char{true}))
                    std::memcpy(FindPrivateDevmode(devmode), &playback.blocks[step.page - 1], sizeof(PrivateDevmode));
                RECT destination = step.destination;
                played = played && GdiPlayPageEMF(spool, page, &destination, nullptr, nullptr);
                break;
            }
            }
            Require(played, "replaying the job");
        }
        Require(GdiEndDocEMF(spool) && GdiDeleteSpoolFileHandle(spool), "ending the document");
    });
}

// The marginal cost of a page of a booklet, printed two-sided by the device, against replaying what the
// processor asked of the spooler for it (see SecondsToReplay); the worse of the two bindings.
double MeasureBookletCost() {
    constexpr int kRounds = 7;
    // A page takes microseconds: each size is timed by the least of a few runs, on both sides alike.
    constexpr int kRuns = 3;
    const Spooler spooler;
    double worst = 0;
    for (const LONG binding : {1, 2}) {
        const auto booklet = [&](int pages) { return Job(pages).Booklet(binding); };
        const std::map<int, Playback> recorded = {{kShortJob, RecordPlayback(spooler, booklet(kShortJob))},
                                                  {kLongJob, RecordPlayback(spooler, booklet(kLongJob))}};
        const auto printed = [&](int pages) { return spooler.Seconds(booklet(pages)); };
        const auto replayed = [&](int pages) { return SecondsToReplay(spooler, booklet(pages), recorded.at(pages)); };
        worst = std::max(worst, PageCostRatio(printed, replayed, kRounds, kRuns));
    }
    return worst;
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

// First: after the jobs of twenty thousand pages of page-scale, whose DEVMODEs fill the processor's caches,
// each of the processor's pages costs more, and a booklet's page is short enough for that to show.
const Benchmark bookletCost("booklet-cost", 5, MeasureBookletCost);
const Benchmark pageScale("page-scale", 1.2, MeasurePageScale);
const Benchmark pageCost("page-cost", 3, MeasurePageCost);
const Benchmark rawCopy("raw-copy", 1.25, MeasureRawCopy);

}  // namespace
