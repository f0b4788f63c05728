// From the sample printer's settings to the sides: on whichever paper a job is laid out, and onto whichever it
// is fitted, each side is of the paper it is printed on, with that paper's own margins, and a borderless paper
// is printed to its edges.

#include <cmath>

#include "common/contracts/feature_ids.h"
#include "printproc/placement/sheet_metrics.h"
#include "standin/sample/sample_printer.h"
#include "standin/spooler/spooled_job.h"
#include "tests/support/test.h"

using namespace standin;

namespace {

// Of a portrait sheet, in inches.
struct Margins {
    // The order matches that of RECT, and the tables below fill the fields by position.
    double left, top, right, bottom;
};

constexpr Margins kOffice = {0.25, 0.125, 0.25, 0.5};
constexpr Margins kCard = {0.125, 0.125, 0.125, 0.5};
constexpr Margins kPhoto = {0.125, 0.125, 0.125, 0.125};
constexpr Margins kNone = {0, 0, 0, 0};
// How far a borderless print runs over each edge.
constexpr double kOverspray = 0.08;

struct Paper {
    const char* name;
    // The value that selects this paper, both as the job's paper size and as the target size.
    OptionId option;
    // Portrait, in inches.
    double width, height;
    Margins margins;
    // The least margin at the top and the bottom of a sheet printed on both sides.
    double twoSidedMargin;
    // Left out for bordered papers, whose rows end with the two-sided margin.
    bool isBorderless = false;
};

const Paper kLetter = {"Letter", 25, 8.5, 11, kOffice, 0.5};
const Paper kBorderlessLetter = {"borderless Letter", 41, 8.5, 11, kNone, 0, true};
// Metric papers are given in millimetres over 25.4: 210 becomes about 8.27 inches.
const Paper kA4 = {"A4", 10, 210 / 25.4, 297 / 25.4, kOffice, 0.5};
const Paper kBorderlessA4 = {"borderless A4", 69, 210 / 25.4, 297 / 25.4, kNone, 0, true};
const Paper kHagaki = {"Hagaki", 53, 100 / 25.4, 148 / 25.4, kCard, 0.5};
const Paper kPhoto5x7 = {"5 x 7", 8, 5, 7, kPhoto, 0};
const Paper kBorderless5x7 = {"borderless 5 x 7", 31, 5, 7, kNone, 0, true};
const Paper kBorderless4x6 = {"borderless 4 x 6", 30, 4, 6, kNone, 0, true};

const Paper* const kSources[] = {&kLetter, &kBorderlessLetter, &kA4, &kBorderlessA4, &kPhoto5x7, &kBorderless5x7};
// Smaller and larger than the sources, with and without borders, with and without a borderless twin.
const Paper* const kTargets[] = {nullptr, &kLetter, &kA4, &kHagaki, &kPhoto5x7, &kBorderless4x6, &kBorderlessA4};

constexpr OptionId kFitToOtherSize = 2, kLandscape = 2, kManual = 2;

// Holds references to the constant papers above, so a Case is cheap to make. A null target means
// that the job is not fitted to another size.
struct Case {
    const Paper& source;
    const Paper* target;
    bool isLandscape;
    OptionId nup;
    bool isManualTwoSided;

    // The paper that comes out of the printer, which sets the sheet's size and margins; the source
    // still sets the shape of the pages.
    const Paper& Printed() const { return target ? *target : source; }

