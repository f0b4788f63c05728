// Every layout, on every sheet and in every mode, plays each page whole, in its own shape and clear of the others.

#include <cmath>
#include <sstream>

#include "printproc/emf/job_settings.h"
#include "printproc/placement/sheet_metrics.h"
#include "printproc/sequencers/page_lists.h"
#include "tests/printproc/printing.h"

namespace {

// Of a portrait sheet, in inches.
struct Margins {
    float left;
    float top;
    float right;
    float bottom;
};

// The sample printer's, a device that keeps a quarter of an inch from every edge, the sample's photo paper and
// a borderless paper.
constexpr Margins kSampleMargins = {0.25f, 0.125f, 0.25f, 0.5f};
constexpr Margins kEvenMargins = {0.25f, 0.25f, 0.25f, 0.25f};
constexpr Margins kPhotoMargins = {0.125f, 0.125f, 0.125f, 0.125f};
constexpr Margins kNoMargins = {0, 0, 0, 0};

struct Paper {
    short size;
    // Portrait, in inches.
    float width;
    float height;
};

constexpr Paper kLetter = {DMPAPER_LETTER, 8.5f, 11};
constexpr Paper kA4 = {DMPAPER_A4, 8.2677f, 11.6929f};
constexpr Paper kLegal = {DMPAPER_LEGAL, 8.5f, 14};
constexpr Paper kStatement = {DMPAPER_STATEMENT, 5.5f, 8.5f};
constexpr Paper kA5 = {DMPAPER_A5, 5.8268f, 8.2677f};
// The sample printer's own numbers of borderless Letter and of 4 x 6 photo paper.
constexpr Paper kBorderlessLetter = {263, 8.5f, 11};
constexpr Paper kPhoto = {257, 4, 6};
constexpr Paper kEnvelope = {DMPAPER_ENV_10, 4.125f, 9.5f};

// A landscape sheet is the portrait one turned a quarter to the left: its left edge was the top.
Margins MarginsOf(const Margins& portrait, bool isWide) {
    return isWide ? Margins{portrait.top, portrait.right, portrait.bottom, portrait.left} : portrait;
}

bool IsOfPaper(const DevicePage& device, const Paper& paper) {
    const auto isNear = [](LONG pixels, float inches, DWORD resolution) {
        return std::abs(pixels - inches * static_cast<float>(resolution)) <= 2;
    };
    const bool isWide = device.PageWidthPixels > device.PageHeightPixels;
    return isNear(device.PageWidthPixels, isWide ? paper.height : paper.width, device.ResolutionX) &&
           isNear(device.PageHeightPixels, isWide ? paper.width : paper.height, device.ResolutionY);
}

DevicePage WithMargins(DevicePage device, const Margins& portrait) {
    const Margins margins = MarginsOf(portrait, device.PageWidthPixels > device.PageHeightPixels);
    const auto pixels = [](float inches, DWORD resolution) { return std::lround(inches * resolution); };
    device.MarginLeftPixels = pixels(margins.left, device.ResolutionX);
    device.MarginTopPixels = pixels(margins.top, device.ResolutionY);
    device.PrintableWidthPixels =
        device.PageWidthPixels - device.MarginLeftPixels - pixels(margins.right, device.ResolutionX);
    device.PrintableHeightPixels =
        device.PageHeightPixels - device.MarginTopPixels - pixels(margins.bottom, device.ResolutionY);
    return device;
}

// Width over height of what a page of that paper was drawn on.
double ShapeOf(const Paper& paper, const Margins& portrait, bool isLandscape) {
    const Margins margins = MarginsOf(portrait, isLandscape);
    const double width = isLandscape ? paper.height : paper.width;
    const double height = isLandscape ? paper.width : paper.height;
    return (width - margins.left - margins.right) / (height - margins.top - margins.bottom);
}

// Where the four corners of the page land; unlike PlayedPage::Bounds, of a page turned by any angle.
RECT FootprintOf(const PlayedPage& page) {
    const XFORM& turn = page.transform;
    const RECT& area = page.destination;
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const LONG x : {area.left, area.right}) {
        for (const LONG y : {area.top, area.bottom}) {
            const double across = x * turn.eM11 + y * turn.eM21 + turn.eDx;
            const double down = x * turn.eM12 + y * turn.eM22 + turn.eDy;
            left = std::min(left, across);
            right = std::max(right, across);
            top = std::min(top, down);
            bottom = std::max(bottom, down);
        }
    }
    return {std::lround(left), std::lround(top), std::lround(right), std::lround(bottom)};
}

