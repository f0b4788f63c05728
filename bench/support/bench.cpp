/*
 * Runs the registered benchmarks and compares the ratio that each returns with its limit.
 * Benchmark constructors fill a shared list, which wmain walks later; a benchmark that fails or
 * exceeds its limit makes the exit code 1. The timing helpers pair two measurements within a
 * round, swap their order between rounds and take the median over the rounds.
 */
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

// The list is created on first use, so Benchmark objects in other source files can register during
// static initialization in whatever order they are built.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

bool IsWithinLimit(const Entry& entry) {
    try {
        const double ratio = entry.measureRatio();
        // A NaN ratio compares false, so it counts as over the limit.
        const bool within = ratio <= entry.limit;
        std::printf("%s ratio %.2f limit %g%s\n", entry.name, ratio, entry.limit, within ? "" : "  <- over the limit");
        return within;
    } catch (const std::exception& error) {
        std::printf("%s failed: %s\n", entry.name, error.what());
        return false;
    }
}

}  // namespace

bool IsWorkFirst(int round) {
    return round % 2 == 0;
}

Benchmark::Benchmark(const char* name, double limit, std::function<double()> measureRatio) {
    Entries().push_back({name, limit, std::move(measureRatio)});
}

// Sorts its own copy. An even count yields the upper middle value: 1, 2, 3, 4 gives 3. An empty
// vector makes at() throw, which IsWithinLimit reports as a failure.
double MedianOf(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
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
    // One run of each goes unrecorded, so first-use costs stay out of the rounds.
    work();
    baseline();
    int round = 0;
    return MedianOfRounds(rounds, [&] {
        if (IsWorkFirst(round++)) {
            // The first timing is stored before the division because C++ does not fix which
            // operand of / is evaluated first.
            const double workSeconds = work();
            return workSeconds / baseline();
        }
        const double baselineSeconds = baseline();
        return work() / baselineSeconds;
    });
}

double MedianOfRounds(int rounds, const std::function<double()>& ratioOfRound) {
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round)
        ratios.push_back(ratioOfRound());
    return MedianOf(std::move(ratios));
}

// Keeps the shortest time for each size, then divides the difference by the extra items, which
// cancels any fixed cost: 5 ms for 10 items and 9 ms for 30 give 0.2 ms per item. Needs at least
// one work, and sizes that differ.
std::vector<double> MarginalSecondsPerItem(const std::vector<SizedWork>& works, bool lastFirst, RunOrder order) {
    std::vector<double> fewer(works.size(), std::numeric_limits<double>::infinity());
    std::vector<double> more = fewer;
    const auto run = [&](size_t index) {
        const SizedWork& sized = works[index];
        fewer[index] = std::min(fewer[index], sized.secondsFor(sized.fewer));
        more[index] = std::min(more[index], sized.secondsFor(sized.more));
    };
    const int mostRuns = std::ranges::max(works, {}, &SizedWork::runs).runs;
    for (size_t turn = 0; turn < works.size(); ++turn) {
        const size_t index = lastFirst ? works.size() - 1 - turn : turn;
        for (int count = 0; order == RunOrder::WorkByWork && count < works[index].runs; ++count)
            run(index);
    }
    for (int count = 0; order != RunOrder::WorkByWork && count < mostRuns; ++count) {
        // With lastFirst false, InTurnsBothWays goes forward on passes 0 and 2 and backward on
        // pass 1; lastFirst true reverses each.
        const bool fromLast = lastFirst != (order == RunOrder::InTurnsBothWays && count % 2 == 1);
        for (size_t turn = 0; turn < works.size(); ++turn) {
            const size_t index = fromLast ? works.size() - 1 - turn : turn;
            if (count < works[index].runs)
                run(index);
        }
    }
    std::vector<double> marginal;
    for (size_t index = 0; index < works.size(); ++index)
        marginal.push_back((more[index] - fewer[index]) / (works[index].more - works[index].fewer));
    return marginal;
}

// Near 1 when an item costs the same at both scales, and above 1 when it costs more in the larger
// work.
double GrowthOf(const SizedWork& larger, const SizedWork& smaller) {
    const std::vector<double> marginal = MarginalSecondsPerItem({larger, smaller});
    return marginal[0] / marginal[1];
}

double MedianMarginalRatio(const std::vector<SizedWork>& works, int rounds,
                           const std::function<double(const std::vector<double>& marginal)>& ratio) {
    int round = 0;
    return MedianOfRounds(rounds, [&] { return ratio(MarginalSecondsPerItem(works, !IsWorkFirst(round++))); });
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
        // The &= does not short-circuit, so later benchmarks still run after one has failed.
        if (count < 2 || Narrow(arguments[1]) == entry.name)
            allWithinLimits &= IsWithinLimit(entry);
        std::fflush(stdout);
    }
    return allWithinLimits ? 0 : 1;
}
