#include "bench/support/bench.h"
#include "tests/printproc/job_builder.h"

namespace {

using namespace standin;

// The driver, installed, with the print processor loaded as it is between two jobs.
struct Spooler {
    double SecondsPerPage(const Job& job) const {
        const Spooled spooled = job.Spool(printer);
        return SecondsOf([&] { Require(spooled->Print(), "printing"); }) / spooled->job.pages.size();
    }

    InstalledPrinter printer;
    PrintProcessor processor;
};

double MeasurePageScale() {
    constexpr DWORD kManyPages = 4000;
    constexpr DWORD kFewPages = 250;
    constexpr int kRounds = 3;
    const std::function<Job(DWORD)> kModes[] = {
        [](DWORD pages) { return Job(pages).Booklet(); },
        [](DWORD pages) { return Job(pages).Nup(16, 1); },
        [](DWORD pages) { return Job(pages).Manual().Reverse(); },
    };
    const Spooler spooler;
    double worst = 0;
    for (const auto& mode : kModes) {
        worst = std::max(worst, MedianRatioOf([&] { return spooler.SecondsPerPage(mode(kManyPages)); },
                                              [&] { return spooler.SecondsPerPage(mode(kFewPages)); }, kRounds));
    }
    return worst;
}

double MeasurePageCost() {
    constexpr DWORD kPages = 100;
    constexpr LONG kFeatureCount = 200;
    const Spooler spooler;
    Devmode devmode = MakeDevmode([](TestSettings& keys) {
        for (LONG feature = 0; feature < kFeatureCount; ++feature)
            keys.Set(DwordKey{Keys::FirstFeatureValue.index + feature}, feature % 7);
    });
    const Job job(kPages, devmode);
    const auto roundTrips = [&] {
        for (DWORD trip = 0; trip < kPages; ++trip) {
            const TestSettings settings;
            Require(settings.Load(devmode.Block()) && settings.Save(devmode.Block()), "the round trip");
        }
    };
    return MedianRatioOf([&] { return spooler.SecondsPerPage(job); }, [&] { return SecondsOf(roundTrips) / kPages; });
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

const Benchmark pageScale("page-scale", 1.3, MeasurePageScale);
const Benchmark pageCost("page-cost", 3, MeasurePageCost);
const Benchmark rawCopy("raw-copy", 1.25, MeasureRawCopy);

}  // namespace