// How much of each of its sides a page loses to the tenth of a degree by which a side printed upside down
// falls short of a half turn: it shrinks until its corners stay in its cell.
double TiltShrinkOf(const PlayedPage& page) {
    const XFORM& turn = page.transform;
    const double sine = std::abs(turn.eM12);
    if (turn.eM11 >= 0 || sine == 0 || sine > 0.01)
        return 0;
    const double cosine = std::abs(turn.eM11);
    const double width = WidthOf(page.destination);
    const double height = HeightOf(page.destination);
    return 1 - std::min(width / (width * cosine + height * sine), height / (height * cosine + width * sine));
}

// Across and down the side, as played, of a page turned by any angle.
std::pair<double, double> SizeOf(const PlayedPage& page) {
    const XFORM& turn = page.transform;
    const double width = WidthOf(page.destination) * std::hypot(turn.eM11, turn.eM12);
    const double height = HeightOf(page.destination) * std::hypot(turn.eM21, turn.eM22);
    return std::abs(turn.eM12) > std::abs(turn.eM11) ? std::pair(height, width) : std::pair(width, height);
}

// Columns by rows of the cells of a side as one reads it: those of the sheet, turned with the pages in them.
SIZE ReadingGridOf(const PrintedSide& side, DWORD pagesPerSide) {
    const LONG fewer = static_cast<LONG>(std::sqrt(pagesPerSide));
    const bool isWide = side.device.PrintableWidthPixels > side.device.PrintableHeightPixels;
    const LONG columns = isWide ? static_cast<LONG>(pagesPerSide) / fewer : fewer;
    const LONG rows = static_cast<LONG>(pagesPerSide) / columns;
    const XFORM& turn = side.played.front().transform;
    return std::abs(turn.eM12) > std::abs(turn.eM11) ? SIZE{rows, columns} : SIZE{columns, rows};
}

// Where the page that is `index`-th on its side, from 0, is read among the side's cells, row by row, in `order`:
// right then down, down then right, left then down or down then left.
size_t PlaceInOrder(DWORD index, LONG order, SIZE grid) {
    const bool isDownFirst = order == 1 || order == 3;
    const LONG at = static_cast<LONG>(index);
    const LONG row = isDownFirst ? at % grid.cy : at / grid.cx;
    const LONG column = isDownFirst ? at / grid.cy : at % grid.cx;
    const bool isLeftward = order == 2 || order == 3;
    return static_cast<size_t>(row * grid.cx + (isLeftward ? grid.cx - 1 - column : column));
}

enum class Kind { Nup, Booklet, Fitted, Scaled, Poster };

// A poster of two by two sheets, each printed.
constexpr DWORD kPosterTiles = 4;

struct Layout {
    const char* name;
    Kind kind;
    DWORD pagesPerSide = 1;
    // The paper that the document was made for, when it is not the sheet's.
    std::optional<Paper> source = std::nullopt;
    bool isScaledToFit = true;
    LONG percent = 100;
    // Of the n-up pages on a side: right then down, down then right, left then down, down then left.
    LONG order = 0;
};

constexpr Layout kLayouts[] = {
    {"1-up", Kind::Nup, 1},
    {"2-up", Kind::Nup, 2},
    {"4-up", Kind::Nup, 4},
    {"6-up", Kind::Nup, 6},
    {"9-up", Kind::Nup, 9},
    {"16-up", Kind::Nup, 16},
    {"booklet bound left", Kind::Booklet, kBoundLeft},
    {"booklet bound right", Kind::Booklet, kBoundRight},
    {"booklet of Legal", Kind::Booklet, kBoundLeft, kLegal},
    {"booklet of Statement", Kind::Booklet, kBoundRight, kStatement},
    {"Legal fitted", Kind::Fitted, 1, kLegal},
    {"Statement fitted", Kind::Fitted, 1, kStatement},
    {"Statement at its size", Kind::Fitted, 1, kStatement, false},
    {"A5 fitted", Kind::Fitted, 1, kA5},
    {"2-up of Legal fitted", Kind::Nup, 2, kLegal},
    {"4-up of Statement fitted", Kind::Nup, 4, kStatement},
    {"6-up of A5 fitted", Kind::Nup, 6, kA5},
    {"9-up of Legal fitted", Kind::Nup, 9, kLegal},
    {"at 50%", Kind::Scaled, 1, std::nullopt, true, 50},
    {"at 150%", Kind::Scaled, 1, std::nullopt, true, 150},
    {"poster", Kind::Poster},
};

