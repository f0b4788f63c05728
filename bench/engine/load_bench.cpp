#include <sqlite3.h>

#include <algorithm>
#include <map>

#include "bench/support/bench.h"
#include "bench/support/feature_load_floor.h"
#include "common/system_info.h"
#include "common/text.h"
#include "standin/system/installed_printer.h"
#include "uiplugin/engine/driver_state.h"

namespace {

using standin::InstalledPrinter;
using standin::Path;
using standin::Require;

void LoadEngine(const InstalledPrinter& printer) {
    CDriverState state;
    state.BindPrinter(std::make_unique<CPrinterAccess>(printer.Handle()));
    state.LoadConstraints(true);
    Require(state.LoadFeatures() == kSuccess, "loading the features");
}

// Leaves the printer nothing but that many papers, in a file laid out afresh: one that kept the pages of an
// earlier, larger list would read faster or slower by what was kept before. Each list is laid out once, and
// copied into place whole whenever its size is measured, so that every load of a size reads the same bytes.
class PaperLists {
public:
    ~PaperLists() {
        for (const auto& [papers, path] : laidOut_)
            DeleteFileW(path.c_str());
    }

    void Keep(int papers) {
        const Path installed = InstalledPrinter::DriverFile(L"capabilities.db");
        if (const auto found = laidOut_.find(papers); found != laidOut_.end()) {
            Require(CopyFileW(found->second.c_str(), installed.c_str(), false), "copying the papers");
            return;
        }
        LayOut(papers, installed);
        const Path kept = TemporaryFolder() + (L"papers-" + std::to_wstring(papers) + L".db");
        Require(CopyFileW(installed.c_str(), kept.c_str(), false), "keeping the papers");
        laidOut_.emplace(papers, kept);
    }

private:
    static void LayOut(int papers, const Path& path) {
        sqlite3* database = nullptr;
        const ScopeExit close([&] { sqlite3_close(database); });
        const std::string sql =
            "DELETE FROM CAP_OPTIONS_INFO; DELETE FROM CAP_FEATURES_INFO WHERE Featureid != 4114;"
            "WITH RECURSIVE paper (id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM paper WHERE id < " +
            std::to_string(papers) +
            ") INSERT INTO CAP_OPTIONS_INFO (Featureid, Optionid, OptionIndex, OptionName) "
            "SELECT 4114, id, 256 + id, 'Paper ' || id FROM paper; VACUUM";
        Require(sqlite3_open(Narrow(path.wstring(), CP_UTF8).c_str(), &database) == SQLITE_OK &&
                    sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
                "changing the papers");
    }

    std::map<int, Path> laidOut_;
};

// Against the least that any load must do (see LoadFeaturesFloor), in the same run.
const Benchmark featureLoad("feature-load", 2, [] {
    const InstalledPrinter printer;
    return MedianRatio([&] { LoadEngine(printer); }, [&] { LoadFeaturesFloor(printer); });
});

// A paper costs the same among ten times as many: the marginal cost per paper at two sizes. Each option is a
// record of the stored layout, some 3 KB, so the larger sizes' records outgrow the processor's caches, which
// makes every paper dearer to any load that keeps them, the floor's too: the paper's growth is taken against
// the floor's between the same sizes, in the same rounds. In a round every size is timed by the least of a
// few runs, the engine's and the floor's in turn, from the engine in every other run and from the floor in
// the rest, and which of them begins alternates from round to round: a load finds the heap and the caches as
// the one before it left them. The verdict is the median of the engine's growths over the median of the
// floor's. The floor (LoadOptionsFloor) reads the papers' rows in the cheapest form that the driver uses and
// keeps a record of each, filled from its row, with an index by its id, until it is done: no correct load
// reads fewer rows or keeps fewer records, and none can hand an option out without one.
const Benchmark featureScale("feature-scale", 1.2, [] {
    constexpr int kFew = 2000;
    constexpr int kMany = 10 * kFew;
    constexpr int kRounds = 11;
    constexpr int kManyRuns = 4;
    // The smaller sizes' differences are the smaller, and the easier for the machine's other work to blur.
    constexpr int kFewRuns = 15;
    const InstalledPrinter printer;
    PaperLists papers;
    const auto sizesOf = [&papers](std::function<void()> load) {
        const std::function<double(int)> seconds = [&papers, load](int count) {
            papers.Keep(count);
            return SecondsOf(load);
        };
        return std::vector<SizedWork>{{seconds, kMany, 3 * kMany, kManyRuns}, {seconds, kFew, 3 * kFew, kFewRuns}};
    };
    std::vector<SizedWork> works = sizesOf([&] { LoadEngine(printer); });
    std::ranges::copy(sizesOf(LoadOptionsFloor), std::back_inserter(works));
    std::vector<double> growths, floorGrowths;
    // The first round warms the heap up for the large sizes, and is not counted.
    for (int round = -1; round < kRounds; ++round) {
        const std::vector<double> marginal =
            MarginalSecondsPerItem(works, !IsWorkFirst(round + 1), RunOrder::InTurnsBothWays);
        if (round < 0)
            continue;
        growths.push_back(marginal[0] / marginal[1]);
        floorGrowths.push_back(marginal[2] / marginal[3]);
    }
    return MedianOf(growths) / MedianOf(floorGrowths);
});

}  // namespace
