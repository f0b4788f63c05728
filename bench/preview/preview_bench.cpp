#include <windows.h>

#include <psapi.h>

#include <chrono>

#include "bench/support/bench.h"
#include "tests/preview/preview_job.h"

namespace {

using standin::PreviewWindow;
using Clock = std::chrono::steady_clock;

constexpr SIZE kPagePixels = {600, 800};

// Every sheet has a file; links keep the disk out of it.
void WritePages(PreviewJob& job) {
    job.WriteMarkedFiles(1, kPagePixels);
    const standin::Path first = job.FilePath(1);
    for (int number = 2; number <= job.request.SheetCount; ++number)
        standin::Require(CreateHardLinkW(job.FilePath(number).c_str(), first.c_str(), nullptr), "linking a page");
}

double SecondsToFirstPaint(int sheets) {
    PreviewJob job(std::string(sheets, 'P'));
    WritePages(job);
    const Clock::time_point start = Clock::now();
    std::chrono::duration<double> elapsed{};
    job.Show([&](PreviewWindow) { elapsed = Clock::now() - start; });
    return elapsed.count();
}

double MemoryRatio() {
    constexpr int kFewSheets = 5, kManySheets = 200;
    PreviewJob job(std::string(kManySheets, 'P'));
    WritePages(job);
    std::vector<double> peaks;
    job.Show([&](PreviewWindow preview) {
        preview.Command(IDM_ZOOM_WHOLE_PAGE);
        for (int sheet = 2; sheet <= kManySheets; ++sheet) {
            preview.Command(IDM_NEXT_PAGE);
            PROCESS_MEMORY_COUNTERS memory = {};
            if ((sheet == kFewSheets || sheet == kManySheets) &&
                GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
                peaks.push_back(memory.PeakWorkingSetSize);
        }
        standin::Require(!preview.IsButtonEnabled(IDM_NEXT_PAGE), "paging to the end");
    });
    return peaks.at(1) / peaks.at(0);
}

// First, before anything else has raised the peak.
const Benchmark previewMemory("preview-memory", 1.5, MemoryRatio);
const Benchmark previewOpen("preview-open", 2, [] {
    return MedianRatioOf([] { return SecondsToFirstPaint(500); }, [] { return SecondsToFirstPaint(5); }, 5);
});

}  // namespace