enum class Orientation { Portrait, Landscape, Mixed };

enum class TwoSided { None, Automatic, AutomaticShortEdge, AutomaticTurned, Manual, ManualShortEdge };

// What the duplexer's corrections tell apart besides the layout, and the copies.
struct Mode {
    TwoSided twoSided;
    bool isLeastMargins;
    LONG geometryMode;
    LONG placementMode;
    bool hasLargeTopMargin;
    short copies = 1;
    bool isCollated = false;
    bool hasCovers = false;
};

std::vector<Mode> EveryMode() {
    std::vector<Mode> modes;
    for (const TwoSided twoSided : {TwoSided::None, TwoSided::Automatic, TwoSided::AutomaticShortEdge,
                                    TwoSided::AutomaticTurned, TwoSided::Manual, TwoSided::ManualShortEdge}) {
        const bool isAutomatic = twoSided == TwoSided::Automatic || twoSided == TwoSided::AutomaticTurned ||
                                 twoSided == TwoSided::AutomaticShortEdge;
        for (const bool isLeastMargins : {false, true}) {
            for (const LONG geometryMode : {kGeometryOfDevice, kGeometryOfGdi}) {
                // Only the duplexer looks at the placement and at the top margin.
                for (const LONG placementMode : isAutomatic ? std::vector{0L, 1L} : std::vector{0L}) {
                    for (const bool hasLargeTopMargin : isAutomatic ? std::vector{false, true} : std::vector{false})
                        modes.push_back({twoSided, isLeastMargins, geometryMode, placementMode, hasLargeTopMargin});
                }
            }
        }
    }
    // The copies are made by the processor, collated or not, one-sided and by hand on two sides.
    for (const TwoSided twoSided : {TwoSided::None, TwoSided::Manual}) {
        for (const bool isCollated : {false, true})
            modes.push_back({twoSided, false, kGeometryOfDevice, 0, false, 2, isCollated});
        modes.push_back({twoSided, false, kGeometryOfDevice, 0, false, 1, false, true});
    }
    return modes;
}

struct Sheet {
    const char* name;
    Paper paper;
    Margins margins;
    // Those of the paper that a document fitted to this one was laid out on.
    Margins sourceMargins;
};

constexpr Sheet kSheets[] = {
    {"Letter with the sample margins", kLetter, kSampleMargins, kSampleMargins},
    {"Letter with even margins", kLetter, kEvenMargins, kEvenMargins},
    {"A4 with the sample margins", kA4, kSampleMargins, kSampleMargins},
    {"A4 with even margins", kA4, kEvenMargins, kEvenMargins},
    // Smaller than most documents, with narrower margins than theirs.
    {"A5 with photo margins", kA5, kPhotoMargins, kSampleMargins},
    {"borderless Letter", kBorderlessLetter, kNoMargins, kSampleMargins},
};

// Papers whose grids of two and of six cells lie the other way from Letter's: the pages stand upright in them.
constexpr Sheet kPhotoSheet = {"4 x 6 with photo margins", kPhoto, kPhotoMargins, kSampleMargins};
constexpr Sheet kEnvelopeSheet = {"Envelope #10 with even margins", kEnvelope, kEvenMargins, kSampleMargins};
constexpr Sheet kLetterOfPhotos = {"Letter, of pages with photo margins", kLetter, kSampleMargins, kPhotoMargins};
constexpr Sheet kLetterOfEnvelopes = {"Letter, of pages with even margins", kLetter, kSampleMargins, kEvenMargins};

// A document on its own paper, or fitted to a paper whose grid may lie the other way.
struct Fit {
    // As a layout's name says it.
    const char* name;
    std::optional<Paper> source;
    const Sheet& sheet;
};

