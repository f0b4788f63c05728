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

// Runs the two in turn, after one warming round, and divides their median times.
double MedianRatio(const std::function<void()>& work, const std::function<void()>& baseline, int rounds = 15);

// The same for work that times itself, to leave its preparation out.
double MedianRatioOf(const std::function<double()>& work, const std::function<double()>& baseline, int rounds = 15);

// Work that takes `secondsFor(items)`, measured between two sizes, `runs` times a round: a small work's
// difference is the smaller, and the easier for the machine's other work to blur.
struct SizedWork {
    std::function<double(int items)> secondsFor;
    int fewer;
    int more;
    int runs = 1;
};

// The marginal cost per item of each: what `more` items take beyond `fewer`, per item, so that a fixed
// cost cannot hide one that grows. Every size of every work is run in each round, and timed by its least
// run: the machine's other work only ever adds to a run, and a slow stretch falls on all of them alike.
std::vector<double> MarginalSecondsPerItem(const std::vector<SizedWork>& works, int rounds);
