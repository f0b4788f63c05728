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

// What every page of a job costs, whatever the processor decides for it: the spooler's calls that fetch the
// page and its DEVMODE, reset the DC with it, and start, play and end its side, and one copy into the page's
// block of a block that was packed before. A long job's growth is measured against this one's.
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
// (see SecondsToPlayBare), so a mode's growth is taken against the floor's between the same sizes. Each mode
// has floor measurements of its own, in the same rounds, the driver first in every other round; every size
// is timed by the least of a few runs, the driver's and the floor's in turn. The floor's work is the same in
// every mode, so its growth is the median of all its measurements, beside every mode alike, and one mode's
// blurred rounds cannot move it far. A mode's verdict is the median of its growths over the floor's; the
// worst mode's is the benchmark's.
double MeasurePageScale() {
    constexpr int kFewPages = 1000;
    constexpr int kManyPages = 10 * kFewPages;
    constexpr int kRounds = 9;
    // The short jobs' differences are the smaller, and the easier for the machine's other work to blur. A long
    // job on a machine with more work than cores is seldom left a processor to itself from start to end: it
    // needs a few runs for its least to be one that was.
    constexpr int kManyRuns = 5;
    constexpr int kFewRuns = 9;
    const std::function<Job(DWORD)> kModes[] = {
        [](DWORD pages) { return Job(pages); },
        [](DWORD pages) { return Job(pages).Booklet(); },
        [](DWORD pages) { return Job(pages).Nup(16, 1); },
        [](DWORD pages) { return Job(pages).Manual().Reverse(); },
    };
    const Spooler spooler;
    const std::function<double(int)> bare = [&](int pages) { return SecondsToPlayBare(spooler, Job(pages)); };
    const auto sizesOf = [](const std::function<double(int)>& seconds) {
        return std::vector<SizedWork>{{seconds, kManyPages, 2 * kManyPages, kManyRuns},
                                      {seconds, kFewPages, 2 * kFewPages, kFewRuns}};
    };
    std::vector<std::vector<SizedWork>> works;
    for (const std::function<Job(DWORD)>& mode : kModes) {
        works.push_back(sizesOf([&](int pages) { return spooler.Seconds(mode(pages)); }));
        std::ranges::copy(sizesOf(bare), std::back_inserter(works.back()));
    }
    std::vector<std::vector<double>> growths(works.size());
    std::vector<double> floorGrowths;
    // The first round warms the processor and the heap up for the long jobs, and is not counted.
    for (int round = -1; round < kRounds; ++round) {
        for (size_t mode = 0; mode < works.size(); ++mode) {
            const std::vector<double> marginal =
                MarginalSecondsPerItem(works[mode], !IsWorkFirst(round + 1), RunOrder::InTurns);
            if (round < 0)
                continue;
            growths[mode].push_back(marginal[0] / marginal[1]);
            floorGrowths.push_back(marginal[2] / marginal[3]);
        }
    }
    double worst = 0;
    for (const std::vector<double>& growth : growths)
        worst = std::max(worst, MedianOf(growth));
    return worst / MedianOf(std::move(floorGrowths));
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

// What the print processor asked of the spooler and of the printer's DC while it played a job, in order: its
// DC resets, with the DEVMODEs that it gave them, and the graphics mode set after each; its sides, and the
// pages that it played on them; its escapes to the render side, with what it sent; and its world transforms.
// And each page's block as the processor left it.
struct Playback {
    struct Step {
        enum Kind { Reset, GraphicsMode, StartSide, Play, EndSide, Escape, SetTransform, ModifyTransform } kind;
        DWORD page = 0;
        RECT destination = {};
        std::shared_ptr<Devmode> devmode = nullptr;
        int value = 0;
        Bytes sent = {};
        int receivedSize = 0;
        std::optional<XFORM> transform = std::nullopt;
    };

    std::vector<Step> steps;
    std::vector<PrivateDevmode> blocks;
};

Playback RecordPlayback(const Spooler& spooler, const Job& job) {
    Playback playback;
    const Spooled spooled = job.Spool(spooler.printer);
    std::map<HANDLE, DWORD> pageNumbers;
    HDC printerDc = nullptr;
    // What the spooler's own calls do to the DC is theirs, not the processor's.
    int insideSpooler = 0;
    const auto record = [&](HDC dc, Playback::Step step) {
        if (dc && dc == printerDc && insideSpooler == 0)
            playback.steps.push_back(std::move(step));
    };
    const auto spoolerCall = [&](Playback::Step step, auto call) {
        playback.steps.push_back(std::move(step));
        ++insideSpooler;
        const auto result = call();
        --insideSpooler;
        return result;
    };
    const Overrides recording = {
        STANDIN_OVERRIDE(GdiGetDC,
                         [&](auto next, HANDLE spool) {
                             printerDc = next(spool);
                             return printerDc;
                         }),
        STANDIN_OVERRIDE(GdiGetPageHandle,
                         [&](auto next, HANDLE spool, DWORD page, DWORD* type) {
                             const HANDLE handle = next(spool, page, type);
                             pageNumbers[handle] = page;
                             return handle;
                         }),
        STANDIN_OVERRIDE(GdiResetDCEMF,
                         [&](auto next, HANDLE spool, DEVMODEW* devmode) {
                             return spoolerCall(
                                 {.kind = Playback::Step::Reset, .devmode = std::make_shared<Devmode>(*devmode)},
                                 [&] { return next(spool, devmode); });
                         }),
        STANDIN_OVERRIDE(GdiStartPageEMF,
                         [&](auto next, HANDLE spool) {
                             return spoolerCall({.kind = Playback::Step::StartSide}, [&] { return next(spool); });
                         }),
        STANDIN_OVERRIDE(
            GdiPlayPageEMF,
            [&](auto next, HANDLE spool, HANDLE page, RECT* destination, RECT* border, RECT* clip) {
                return spoolerCall(
                    {.kind = Playback::Step::Play, .page = pageNumbers.at(page), .destination = *destination},
                    [&] { return next(spool, page, destination, border, clip); });
            }),
        STANDIN_OVERRIDE(GdiEndPageEMF,
                         [&](auto next, HANDLE spool, DWORD optimization) {
                             return spoolerCall({.kind = Playback::Step::EndSide},
                                                [&] { return next(spool, optimization); });
                         }),
        STANDIN_OVERRIDE(SetGraphicsMode,
                         [&](auto next, HDC dc, int mode) {
                             record(dc, {.kind = Playback::Step::GraphicsMode, .value = mode});
                             return next(dc, mode);
                         }),
        STANDIN_OVERRIDE(ExtEscape,
                         [&](auto next, HDC dc, int code, int sentSize, LPCSTR sent, int receivedSize, LPSTR received) {
                             record(dc, {.kind = Playback::Step::Escape,
                                         .value = code,
                                         .sent = Bytes(sent, sent + (sent ? sentSize : 0)),
                                         .receivedSize = received ? receivedSize : 0});
                             ++insideSpooler;
                             const int result = next(dc, code, sentSize, sent, receivedSize, received);
                             --insideSpooler;
                             return result;
                         }),
        STANDIN_OVERRIDE(SetWorldTransform,
                         [&](auto next, HDC dc, const XFORM* transform) {
                             record(dc, {.kind = Playback::Step::SetTransform, .transform = *transform});
                             return next(dc, transform);
                         }),
        STANDIN_OVERRIDE(ModifyWorldTransform,
                         [&](auto next, HDC dc, const XFORM* transform, DWORD mode) {
                             record(dc, {.kind = Playback::Step::ModifyTransform,
                                         .value = static_cast<int>(mode),
                                         .transform = transform ? std::optional(*transform) : std::nullopt});
                             return next(dc, transform, mode);
                         }),
    };
    Require(spooled->Print(), "printing");
    for (const SpooledPage& page : spooled->job.pages)
        playback.blocks.push_back(*FindPrivateDevmode(page.devmode->get()));
    return playback;
}

// Two DEVMODEs that count as equal for playback hold the same bytes wherever they are compared, so a comparison
// that finds them equal reads both whole.
bool AreSameDevmodes(const DEVMODEW& one, const DEVMODEW& other) {
    const size_t size = one.dmSize + one.dmDriverExtra;
    return size == other.dmSize + other.dmDriverExtra && std::memcmp(&one, &other, size) == 0;
}

// The least that playing a recorded job can take. Every page must be fetched, marked and played, and every
// reset made, for the same sides, so the floor makes the same spooler calls, with the same DC resets and
// DEVMODEs, and copies each page's block, as the processor left it, into the page's DEVMODE when the page is
// first fetched. What the processor must do besides for each page it makes too, in the same order:
// - after each reset, the graphics mode that playback needs, since a reset sets the DC back;
// - for the first page of each side, the fetch of the page before it and the comparison of the two DEVMODEs,
//   which decides whether the sheet needs a reset of its own;
// - the escapes: the sheet's geometry is fetched afresh for each page, and the cell table goes to the render
//   side once the cell is reported and again once the page is placed;
// - the turn of a page into a cell that lies across the sheet, and the return to the identity transform after
//   each page, which the next page starts from.
// The escapes send what the processor sent and the transforms are those it set, made before the clock starts;
// working them out is left out, so no correct processor does less than this for the same sides.
double SecondsToReplay(const Spooler& spooler, const Job& job, const Playback& playback) {
    const Spooled spooled = job.Spool(spooler.printer);
    std::wstring printerName = spooler.printer.Name();
    std::wstring streamName = spooled->StreamName();
    std::vector<char> isMarked(playback.blocks.size(), false);
    // Where the comparisons' answers go, so that they are made.
    volatile bool isSameAsBefore = false;
    size_t largestReply = 0;
    for (const Playback::Step& step : playback.steps)
        largestReply = std::max(largestReply, static_cast<size_t>(step.receivedSize));
    std::vector<char> reply(largestReply);
    return SecondsOf([&] {
        const HANDLE spool = GdiGetSpoolFileHandle(printerName.data(), spooled->job.devmode.get(), streamName.data());
        const HDC dc = spool ? GdiGetDC(spool) : nullptr;
        DOCINFOW document = {};
        document.cbSize = sizeof document;
        Require(dc && GdiStartDocEMF(spool, &document), "starting the document");
        bool isSideStarted = false;
        for (const Playback::Step& step : playback.steps) {
            bool played = true;
            switch (step.kind) {
            case Playback::Step::Reset: played = GdiResetDCEMF(spool, step.devmode->get()); break;
            case Playback::Step::GraphicsMode: played = SetGraphicsMode(dc, step.value) != 0; break;
            case Playback::Step::StartSide: played = isSideStarted = GdiStartPageEMF(spool); break;
            case Playback::Step::EndSide: played = GdiEndPageEMF(spool, 0); break;
            case Playback::Step::Escape:
                ExtEscape(dc, step.value, static_cast<int>(step.sent.size()),
                          reinterpret_cast<const char*>(step.sent.data()), step.receivedSize,
                          step.receivedSize ? reply.data() : nullptr);
                break;
            case Playback::Step::SetTransform: played = SetWorldTransform(dc, &*step.transform); break;
            case Playback::Step::ModifyTransform:
                played = ModifyWorldTransform(dc, step.transform ? &*step.transform : nullptr, step.value);
                break;
            case Playback::Step::Play: {
                const HANDLE page = GdiGetPageHandle(spool, step.page, nullptr);
                DEVMODEW* devmode = nullptr;
                played = page && GdiGetDevmodeForPage(spool, step.page, &devmode, nullptr);
                if (played && std::exchange(isSideStarted, false) && step.page > 1) {
                    DEVMODEW* before = nullptr;
                    played = GdiGetDevmodeForPage(spool, step.page - 1, &before, nullptr) && before;
                    isSameAsBefore = played && AreSameDevmodes(*before, *devmode);
                }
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

// The marginal cost of a page against replaying what the processor asked of the spooler for it (see
// SecondsToReplay), for a job whose pages' settings have many features.
double MeasurePageCost() {
    constexpr int kRounds = 9;
    constexpr LONG kFeatureCount = 200;
    const Spooler spooler;
    const Devmode devmode = MakeDevmode([](TestSettings& keys) {
        for (LONG feature = 0; feature < kFeatureCount; ++feature)
            keys.Set(DwordKey{Keys::FirstFeatureValue.index + feature}, feature % 7);
    });
    const auto job = [&](int pages) { return Job(pages, devmode); };
    const std::map<int, Playback> recorded = {{kShortJob, RecordPlayback(spooler, job(kShortJob))},
                                              {kLongJob, RecordPlayback(spooler, job(kLongJob))}};
    const auto printed = [&](int pages) { return spooler.Seconds(job(pages)); };
    const auto replayed = [&](int pages) { return SecondsToReplay(spooler, job(pages), recorded.at(pages)); };
    return PageCostRatio(printed, replayed, kRounds);
}

// The marginal cost of a page of a booklet, printed two-sided by the device, against replaying what the
// processor asked of the spooler for it (see SecondsToReplay); the worse of the two bindings.
double MeasureBookletCost() {
    constexpr int kRounds = 9;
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
const Benchmark bookletCost("booklet-cost", 2, MeasureBookletCost);
const Benchmark pageScale("page-scale", 1.2, MeasurePageScale);
const Benchmark pageCost("page-cost", 2, MeasurePageCost);
const Benchmark rawCopy("raw-copy", 1.25, MeasureRawCopy);

}  // namespace