const Fit kFits[] = {
    {"", std::nullopt, kSheets[0]},
    {"", std::nullopt, kPhotoSheet},
    {"", std::nullopt, kEnvelopeSheet},
    {" of Letter fitted", kLetter, kPhotoSheet},
    {" of Letter fitted", kLetter, kEnvelopeSheet},
    {" of 4 x 6 fitted", kPhoto, kLetterOfPhotos},
    {" of Envelope #10 fitted", kEnvelope, kLetterOfEnvelopes},
};

constexpr DWORD kNupCounts[] = {2, 4, 6, 9, 16};

struct Case {
    const Layout& layout;
    Orientation orientation;
    const Sheet& sheet;
    Mode mode;

    std::string Describe() const {
        std::ostringstream text;
        text << layout.name << ", orientation " << static_cast<int>(orientation) << ", paper " << sheet.paper.size
             << ", margins " << sheet.margins.top << "/" << sheet.margins.bottom << ", two-sided "
             << static_cast<int>(mode.twoSided) << ", least margins " << mode.isLeastMargins << ", geometry "
             << mode.geometryMode << ", placement " << mode.placementMode << ", large top margin "
             << mode.hasLargeTopMargin << ", copies " << mode.copies << (mode.isCollated ? " collated" : "")
             << (mode.hasCovers ? ", covers" : "") << ", order " << layout.order;
        return text.str();
    }

    Paper PagePaper() const { return layout.source.value_or(sheet.paper); }
    // A document of the sheet's own paper has the sheet's margins.
    Margins PageMargins() const { return layout.source ? sheet.sourceMargins : sheet.margins; }
    // What the device is reset for: the sheet, or the pages' paper while they are measured.
    DevicePage Measured(const DevicePage& device) const {
        return WithMargins(device, IsOfPaper(device, sheet.paper) ? sheet.margins : PageMargins());
    }
    // Copies are made of an odd count, whose last side is not full and, on two sides, has a blank back.
    DWORD Pages() const {
        return layout.kind == Kind::Booklet ? 8 : 2 * layout.pagesPerSide + (mode.copies > 1 ? 1 : 0);
    }
    bool IsLandscape(DWORD page) const {
        return orientation == Orientation::Landscape || (orientation == Orientation::Mixed && page % 2 == 0);
    }
    // The sides of every copy that carry pages, the backs of their sheets and the covers; no other blank side.
    // Nothing for a poster on two sides, which the driver refuses.
    std::optional<size_t> NeededSides() const {
        const bool isTwoSided = mode.twoSided != TwoSided::None || layout.kind == Kind::Booklet;
        if (layout.kind == Kind::Poster && isTwoSided)
            return std::nullopt;
        DWORD sides = DivideRoundingUp(Pages(), layout.pagesPerSide);
        if (layout.kind == Kind::Booklet)
            sides = 2 * BookletSheetCount(Pages());
        else if (layout.kind == Kind::Poster)
            sides = Pages() * kPosterTiles;
        // By hand, a job of one side is printed on one side.
        const bool hasBacks = isTwoSided && (layout.kind == Kind::Booklet || sides > 1);
        const DWORD sheets = hasBacks ? DivideRoundingUp(sides, 2) : sides;
        // A booklet's one cover goes round it.
        const DWORD covers = mode.hasCovers ? (layout.kind == Kind::Booklet ? 1 : 2) : 0;
        return mode.copies * (sheets + covers) * (hasBacks ? 2 : 1);
    }
    // Pages of one orientation read in rows, whichever way their cells lie.
    bool HasPlacesInOrder() const {
        return layout.kind == Kind::Nup && layout.pagesPerSide > 1 && orientation != Orientation::Mixed;
    }