    std::string Describe() const {
        return std::string(source.name) + " fitted to " + (target ? target->name : "none") +
               (isLandscape ? ", landscape" : ", portrait") + ", n-up option " + std::to_string(nup) +
               (isManualTwoSided ? ", manual two-sided" : "");
    }
};

// Two-sided printing raises the top and bottom margins to the paper's minimum and never lowers
// them. On Letter the top goes from 0.125 to 0.5 while the bottom stays at 0.5; a minimum of 0
// changes nothing.
Margins MarginsOf(const Case& printed, const Paper& paper) {
    Margins margins = paper.margins;
    if (printed.isManualTwoSided) {
        margins.top = std::max(margins.top, paper.twoSidedMargin);
        margins.bottom = std::max(margins.bottom, paper.twoSidedMargin);
    }
    return margins;
}

// In device pixels. The RECT holds four distances from the edges, not the corners of an area.
struct Expected {
    LONG width, height;
    RECT margins;
};

// As the sheet of the paper that it is printed on is measured: a borderless paper of a borderless job runs
// over its edges by the overspray, where anything is printed.
Expected SheetOf(const Case& printed, const DevicePage& device, bool isBlank) {
    const Paper& paper = printed.Printed();
    // Twice the overspray, once for each of two opposite edges: borderless Letter becomes 8.66
    // inches wide. A borderless job on bordered paper gets none, and neither does a bordered job
    // on borderless paper.
    const double overspray = paper.isBorderless && printed.source.isBorderless && !isBlank ? 2 * kOverspray : 0;
    const Margins m = MarginsOf(printed, paper);
    // For office paper, left 0.25, top 0.125, right 0.25, bottom 0.5 turns into left 0.125, top
    // 0.25, right 0.5, bottom 0.25.
    const Margins turned =
        printed.isLandscape ? Margins{m.top, m.right, m.bottom, m.left} : m;  // the left edge was the top
    const double width = (printed.isLandscape ? paper.height : paper.width) + overspray;
    const double height = (printed.isLandscape ? paper.width : paper.height) + overspray;
    // Each axis has its own resolution, so widths and heights must not share a conversion. At 600
    // dots per inch, 8.5 inches would be 5100 pixels.
    const auto across = [&](double inches) { return std::lround(inches * device.ResolutionX); };
    const auto down = [&](double inches) { return std::lround(inches * device.ResolutionY); };
    return {across(width),
            down(height),
            {across(turned.left), down(turned.top), across(turned.right), down(turned.bottom)}};
}

// Width over height of what a page of the source paper was drawn on.
double ShapeOf(const Case& printed) {
    // Uses the source even when the job is fitted elsewhere, because fitting scales a page without
    // distorting it. Portrait Letter gives (8.5 - 0.5) / (11 - 0.625), about 0.771, and landscape
    // the inverse.
    const Paper& paper = printed.source;
    const double overspray = paper.isBorderless ? 2 * kOverspray : 0;
    const Margins m = MarginsOf(printed, paper);
    const double width = paper.width + overspray - m.left - m.right;
    const double height = paper.height + overspray - m.top - m.bottom;
    return printed.isLandscape ? height / width : width / height;
}

std::string Text(const RECT& area) {
    return "{" + std::to_string(area.left) + ", " + std::to_string(area.top) + ", " + std::to_string(area.right) +
           ", " + std::to_string(area.bottom) + "}";
}

// The fixture of the cases below. CheckAll builds the combinations, SidesOf prints each one, and
// Faults compares the sides with what SheetOf and ShapeOf work out from the paper tables.
struct Papers {
    // Goes the way of a real job: settings are chosen and saved to a DEVMODE, which the driver
    // turns into a context for the spooled job. A setting that is refused ends the test case,
    // since the sides would then belong to another combination.
    std::vector<PrintedSide> SidesOf(const Case& printed) {
        SettingsSession settings(printer.Handle(), printer.DefaultDevmode());
        REQUIRE(settings.Set(Feature::PaperSize, printed.source.option));
        if (printed.isLandscape)
            REQUIRE(settings.Set(Feature::Orientation, kLandscape));
        REQUIRE(settings.Set(Feature::NupChoice, printed.nup));
        if (printed.isManualTwoSided)
            REQUIRE(settings.Set(Feature::Duplex, kManual));
        if (printed.target) {
            REQUIRE(settings.Set(Feature::FitToOtherSizeChoice, kFitToOtherSize));
            REQUIRE(settings.Set(Feature::TargetSizeChoice, printed.target->option));
        }
        const Devmode chosen = settings.Save();
        // Where the driver makes no context, the job uses the saved DEVMODE itself.
        PrintJob job = {UniversalDriver(printer.Name()).CreateContext(chosen.get()).value_or(chosen)};
        // An odd number, so that two-sided printing with one page per side has a last back with no
        // page for it.
        for (int page = 0; page < 3; ++page)
            job.AddPage();
        SpooledJob spooled(printer, job);
        REQUIRE(spooled.Print());
        return spooled.render.sides;
    }

