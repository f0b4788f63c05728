#include "bench/support/bench.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "common/text.h"

namespace {

struct Entry {
    const char* name;
    double limit;
    std::function<double()> measureRatio;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

bool IsWithinLimit(const Entry& entry) {
    try {
        const double ratio = entry.measureRatio();
        std::printf("%s ratio %.2f limit %g\n", entry.name, ratio, entry.limit);
        return ratio <= entry.limit;
    } catch (const std::exception& error) {
        std::printf("%s failed: %s\n", entry.name, error.what());
        return false;
    }
}

}  // namespace

Benchmark::Benchmark(const char* name, double limit, std::function<double()> measureRatio) {
    Entries().push_back({name, limit, std::move(measureRatio)});
}

double SecondsOf(const std::function<void()>& work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
}

double MedianRatio(const std::function<void()>& work, const std::function<void()>& baseline, int rounds) {
    return MedianRatioOf([&] { return SecondsOf(work); }, [&] { return SecondsOf(baseline); }, rounds);
}

double MedianRatioOf(const std::function<double()>& work, const std::function<double()>& baseline, int rounds) {
    work();
    baseline();
    std::vector<double> workTimes, baselineTimes;
    for (int round = 0; round < rounds; ++round) {
        workTimes.push_back(work());
        baselineTimes.push_back(baseline());
    }
    return Median(workTimes) / Median(baselineTimes);
}

std::vector<double> MarginalSecondsPerItem(const std::vector<SizedWork>& works, int rounds) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::vector<std::pair<double, double>> least(works.size(), {kNone, kNone});
    for (int round = 0; round < rounds; ++round) {
        for (size_t work = 0; work < works.size(); ++work) {
            const SizedWork& sized = works[work];
            for (int run = 0; run < sized.runs; ++run) {
                least[work].first = std::min(least[work].first, sized.secondsFor(sized.fewer));
                least[work].second = std::min(least[work].second, sized.secondsFor(sized.more));
            }
        }
    }
    std::vector<double> marginal;
    for (size_t work = 0; work < works.size(); ++work)
        marginal.push_back((least[work].second - least[work].first) / (works[work].more - works[work].fewer));
    return marginal;
}

// With --list it names its benchmarks, one a line, and measures none.
int wmain(int count, wchar_t** arguments) {
    if (count == 2 && std::wstring_view(arguments[1]) == L"--list") {
        for (const Entry& entry : Entries())
            std::printf("%s\n", entry.name);
        return 0;
    }
    bool allWithinLimits = true;
    for (const Entry& entry : Entries()) {
        if (count < 2 || Narrow(arguments[1]) == entry.name)
            allWithinLimits &= IsWithinLimit(entry);
        std::fflush(stdout);
    }
    return allWithinLimits ? 0 : 1;
}