    Job MakeJob() const {
        const Paper paper = PagePaper();
        const Devmode devmode = MakeDevmode([&](TestSettings& keys) {
            keys.Set(Keys::PaperWidthInches, paper.width).Set(Keys::PaperHeightInches, paper.height);
            keys.Set(Keys::DuplexScalingOptions, mode.geometryMode)
                .Set(Keys::MinimizeMarginsEnabled, mode.isLeastMargins);
            if (mode.twoSided == TwoSided::Automatic || mode.twoSided == TwoSided::AutomaticShortEdge ||
                mode.twoSided == TwoSided::AutomaticTurned)
                keys.Set(Keys::ManualDuplexEnabled, 3);
            if (mode.hasLargeTopMargin)
                keys.Set(Keys::TopMarginAdjustment, 200);
        });
        Job job(Pages(), devmode);
        job.Edit([&](PrintJob& print) {
            print.devmode->dmOrientation =
                orientation == Orientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            print.devmode->dmPaperSize = paper.size;
        });
        if (orientation == Orientation::Mixed) {
            for (DWORD page = 2; page <= Pages(); page += 2)
                job.Landscape(page);
        }
        job.Set(&Block::GeometryMode, mode.geometryMode).Set(&Block::MinimizeMargins, mode.isLeastMargins);
        switch (mode.twoSided) {
        case TwoSided::None: break;
        case TwoSided::Automatic: job.Duplex(); break;
        case TwoSided::AutomaticShortEdge: job.Duplex().Set(&Block::BackRotationSense); break;
        case TwoSided::AutomaticTurned: job.Duplex().Set(&Block::Rotate180).Set(&Block::RotationAllowed); break;
        case TwoSided::Manual: job.Manual(); break;
        case TwoSided::ManualShortEdge: job.Manual().Set(&Block::BackRotationSense); break;
        }
        if (mode.hasCovers)
            job.Covers();
        if (mode.copies > 1) {
            if (mode.isCollated)
                job.Collated(mode.copies);
            else
                job.Uncollated(mode.copies);
        }
        switch (layout.kind) {
        case Kind::Nup: job.Nup(layout.pagesPerSide, layout.order); break;
        case Kind::Booklet: job.Booklet(static_cast<LONG>(layout.pagesPerSide)); break;
        case Kind::Scaled: job.Set(&Block::ScalePercent, layout.percent); break;
        case Kind::Poster: job.Poster(0, {0, 1, 2, 3}); break;
        case Kind::Fitted: break;
        }
        if (layout.source) {
            job.Set(&Block::PaperSizeOverride).Set(&Block::PaperSize, sheet.paper.size);
            job.Set(&Block::PaperSizeForced, layout.isScaledToFit);
        }
        return job;
    }
};

struct Matrix : Printing {
    std::vector<PrintedSide> SidesOf(const Case& played) {
        const Spooled spooled = played.MakeJob().Spool(printer);
        spooled->render.editDevice = [&](DevicePage& device) { device = played.Measured(device); };
        spooled->render.editGeometry = [&](PageGeometryInfo& geometry) {
            geometry.PlacementMode = played.mode.placementMode;
        };
        REQUIRE(spooled->Print());
        return spooled->render.sides;
    }