    // What the promise asks of each side, in words; nothing when it holds.
    static std::vector<std::string> Faults(const Case& printed, const std::vector<PrintedSide>& sides) {
        // Faults are gathered rather than checked one by one, so a single run shows every
        // combination that fails.
        std::vector<std::string> faults;
        const auto fault = [&](size_t side, const std::string& what) {
            faults.push_back(printed.Describe() + ", side " + std::to_string(side + 1) + ": " + what);
        };
        // With no sides the loop below would find nothing wrong.
        if (sides.empty())
            faults.push_back(printed.Describe() + ": no side printed");
        for (size_t index = 0; index < sides.size(); ++index) {
            const DevicePage& device = sides[index].device;
            // A side on which no page was played, which decides whether overspray is expected.
            const bool isBlank = sides[index].played.empty();
            Expected sheet = SheetOf(printed, device, isBlank);
            // A blank side needs no overspray, and may have it.
            if (isBlank && device.PageWidthPixels > sheet.width + 2)
                sheet = SheetOf(printed, device, false);
            // The device gives only the left and top margins, so the others are what remains: a
            // width of 5100 with 150 at the left and 4800 printable leaves 150 at the right.
            const RECT margins = {device.MarginLeftPixels, device.MarginTopPixels,
                                  device.PageWidthPixels - device.MarginLeftPixels - device.PrintableWidthPixels,
                                  device.PageHeightPixels - device.MarginTopPixels - device.PrintableHeightPixels};
            // The measures are truncated from inches, and so is each margin.
            const auto isNear = [](LONG one, LONG other) { return std::abs(one - other) <= 2; };
            if (!isNear(device.PageWidthPixels, sheet.width) || !isNear(device.PageHeightPixels, sheet.height))
                fault(index, "the sheet is " + std::to_string(device.PageWidthPixels) + " x " +
                                 std::to_string(device.PageHeightPixels) + " for " + std::to_string(sheet.width) +
                                 " x " + std::to_string(sheet.height));
            if (!isNear(margins.left, sheet.margins.left) || !isNear(margins.top, sheet.margins.top) ||
                !isNear(margins.right, sheet.margins.right) || !isNear(margins.bottom, sheet.margins.bottom))
                fault(index, "the margins are " + Text(margins) + " for " + Text(sheet.margins));

            // Starts at 0, 0 because page positions are measured from the corner of the printable
            // area, not from that of the paper.
            const RECT printable = {0, 0, device.PrintableWidthPixels, device.PrintableHeightPixels};
            for (const PlayedPage& page : sides[index].played) {
                const RECT bounds = page.Bounds();
                RECT whole;
                // The union equals the printable area only if the page adds nothing to it, that
                // is, if it lies within.
                UnionRect(&whole, &bounds, &printable);
                if (!EqualRect(&whole, &printable))
                    fault(index, "page " + std::to_string(page.page) + " at " + Text(bounds) + " leaves the sheet");
                const double shape = static_cast<double>(WidthOf(bounds)) / HeightOf(bounds);
                // A page turned by a quarter covers bounds whose width differs from that of its
                // destination, so the expected shape is inverted for it.
                const bool isTurned = WidthOf(bounds) != WidthOf(page.destination);
                const double own = isTurned ? 1 / ShapeOf(printed) : ShapeOf(printed);
                // A relative tolerance of one percent, since whole pixels cannot keep the ratio
                // exactly.
                if (std::abs(shape / own - 1) > 0.01)
                    fault(index, "page " + std::to_string(page.page) + " at " + Text(bounds) + " has the shape " +
                                     std::to_string(shape) + " for " + std::to_string(own));
                // The remaining checks suit a page that has the side to itself; with n-up, pages
                // share it.
                if (printed.nup != 1)
                    continue;
                // A single page fills the printable area along one axis and is centred along the other.
                const LONG fill =
                    std::max(WidthOf(bounds) - WidthOf(printable), HeightOf(bounds) - HeightOf(printable));
                // Compares opposite gaps. In an area 4800 wide, a page from 100 to 4700 leaves 100
                // on both sides, so it is 0 off centre; the worse axis counts.
                const LONG offCentre = std::max(std::abs(bounds.left - (printable.right - bounds.right)),
                                                std::abs(bounds.top - (printable.bottom - bounds.bottom)));
                // The larger difference is about 0 when one axis is filled: -300 across and 0 down
                // gives 0, while -300 and -200 gives -200 and fails. A page that is too large has
                // already been caught as leaving the sheet.
                if (fill < -2 || offCentre > 2)
                    fault(index, "page " + std::to_string(page.page) + " at " + Text(bounds) +
                                     " does not fill the printable area " + Text(printable) + " in its middle");
            }
        }
        return faults;
    }

    // Seven targets, two orientations and two n-up options make 28 jobs for each source.
    void CheckAll(std::initializer_list<const Paper*> sources, bool isManualTwoSided = false) {
        std::vector<std::string> faults;
        for (const Paper* source : sources) {
            for (const Paper* target : kTargets) {
                for (const bool isLandscape : {false, true}) {
                    for (const OptionId nup : {1, 3}) {
                        const Case printed = {*source, target, isLandscape, nup, isManualTwoSided};
                        const auto found = Faults(printed, SidesOf(printed));
                        faults.insert(faults.end(), found.begin(), found.end());
                    }
                }
            }
        }
        // Every fault is shown before the one check, which would otherwise tell only that there
        // were some.
        for (const std::string& shown : faults)
            MESSAGE(shown);
        CHECK(faults.empty());
    }

    // Shared by all the jobs of a case; each job opens its own settings session from the default
    // DEVMODE.
    SamplePrinter printer;
};

}  // namespace

TEST_CASE_FIXTURE(Papers, "a job on office paper prints on the paper it is fitted to, with that paper's margins") {
    CheckAll({&kLetter, &kA4});
}

TEST_CASE_FIXTURE(Papers,
                  "a borderless job prints to the edges, and inside the margins of a bordered paper it is "
                  "fitted to") {
    // Among the targets are bordered papers, where no overspray may be left, and borderless ones,
    // where it must remain on printed sides.
    CheckAll({&kBorderlessLetter, &kBorderlessA4});
}

TEST_CASE_FIXTURE(Papers, "a job on photo paper prints on the paper it is fitted to, with that paper's margins") {
    // The two sources have the same size but different drawing areas, 4.75 x 6.75 inches against
    // 5.16 x 7.16, so their pages differ in shape.
    CheckAll({&kPhoto5x7, &kBorderless5x7});
}

TEST_CASE_FIXTURE(Papers, "manual two-sided printing keeps every side on the paper it is fitted to, with its margins") {
    // Letter raises its top margin for the second side and borderless Letter does not, so both
    // outcomes of MarginsOf are covered.
    CheckAll({&kBorderlessLetter, &kLetter}, true);
}
