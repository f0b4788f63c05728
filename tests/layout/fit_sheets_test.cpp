// A document fitted to another paper prints on that paper only: its blank sides and covers too.

#include "printproc/emf/job_settings.h"
#include "standin/spooler/spooled_job.h"
#include "tests/driver/test_driver.h"
#include "tests/shell/sample_options.h"

using namespace Feature;

namespace {

// Prints three pages on A6 settings fitted to each paper on offer, and checks that no side falls
// back to another sheet. The DEVMODE of each side must name the target paper, and its device
// measurements must equal those of the first side. Blank backs and covers count as sides, and the
// case first makes sure that enough of them were printed. The list of targets is split in two
// halves, so four short cases cover it with and without covers.
struct FitDriver : TestDriver {
    // The two halves are taken in separate cases that each ask for this list again, so together
    // they cover it only if its order is the same each time.
    std::vector<OptionId> Targets() const {
        std::vector<OptionId> targets;
        for (const standin::ListedOption& option :
             SettingsSession(Handle(), DefaultDevmode()).Options(TargetSizeChoice))
            targets.push_back(option.id);
        return targets;
    }

    // The paper as a program that chose it would name it to the printer.
    short PaperValueOf(OptionId paper) const { return With({{PaperSize, paper}})->dmPaperSize; }

    // Three pages: the back of the second sheet is blank.
    void CheckSheets(OptionId target, bool withCovers, OptionId orientation = Sample::Portrait) {
        CAPTURE(target);
        CAPTURE(withCovers);
        CAPTURE(orientation);
        const Devmode fitted = With({{PaperSize, Sample::A6},
                                     {Orientation, orientation},
                                     {Duplex, 2},
                                     {MarginMode, 2},
                                     {FitToOtherSizeChoice, Sample::FitToPaper},
                                     {TargetSizeChoice, target}});
        // If the settings had replaced the target, the checks below would be made against the
        // wrong paper.
        REQUIRE(SettingsSession(Handle(), fitted).Current(TargetSizeChoice) == target);
        standin::PrintJob job = {InContext(fitted)};
        for (int page = 0; page < 3; ++page)
            job.AddPage();
        standin::SpooledJob spooled(*this, job);
        // Covers are switched on in the settings block that the render side receives, not among
        // the choices above, so the saved DEVMODE is the same with covers and without.
        if (withCovers) {
            spooled.render.editSettings = [](JobSettingsBlock& settings) {
                settings.SpecialPages = settings.FrontCoverEnabled = settings.BackCoverEnabled = TRUE;
            };
        }
        REQUIRE(spooled.Print());
        const auto& sides = spooled.render.sides;
        const size_t blanks = std::ranges::count(sides, "_", &standin::PrintedSide::Describe);
        // The back of the last sheet, and each cover.
        CHECK(blanks >= (withCovers ? 3u : 1u));
        // The first side serves as the measure for the others; its own paper is checked in the
        // loop like theirs.
        const standin::PrintedSide& first = sides.front();
        for (const standin::PrintedSide& side : sides) {
            CAPTURE(side.Describe());
            CHECK(side.devmode->get()->dmPaperSize == PaperValueOf(target));
            const auto sheet = [](const standin::PrintedSide& printed) {
                const DevicePage& page = printed.device;
                return std::vector<LONG>{page.PageWidthPixels, page.PageHeightPixels,     page.MarginLeftPixels,
                                         page.MarginTopPixels, page.PrintableWidthPixels, page.PrintableHeightPixels};
            };
            // The target's own margins too.
            CHECK(sheet(side) == sheet(first));
        }
    }
};

// Half the papers to a case, so that each case stays short.
std::vector<OptionId> HalfOf(const std::vector<OptionId>& targets, bool isFirst) {
    // With an odd number the second half is the longer one: 7 papers split into 3 and 4, and none
    // is left out.
    const auto half = std::span(targets);
    const auto chosen = isFirst ? half.first(targets.size() / 2) : half.subspan(targets.size() / 2);
    // The result is a vector of its own because callers pass in a temporary list, which is gone by
    // the time their loop runs over the half.
    return {chosen.begin(), chosen.end()};
}

// Without covers the only blank side expected is the back of the last sheet, and each paper is
// tried upright and on its side.
void CheckTurnedByHand(FitDriver& driver, bool isFirst) {
    for (const OptionId target : HalfOf(driver.Targets(), isFirst)) {
        driver.CheckSheets(target, false);
        driver.CheckSheets(target, false, Sample::Landscape);
    }
}

void CheckCovers(FitDriver& driver, bool isFirst) {
    for (const OptionId target : HalfOf(driver.Targets(), isFirst))
        driver.CheckSheets(target, true);
}

}  // namespace

TEST_CASE_FIXTURE(
    FitDriver,
    "every side of a document turned by hand and fitted to a paper of the first half is on it, either way up") {
    CheckTurnedByHand(*this, true);
}

TEST_CASE_FIXTURE(
    FitDriver,
    "every side of a document turned by hand and fitted to a paper of the second half is on it, either way up") {
    CheckTurnedByHand(*this, false);
}

TEST_CASE_FIXTURE(FitDriver, "the covers of a document fitted to a paper of the first half are on it") {
    CheckCovers(*this, true);
}

TEST_CASE_FIXTURE(FitDriver, "the covers of a document fitted to a paper of the second half are on it") {
    CheckCovers(*this, false);
}