    // What the promise asks of each side, in words; nothing when it holds.
    std::vector<std::string> Faults(const Case& played, const std::vector<PrintedSide>& sides) {
        std::vector<std::string> faults;
        const auto fault = [&](size_t side, const std::string& what) {
            faults.push_back(played.Describe() + ", side " + std::to_string(side + 1) + ": " + what);
        };
        if (const auto needed = played.NeededSides(); needed && sides.size() != *needed)
            faults.push_back(played.Describe() + ": " + std::to_string(sides.size()) + " sides for " +
                             std::to_string(*needed));
        // Laid out once for the job, not once for each side.
        std::optional<LONG> ownGap;
        const bool mayOverhang = played.layout.kind == Kind::Poster || played.layout.percent > 100 ||
                                 (played.layout.source && !played.layout.isScaledToFit);
        for (size_t index = 0; index < sides.size(); ++index) {
            const PrintedSide& side = sides[index];
            const RECT printable = {0, 0, side.device.PrintableWidthPixels, side.device.PrintableHeightPixels};
            if (!IsOfPaper(side.device, played.sheet.paper))
                fault(index, "the sheet is " + std::to_string(side.device.PageWidthPixels) + " x " +
                                 std::to_string(side.device.PageHeightPixels) + ", not paper " +
                                 std::to_string(played.sheet.paper.size));
            std::vector<RECT> pages;
            std::vector<std::pair<double, double>> sizes;
            std::vector<double> shrinks;
            for (const PlayedPage& page : side.played) {
                const RECT bounds = FootprintOf(page);
                sizes.push_back(SizeOf(page));
                shrinks.push_back(TiltShrinkOf(page));
                RECT shown = printable;
                if (page.clip.left != -1 || page.clip.right != -1)
                    IntersectRect(&shown, &shown, &page.clip);
                RECT whole;
                UnionRect(&whole, &bounds, &shown);
                if (!mayOverhang && !EqualRect(&whole, &shown))
                    fault(index,
                          "page " + std::to_string(page.page) + " at " + Text(bounds) + " is cut to " + Text(shown));
                const double shape = static_cast<double>(WidthOf(page.destination)) / HeightOf(page.destination);
                const double own = ShapeOf(played.PagePaper(), played.PageMargins(), played.IsLandscape(page.page));
                if (std::abs(shape / own - 1) > 0.01)
                    fault(index, "page " + std::to_string(page.page) + " at " + Text(bounds) + " has the shape " +
                                     std::to_string(shape) + " for " + std::to_string(own));
                pages.push_back(bounds);
            }
            if (played.HasPlacesInOrder())
                CheckReading(played, side, [&](const std::string& what) { fault(index, what); });
            if (played.layout.kind == Kind::Poster)
                continue;
            // Two pixels of a picture at 100 dots per inch.
            const double alike = side.device.ResolutionX / 50.0;
            if (IsCentred(played) && pages.size() == played.layout.pagesPerSide) {
                RECT all = pages.front();
                for (const RECT& page : pages)
                    UnionRect(&all, &all, &page);
                const LONG across = all.left - (printable.right - all.right);
                const LONG down = all.top - (printable.bottom - all.bottom);
                const LONG unfilled = std::min(WidthOf(printable) - WidthOf(all), HeightOf(printable) - HeightOf(all));
                if (std::abs(across) > alike || std::abs(down) > alike ||
                    (played.layout.pagesPerSide == 1 && unfilled > alike))
                    fault(index, "the pages at " + Text(all) + " do not fill the middle of " + Text(printable));
            }
            for (size_t one = 0; one < pages.size(); ++one) {
                for (size_t other = one + 1; other < pages.size(); ++other) {
                    RECT both;
                    if (IntersectRect(&both, &pages[one], &pages[other]))
                        fault(index, Text(pages[one]) + " overlaps " + Text(pages[other]));
                    // Of two pages alike in their cells, one may be tilted and the other not.
                    const double shrink = std::max(shrinks[one], shrinks[other]);
                    const double tiltAllowance = shrink > 0 ? 2 : 0;
                    const auto isAlike = [&](double first, double second) {
                        return std::abs(first - second) <= alike + shrink * std::max(first, second) + tiltAllowance;
                    };
                    if (!isAlike(sizes[one].first, sizes[other].first) ||
                        !isAlike(sizes[one].second, sizes[other].second))
                        fault(index, Text(pages[one]) + " differs in size from " + Text(pages[other]) + " (" +
                                         std::to_string(sizes[one].first) + " x " + std::to_string(sizes[one].second) +
                                         " against " + std::to_string(sizes[other].first) + " x " +
                                         std::to_string(sizes[other].second) + ")");
                }
            }
            if (played.layout.kind == Kind::Booklet && pages.size() == 2) {
                const LONG gap = CheckFold(side, pages, [&](const std::string& what) { fault(index, what); });
                if (played.layout.source) {
                    if (!ownGap)
                        ownGap = GapOfOwnPaper(played);
                    if (std::abs(gap - *ownGap) > static_cast<LONG>(side.device.ResolutionX / 50))
                        fault(index, "the gap at the fold is " + std::to_string(gap) + " against " +
                                         std::to_string(*ownGap) + " for the sheet's own paper");
                }
            }
        }
        return faults;
    }

