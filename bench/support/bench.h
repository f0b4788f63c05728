#pragma once

// A benchmark is a ratio between work and a baseline that are measured in the same run:
//
//     const Benchmark mapScale("map-scale", 3, [] { return MedianRatio(FillLargeMap, FillSmallMaps); });

#include <functional>
#include <vector>

struct Benchmark {
    Benchmark(const char* name, double limit, std::function<double()> measureRatio);
};

double SecondsOf(const std::function<void()>& work);

// Runs the two in turn, after one warming round, and gives the median of the rounds' ratios: a slow stretch
// of the machine falls on one round's pair, and one slow round cannot move the median far. The work goes
// first in every other round and the baseline in the rest (IsWorkFirst), so that neither always meets the
// machine as the other left it.
double MedianRatio(const std::function<void()>& work, const std::function<void()>& baseline, int rounds = 15);

// The same for work that times itself, to leave its preparation out.
double MedianRatioOf(const std::function<double()>& work, const std::function<double()>& baseline, int rounds = 15);

double MedianOf(std::vector<double> values);

// Whether the work that is measured goes before its baseline in that round (from 0): in every other one.
bool IsWorkFirst(int round);

// The median of what `ratioOfRound` gives in each of that many rounds.
double MedianOfRounds(int rounds, const std::function<double()>& ratioOfRound);

// Work that takes `secondsFor(items)`, measured between two sizes, `runs` times a round: a small work's
// difference is the smaller, and the easier for the machine's other work to blur.
struct SizedWork {
    std::function<double(int items)> secondsFor;
    int fewer;
    int more;
    int runs = 1;
};

// How the works of one round take their runs: each all of its own before the next, or one run each in turn,
// so that a slow stretch of the machine falls on all of them alike, or in turn from the first work and from
// the last in every other run, so that each work's least run is taken after each of its neighbours alike.
enum class RunOrder { WorkByWork, InTurns, InTurnsBothWays };

// The marginal cost per item of each, in one round: what `more` items take beyond `fewer`, per item, so that
// a fixed cost cannot hide one that grows. Every size of every work is run, and timed by its least run. The
// works run in their order, or from the last with `lastFirst`, and their costs come back in their order.
std::vector<double> MarginalSecondsPerItem(const std::vector<SizedWork>& works, bool lastFirst = false,
                                           RunOrder order = RunOrder::WorkByWork);

// How much dearer an item is between the larger sizes than between the smaller, in one round: the ratio of
// the two marginal costs per item (MarginalSecondsPerItem).
double GrowthOf(const SizedWork& larger, const SizedWork& smaller);

// The median over that many rounds of `ratio` of each round's marginal costs (MarginalSecondsPerItem): the
// works of a ratio are always measured in the same round and with the same statistic, the first work first
// in every other round (IsWorkFirst) and last in the rest.
double MedianMarginalRatio(const std::vector<SizedWork>& works, int rounds,
                           const std::function<double(const std::vector<double>& marginal)>& ratio);
