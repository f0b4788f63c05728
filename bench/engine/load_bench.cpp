#include <sqlite3.h>

#include "bench/support/bench.h"
#include "bench/support/feature_load_floor.h"
#include "common/text.h"
#include "standin/system/installed_printer.h"
#include "uiplugin/engine/driver_state.h"

namespace {

using standin::InstalledPrinter;
using standin::Require;

void LoadEngine(const InstalledPrinter& printer) {
    CDriverState state;
    state.BindPrinter(std::make_unique<CPrinterAccess>(printer.Handle()));
    state.LoadConstraints(true);
    Require(state.LoadFeatures() == kSuccess, "loading the features");
}

// Leaves the printer nothing but that many papers, in a file laid out afresh: one that kept the pages of an
// earlier, larger list would read faster or slower by what was kept before.
void KeepPapers(int papers) {
    sqlite3* database = nullptr;
    const ScopeExit close([&] { sqlite3_close(database); });
    const std::string path = Narrow(InstalledPrinter::DriverFile(L"capabilities.db").wstring(), CP_UTF8);
    const std::string sql =
        "DELETE FROM CAP_OPTIONS_INFO; DELETE FROM CAP_FEATURES_INFO WHERE Featureid != 4114;"
        "WITH RECURSIVE paper (id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM paper WHERE id < " +
        std::to_string(papers) +
        ") INSERT INTO CAP_OPTIONS_INFO (Featureid, Optionid, OptionIndex, OptionName) "
        "SELECT 4114, id, 256 + id, 'Paper ' || id FROM paper; VACUUM";
    Require(sqlite3_open(path.c_str(), &database) == SQLITE_OK &&
                sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
            "changing the papers");
}

// Against the least that any load must do (see LoadFeaturesFloor), in the same run.
const Benchmark featureLoad("feature-load", 2, [] {
    const InstalledPrinter printer;
    return MedianRatio([&] { LoadEngine(printer); }, [&] { LoadFeaturesFloor(printer); });
});

// A paper costs the same among ten times as many: the marginal cost per paper at two sizes. Each option is a
// record of the stored layout, some 3 KB, so the larger sizes' records outgrow the processor's caches, which
// makes every paper dearer to any load that keeps them, the floor's too: the paper's growth is taken against
// the floor's between the same sizes, in the same round. The floor (LoadOptionsFloor) reads the papers' rows
// in the cheapest form that the driver uses and keeps a record of each, filled from its row, until it is
// done: no correct load reads fewer rows or keeps fewer records, and none can hand an option out without one.
const Benchmark featureScale("feature-scale", 1.2, [] {
    constexpr int kFew = 2000;
    constexpr int kMany = 10 * kFew;
    constexpr int kRounds = 7;
    constexpr int kFewRuns = 3;
    const InstalledPrinter printer;
    const auto secondsWith = [](const std::function<void()>& load) {
        return [&load](int papers) {
            KeepPapers(papers);
            return SecondsOf(load);
        };
    };
    const auto grownBy = [](const std::function<double(int)>& seconds) {
        return GrowthOf({seconds, kMany, 3 * kMany}, {seconds, kFew, 3 * kFew, kFewRuns});
    };
    const std::function<void()> engine = [&] { LoadEngine(printer); };
    const std::function<void()> floor = LoadOptionsFloor;
    const auto ratioOfRound = [&] {
        const double floorGrowth = grownBy(secondsWith(floor));
        return grownBy(secondsWith(engine)) / floorGrowth;
    };
    // A warming round, as MedianRatio has: the first loads find a heap that has mapped nothing yet.
    ratioOfRound();
    return MedianOfRounds(kRounds, ratioOfRound);
});

}  // namespace