    // A side holds the pages that follow the last side's, each in its place in the order as the side reads, and
    // on two sides its sheet turns over about the left edge of the pages as they read, or else about their top.
    template <typename Fault>
    static void CheckReading(const Case& played, const PrintedSide& side, const Fault& fault) {
        if (side.played.empty())
            return;
        const TwoSided twoSided = played.mode.twoSided;
        if (twoSided == TwoSided::Automatic || twoSided == TwoSided::AutomaticShortEdge ||
            twoSided == TwoSided::AutomaticTurned) {
            const XFORM& turn = side.played.front().transform;
            const bool isSideways = std::abs(turn.eM12) > std::abs(turn.eM11);
            const bool readsTall = (side.device.PageWidthPixels < side.device.PageHeightPixels) != isSideways;
            const short duplex =
                readsTall != (twoSided == TwoSided::AutomaticShortEdge) ? DMDUP_VERTICAL : DMDUP_HORIZONTAL;
            if (side.devmode->get()->dmDuplex != duplex)
                fault("the sheet turns over with dmDuplex " + std::to_string(side.devmode->get()->dmDuplex) + " for " +
                      std::to_string(duplex));
        }
        const DWORD perSide = played.layout.pagesPerSide;
        const DWORD first = std::ranges::min(side.played, {}, &PlayedPage::page).page;
        if ((first - 1) % perSide != 0)
            return fault("the side starts with page " + std::to_string(first));
        const SIZE grid = ReadingGridOf(side, perSide);
        std::vector<DWORD> cells(perSide);
        for (DWORD page = first; page < first + perSide && page <= played.Pages(); ++page)
            cells.at(PlaceInOrder(page - first, played.layout.order, grid)) = page;
        PrintedSide expected;
        expected.cells = std::move(cells);
        if (side.cells != expected.cells)
            fault("the pages read " + side.Describe() + " for " + expected.Describe() + " in " +
                  std::to_string(grid.cx) + " columns");
    }

    // Pages of other paper are scaled to fill the printable area, or their cells, and centred there. Elsewhere the
    // duplexer's corrections move the cells, and a page of the sheet's own paper keeps its margins as they fall.
    static bool IsCentred(const Case& played) {
        return played.layout.source && played.layout.isScaledToFit && played.layout.kind != Kind::Booklet &&
               played.mode.twoSided == TwoSided::None;
    }

    // The gap at the fold of the same booklet of the sheet's own paper.
    LONG GapOfOwnPaper(const Case& played) {
        Layout own = played.layout;
        own.source = std::nullopt;
        const auto sides = SidesOf({own, played.orientation, played.sheet, played.mode});
        // A cover comes before the first side of two pages.
        const auto side = std::ranges::find_if(sides, [](const PrintedSide& one) { return one.played.size() == 2; });
        REQUIRE(side != sides.end());
        return CheckFold(*side, {FootprintOf(side->played[0]), FootprintOf(side->played[1])},
                         [](const std::string&) {});
    }

    static std::string Text(const RECT& area) {
        return "{" + std::to_string(area.left) + ", " + std::to_string(area.top) + ", " + std::to_string(area.right) +
               ", " + std::to_string(area.bottom) + "}";
    }

    // The fold is the middle of the paper, across its long side. Answers the gap between the pages.
    template <typename Fault>
    static LONG CheckFold(const PrintedSide& side, std::vector<RECT> pages, const Fault& fault) {
        const DevicePage& device = side.device;
        const bool isTall = device.PageWidthPixels < device.PageHeightPixels;
        LONG RECT::*const from = isTall ? &RECT::top : &RECT::left;
        LONG RECT::*const to = isTall ? &RECT::bottom : &RECT::right;
        const LONG fold = isTall ? device.PageHeightPixels / 2 - device.MarginTopPixels
                                 : device.PageWidthPixels / 2 - device.MarginLeftPixels;
        std::ranges::sort(pages, {}, from);
        const LONG fiftieth = static_cast<LONG>(device.ResolutionX / 50);
        if (std::abs(pages[0].*to + pages[1].*from - 2 * fold) > fiftieth)
            fault("the gap " + std::to_string(pages[0].*to) + " to " + std::to_string(pages[1].*from) +
                  " is not centred on the fold at " + std::to_string(fold));
        if (std::abs(pages[0].*from + pages[1].*to - 2 * fold) > fiftieth)
            fault("the pages do not mirror each other about the fold");
        return pages[1].*from - pages[0].*to;
    }
};

// The n-up orders are told apart by the places of the pages, which the duplexer's corrections do not move.
std::vector<Mode> OrderModes() {
    std::vector<Mode> modes;
    for (const Mode& mode : EveryMode()) {
        if (!mode.isLeastMargins && mode.geometryMode == kGeometryOfDevice && mode.placementMode == 0 &&
            !mode.hasLargeTopMargin)
            modes.push_back(mode);
    }
    return modes;
}

// A case of its own for each layout on each sheet, in every orientation and mode, so that the matrix grows in cases
// rather than in the time that one takes. N-up and booklets of other paper measure every page, and have a case for
// each orientation.
struct Slice {
    const Layout& layout;
    const Sheet& sheet;
    std::optional<Orientation> orientation = std::nullopt;
    // Every n-up order of the layout, in the modes that can move a page.
    bool isEveryOrder = false;
};

// For each count of pages to a side and each fit, an n-up layout of every order.
const std::vector<Layout>& OrderedLayouts() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const DWORD count : kNupCounts) {
            for (const Fit& fit : kFits)
                all.push_back(std::to_string(count) + "-up in every order" + fit.name);
        }
        return all;
    }();
    static const std::vector<Layout> layouts = [] {
        std::vector<Layout> all;
        for (const DWORD count : kNupCounts) {
            for (const Fit& fit : kFits)
                all.push_back({names[all.size()].c_str(), Kind::Nup, count, fit.source});
        }
        return all;
    }();
    return layouts;
}

constexpr Orientation kOrientations[] = {Orientation::Portrait, Orientation::Landscape, Orientation::Mixed};
constexpr const char* kOrientationNames[] = {"portrait", "landscape", "mixed"};

const std::vector<Slice>& Slices() {
    static const std::vector<Slice> slices = [] {
        std::vector<Slice> all;
        for (const Layout& layout : kLayouts) {
            for (const Sheet& sheet : kSheets) {
                if ((layout.kind != Kind::Nup && layout.kind != Kind::Booklet) || !layout.source) {
                    all.push_back({layout, sheet});
                    continue;
                }
                // A booklet has no pages of mixed orientations.
                for (const Orientation orientation : kOrientations) {
                    if (layout.kind == Kind::Nup || orientation != Orientation::Mixed)
                        all.push_back({layout, sheet, orientation});
                }
            }
        }
        for (size_t index = 0; index < OrderedLayouts().size(); ++index)
            all.push_back({OrderedLayouts()[index], kFits[index % std::size(kFits)].sheet, std::nullopt, true});
        return all;
    }();
    return slices;
}

void CheckSlice() {
    const Slice& slice = Slices().at(CurrentSlice());
    Matrix matrix;
    std::vector<std::string> faults;
    size_t jobs = 0;
    const auto check = [&](const Layout& layout, Orientation orientation, const std::vector<Mode>& modes) {
        for (const Mode& mode : modes) {
            const Case played = {layout, orientation, slice.sheet, mode};
            const auto found = matrix.Faults(played, matrix.SidesOf(played));
            faults.insert(faults.end(), found.begin(), found.end());
            ++jobs;
        }
    };
    for (const Orientation orientation : kOrientations) {
        if ((orientation == Orientation::Mixed && (slice.layout.kind != Kind::Nup || slice.isEveryOrder)) ||
            (slice.orientation && orientation != *slice.orientation))
            continue;
        if (!slice.isEveryOrder) {
            check(slice.layout, orientation, EveryMode());
            continue;
        }
        for (LONG order = 0; order <= kLastNupOrder; ++order) {
            Layout ordered = slice.layout;
            ordered.order = order;
            check(ordered, orientation, OrderModes());
        }
    }
    MESSAGE(jobs << " jobs, " << faults.size() << " faults");
    for (const std::string& fault : faults)
        MESSAGE(fault);
    CHECK(faults.empty());
}

const bool kRegistered = RegisterSlices(
    "every page of every layout prints whole, in its shape and clear of the other pages",
    [] {
        std::vector<std::string> names;
        for (const Slice& slice : Slices()) {
            std::string name = slice.layout.name + " on "s + slice.sheet.name;
            if (slice.orientation)
                name += ", "s + kOrientationNames[static_cast<size_t>(*slice.orientation)];
            names.push_back(name);
        }
        return names;
    }(),
    CheckSlice);

}  // namespace
