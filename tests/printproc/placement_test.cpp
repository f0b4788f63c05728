// Where on its side a page is played.

#include <cmath>
#include <numbers>

#include "printproc/emf/job_settings.h"
#include "printproc/placement/cell_geometry.h"
#include "standin/spooler/side_picture.h"
#include "tests/printproc/printing.h"

namespace {

// The sheet's printable size is 4800 by 6350.
constexpr DeviceCaps kLetter = {{600, 600}, {4801, 6351}, {5100, 6600}, {150, 125}};
constexpr PageGeometryInfo kGeometry = {4800, 6350, 150, 125, 150, 125, FALSE, {}, 0};

// The sample printer's sheets: a quarter of an inch at the sides, an eighth at the top, half at the bottom.
constexpr DeviceCaps kTall = {{600, 600}, {4800, 6225}, {5100, 6600}, {150, 75}};
constexpr DeviceCaps kWide = {{600, 600}, {6225, 4800}, {6600, 5100}, {75, 150}};

// The same sheets as the render side measures them for a print.
constexpr DevicePage kTallPage = {600, 600, 150, 75, 4800, 6225, 5100, 6600};
constexpr DevicePage kWidePage = {600, 600, 75, 150, 6225, 4800, 6600, 5100};

// What the render side reports of such a sheet.
constexpr PageGeometryInfo GeometryOf(const DeviceCaps& caps, LONG placementMode = 0) {
    return {caps.Printable.cx, caps.Printable.cy, caps.Offset.x, caps.Offset.y, caps.Offset.x, caps.Offset.y, FALSE, {},
            placementMode};
}

Numbers CellOf(const CellRequest& request) {
    return EdgesOf(ComputeNupCell(request).value().Cell);
}

// How far the played page's width over its height is from that of the printable area it was drawn for.
double DistortionOf(const RECT& played, bool isTurned, SIZE printable) {
    const double width = isTurned ? HeightOf(played) : WidthOf(played);
    const double height = isTurned ? WidthOf(played) : HeightOf(played);
    return std::abs(width / height * printable.cy / printable.cx - 1);
}

double DistortionOf(const CellGeometry& placed) {
    return DistortionOf(placed.Cell, placed.Rotated, placed.Sheet.Printable);
}

// A sheet of the sample printer in each of the render side's modes that the corrections tell apart.
struct SheetVariant {
    DeviceCaps caps;
    PageGeometryInfo geometry;
    Block settings = {};
};

std::vector<SheetVariant> EverySheetVariant() {
    std::vector<SheetVariant> variants;
    for (const DeviceCaps& caps : {kTall, kWide}) {
        for (const LONG placementMode : {0, 1}) {
            for (const LONG geometryMode : {0L, kGeometryOfDevice, kGeometryOfGdi}) {
                for (const BOOL leastMargins : {FALSE, TRUE}) {
                    SheetVariant& variant = variants.emplace_back(caps, GeometryOf(caps, placementMode));
                    variant.settings.GeometryMode = geometryMode;
                    variant.settings.MinimizeMargins = leastMargins;
                }
            }
        }
    }
    return variants;
}

CellRequest RequestOn(const SheetVariant& sheet, DWORD pagesPerSide, DWORD cell, RotationKind kind,
                      const DuplexerFacts& duplexer) {
    return {.Settings = sheet.settings,
            .Geometry = sheet.geometry,
            .Caps = sheet.caps,
            .PagesPerSide = pagesPerSide,
            .Cell = cell,
            .Rotation = kind,
            .Duplexer = duplexer};
}

Numbers TurnOf(const PlayedPage& page) {
    const XFORM& turn = page.transform;
    return {std::lround(turn.eM11), std::lround(turn.eM12), std::lround(turn.eDx), std::lround(turn.eDy)};
}

}  // namespace

TEST_CASE("cells are computed to the pixel") {
    const Block plain = {};
    const struct {
        DWORD pagesPerSide;
        DWORD cell;
        RotationKind kind;
        Numbers edges;
    } kCells[] = {
        {1, 0, RotationKind::Left, {0, 0, 4801, 6351}},       {2, 0, RotationKind::Left, {423, 3268, 4377, 6257}},
        {2, 1, RotationKind::Left, {423, 93, 4377, 3082}},    {2, 0, RotationKind::Half, {423, 93, 4377, 3082}},
        {4, 1, RotationKind::Left, {2470, 93, 4730, 3082}},   {6, 0, RotationKind::Left, {45, 4418, 2355, 6165}},
        {9, 5, RotationKind::Left, {3247, 2178, 4753, 4171}}, {16, 0, RotationKind::Half, {3635, 4808, 4765, 6304}},
    };
    for (const auto& expected : kCells)
        CHECK(CellOf({plain, kGeometry, kLetter, expected.pagesPerSide, expected.cell, expected.kind}) ==
              expected.edges);
    CHECK(EdgesOf(ComputeNupCell({.Settings = plain,
                                  .Geometry = kGeometry,
                                  .Caps = kLetter,
                                  .PagesPerSide = 2,
                                  .Cell = 0,
                                  .WithBorder = true})
                      ->Border) == Numbers{10, 3185, 4790, 6340});
    CHECK_FALSE(ComputeNupCell({plain, kGeometry, kLetter, 3, 0}));
    CHECK_FALSE(ComputeNupCell({plain, kGeometry, {{0, 600}, {}, {5100, 6600}, {}}, 2, 0}));
    CHECK_FALSE(ComputeNupCell({plain, kGeometry, {{600, 300}, {-MAXLONG, 100}, {MAXLONG, 6600}, {}}, 2, 0}));

    // At half the vertical resolution the same place on the paper.
    constexpr DeviceCaps kCoarse = {{600, 300}, {4801, 3176}, {5100, 3300}, {150, 62}};
    Block device = {};
    device.GeometryMode = 1;
    for (const Block& settings : {plain, device})
        CHECK(CellOf({settings, {4800, 3175, 150, 62, 150, 62, FALSE, {}, 0}, kCoarse, 2, 1}) ==
              Numbers{422, 46, 4375, 1540});
}

TEST_CASE("pages keep their proportions however the duplexer's corrections change their cells") {
    const DuplexerFacts kDuplexers[] = {
        {true, false}, {true, true}, {true, false, DMORIENT_PORTRAIT}, {true, false, DMORIENT_LANDSCAPE}};
    for (const SheetVariant& sheet : EverySheetVariant()) {
        for (const DuplexerFacts& duplexer : kDuplexers) {
            for (const short orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
                for (const DWORD pagesPerSide : {2, 4, 6, 9, 16}) {
                    for (DWORD cell = 0; cell < pagesPerSide; ++cell) {
                        for (const RotationKind kind : {RotationKind::Left, RotationKind::Half}) {
                            CellRequest request = RequestOn(sheet, pagesPerSide, cell, kind, duplexer);
                            request.PageOrientation = orientation;
                            CAPTURE(sheet.caps.Physical.cx);
                            CAPTURE(sheet.geometry.PlacementMode);
                            CAPTURE(sheet.settings.GeometryMode);
                            CAPTURE(sheet.settings.MinimizeMargins);
                            CAPTURE(orientation);
                            CAPTURE(pagesPerSide);
                            CAPTURE(cell);
                            CHECK(DistortionOf(ComputeNupCell(request).value()) < 0.01);
                        }
                    }
                }
            }
        }
    }

    // Where the duplexer has no correction for the layout, the cells are those of one-sided printing.
    const SheetVariant letter = {kLetter, kGeometry};
    for (const DWORD pagesPerSide : {9, 16}) {
        for (DWORD cell = 0; cell < pagesPerSide; ++cell)
            CHECK(CellOf(RequestOn(letter, pagesPerSide, cell, RotationKind::Left, {true})) ==
                  CellOf(RequestOn(letter, pagesPerSide, cell, RotationKind::Left, {false})));
    }
}

TEST_CASE("a booklet's two pages mirror each other about the middle of the sheet, on its paper and on other") {
    const auto bothPages = [](SheetVariant sheet, RotationKind kind, bool isDuplexerInUse,
                              const PageSizeRecord* paper = nullptr) {
        sheet.settings.Booklet = kBoundLeft;
        sheet.settings.PaperSizeOverride = sheet.settings.PaperSizeForced = paper != nullptr;
        std::vector<CellGeometry> cells;
        for (const DWORD cell : {0, 1}) {
            CellRequest request = RequestOn(sheet, 2, cell, kind, {isDuplexerInUse});
            request.PageSize = paper;
            cells.push_back(ComputeNupCell(request).value());
        }
        return cells;
    };
    // Pages of the sheet's own paper, and of paper larger and smaller than its half, upright on the sheet.
    const std::optional<SIZE> kPapers[] = {std::nullopt, SIZE{4800, 8100}, SIZE{2100, 3200}};
    for (const SheetVariant& sheet : EverySheetVariant()) {
        // The sheet folds across its long side.
        const DeviceCaps& caps = sheet.caps;
        const bool isTall = caps.Physical.cx < caps.Physical.cy;
        LONG RECT::*const from = isTall ? &RECT::top : &RECT::left;
        LONG RECT::*const to = isTall ? &RECT::bottom : &RECT::right;
        const LONG fold = isTall ? caps.Physical.cy / 2 - caps.Offset.y : caps.Physical.cx / 2 - caps.Offset.x;
        for (std::optional<SIZE> printable : kPapers) {
            if (printable && !isTall)
                std::swap(printable->cx, printable->cy);
            std::optional<PageSizeRecord> paper;
            if (printable)
                paper = {{*printable, {printable->cx + 300, printable->cy + 300}}, {}, DMPAPER_A4};
            for (const RotationKind kind : {RotationKind::Left, RotationKind::Half}) {
                for (const bool isDuplexerInUse : {false, true}) {
                    const auto cells = bothPages(sheet, kind, isDuplexerInUse, paper ? &*paper : nullptr);
                    const auto [first, second] =
                        std::ranges::minmax(cells, {}, [&](const CellGeometry& placed) { return placed.Cell.*from; });
                    CAPTURE(caps.Physical.cx);
                    CAPTURE(sheet.geometry.PlacementMode);
                    CAPTURE(sheet.settings.GeometryMode);
                    CAPTURE(sheet.settings.MinimizeMargins);
                    CAPTURE(printable.value_or(SIZE{}).cx);
                    CAPTURE(isDuplexerInUse);
                    CHECK(first.Cell.*to <= fold);
                    CHECK(second.Cell.*from >= fold);
                    CHECK(std::abs(first.Cell.*to + second.Cell.*from - 2 * fold) <= 2);
                    CHECK(std::abs(first.Cell.*from + second.Cell.*to - 2 * fold) <= 2);
                    CHECK(std::abs(WidthOf(first.Cell) - WidthOf(second.Cell)) <= 1);
                    CHECK(std::abs(HeightOf(first.Cell) - HeightOf(second.Cell)) <= 1);
                    // The duplexer's corrections and the gutter of the GDI geometry move the printable area.
                    const bool isMoved = isDuplexerInUse || sheet.settings.GeometryMode == kGeometryOfGdi;
                    for (const CellGeometry& placed : cells) {
                        const RECT& page = placed.Cell;
                        CHECK(DistortionOf(page, placed.Rotated, printable.value_or(placed.Sheet.Printable)) < 0.01);
                        if (printable)
                            CHECK(std::abs(placed.FitScale * printable->cy - WidthOf(page)) <= 1);
                        if (!isMoved) {
                            CHECK((page.left >= 0 && page.top >= 0));
                            CHECK((page.right <= caps.Printable.cx && page.bottom <= caps.Printable.cy));
                        }
                    }
                }
            }
        }
    }

    // On the sample's sheet the duplexer keeps three margins clear of the bottom, for the page next to it.
    SheetVariant sample = {kTall, GeometryOf(kTall)};
    sample.settings.GeometryMode = kGeometryOfDevice;
    CHECK(bothPages(sample, RotationKind::Left, true)[0].Cell.bottom <= kTall.Printable.cy - 3 * kTall.Offset.x);

    // With even margins and nothing to correct, a booklet's side is the 2-up side, whose middle is the sheet's.
    for (const LONG geometryMode : {0L, kGeometryOfDevice}) {
        SheetVariant letter = {kLetter, kGeometry};
        letter.settings.GeometryMode = geometryMode;
        std::vector<Numbers> edges;
        for (const CellGeometry& placed : bothPages(letter, RotationKind::Left, false))
            edges.push_back(EdgesOf(placed.Cell));
        CHECK(edges == std::vector<Numbers>{{423, 3268, 4377, 6257}, {423, 93, 4377, 3082}});
    }
}

TEST_CASE("a page of other paper is centred at its size, or scaled to fill the printable area and centred on it") {
    const PageSizeRecord small = {{{2400, 3000}, {2700, 3250}}, {}, DMPAPER_A6};
    const PageSizeRecord large = {{{6300, 9950}, {6600, 10200}}, {}, DMPAPER_TABLOID};
    const auto fitted = [](const Block& settings, const PageSizeRecord& page, const DeviceCaps& caps = kLetter) {
        return ComputeNupCell({.Settings = settings,
                               .Geometry = GeometryOf(caps),
                               .Caps = caps,
                               .PagesPerSide = 1,
                               .Cell = 0,
                               .PageSize = &page})
            .value();
    };
    Block settings = {};
    settings.PaperSizeOverride = TRUE;
    CHECK(EdgesOf(fitted(settings, small).Cell) == Numbers{1200, 1675, 3601, 4676});
    CHECK(EdgesOf(fitted(settings, large).Cell) == Numbers{-750, -1800, 5551, 8151});
    settings.PaperSizeForced = TRUE;
    CHECK(EdgesOf(fitted(settings, small).Cell) == Numbers{0, 175, 4800, 6175});
    CHECK(EdgesOf(fitted(settings, large).Cell) == Numbers{390, 0, 4410, 6350});

    // On sheets with narrower margins than the page's paper, on borderless ones and on ones of other
    // proportions, a scaled page stays inside the printable area, in its shape, with as much room on either side.
    constexpr DeviceCaps kBorderless = {{600, 600}, {2400, 3600}, {2400, 3600}, {0, 0}};
    constexpr DeviceCaps kBorderlessWide = {{600, 600}, {3600, 2400}, {3600, 2400}, {0, 0}};
    const PageSizeRecord kPages[] = {
        small,
        large,
        {{{2850, 4050}, {3000, 4200}}, {}, DMPAPER_A6},  // a photo, an eighth of an inch from each edge
        {{{6225, 4800}, {6600, 5100}}, {}, DMPAPER_LETTER},
        {{{3600, 2400}, {3600, 2400}}, {}, DMPAPER_A6},
    };
    for (const DeviceCaps& caps : {kLetter, kTall, kWide, kBorderless, kBorderlessWide}) {
        for (const PageSizeRecord& page : kPages) {
            const CellGeometry placed = fitted(settings, page, caps);
            const RECT& cell = placed.Cell;
            const SIZE printable = placed.Sheet.Printable;
            CAPTURE(caps.Printable.cx);
            CAPTURE(page.Own.Printable.cx);
            CHECK((cell.left >= 0 && cell.top >= 0 && cell.right <= printable.cx && cell.bottom <= printable.cy));
            CHECK((WidthOf(cell) == printable.cx || HeightOf(cell) == printable.cy));
            CHECK(std::abs(cell.left - (printable.cx - cell.right)) <= 1);
            CHECK(std::abs(cell.top - (printable.cy - cell.bottom)) <= 1);
            CHECK(DistortionOf(cell, false, page.Own.Printable) < 0.01);
        }
    }
}

TEST_CASE("a booklet's page of other paper fills in proportion the room of a page of the sheet's own paper") {
    constexpr DeviceCaps kLandscape = {{600, 600}, {6351, 4801}, {6600, 5100}, {125, 150}};
    // In each orientation, a larger and a smaller page of squat and of slender paper. The rooms are the cells of a
    // booklet of the sheet's own paper, {423, 3268, 4377, 6257} and {423, 93, 4377, 3082} upright: a page keeps
    // to the fold side of its room, with the same margin there, and along the fold is centred on the sheet.
    const struct {
        SIZE printable;
        Numbers cells[2];
    } kPages[] = {
        {{4800, 6200}, {{469, 3268, 4330, 6257}, {469, 93, 4330, 3082}}},
        {{2100, 2500}, {{621, 3268, 4179, 6257}, {621, 93, 4179, 3082}}},
        {{4800, 8100}, {{423, 3268, 4377, 5611}, {423, 739, 4377, 3082}}},
        {{1800, 3700}, {{423, 3268, 4377, 5192}, {423, 1158, 4377, 3082}}},
        {{6200, 4800}, {{93, 469, 3082, 4330}, {3268, 469, 6257, 4330}}},
        {{2500, 2100}, {{93, 621, 3082, 4179}, {3268, 621, 6257, 4179}}},
        {{8100, 4800}, {{739, 423, 3082, 4377}, {3268, 423, 5611, 4377}}},
        {{3700, 1800}, {{1158, 423, 3082, 4377}, {3268, 423, 5192, 4377}}},
    };
    Block settings = {};
    settings.Booklet = settings.PaperSizeOverride = settings.PaperSizeForced = TRUE;
    for (const auto& [printable, cells] : kPages) {
        const PageSizeRecord page = {{printable, {printable.cx + 300, printable.cy + 300}}, {}, DMPAPER_A4};
        const bool isPortrait = printable.cx < printable.cy;
        for (const DWORD cell : {0, 1}) {
            const CellGeometry placed = ComputeNupCell({.Settings = settings,
                                                        .Geometry = kGeometry,
                                                        .Caps = isPortrait ? kLetter : kLandscape,
                                                        .PagesPerSide = 2,
                                                        .Cell = cell,
                                                        .PageSize = &page})
                                            .value();
            CHECK(EdgesOf(placed.Cell) == cells[cell]);
            // The page's height lies across the turned cell.
            CHECK(std::abs(placed.FitScale * printable.cy - WidthOf(placed.Cell)) <= 1);
        }
    }

    // Without leave to enlarge it, a smaller page keeps its size, against the fold.
    settings.PaperSizeForced = FALSE;
    const PageSizeRecord small = {{{2100, 2500}, {2400, 2800}}, {}, DMPAPER_A6};
    const CellGeometry unscaled = ComputeNupCell({.Settings = settings,
                                                  .Geometry = kGeometry,
                                                  .Caps = kLetter,
                                                  .PagesPerSide = 2,
                                                  .Cell = 1,
                                                  .PageSize = &small})
                                      .value();
    CHECK(EdgesOf(unscaled.Cell) == Numbers{1150, 982, 3650, 3082});
    CHECK(unscaled.FitScale == 1);
}

TEST_CASE_FIXTURE(Printing, "pages are turned into their cells and scaled") {
    const auto played = [&](const Job& job, size_t side = 0, size_t index = 0) {
        const Spooled spooled = job.Spool(printer);
        spooled->render.editDevice = [](DevicePage& device) {
            if (device.PageWidthPixels < device.PageHeightPixels)
                device = {600, 600, 150, 125, 4801, 6351, 5100, 6600};
        };
        REQUIRE(spooled->Print());
        return spooled->render.sides.at(side).played.at(index);
    };
    const PlayedPage first = played(Job(2).Nup(2).Set(&Block::PageBorders));
    CHECK(EdgesOf(first.destination) == Numbers{0, 0, 2989, 3954});
    CHECK(TurnOf(first) == Numbers{0, -1, 423, 6257});
    CHECK(EdgesOf(first.clip) == Numbers{423, 3268, 4377, 6257});
    CHECK(EdgesOf(first.border) == Numbers{10, 3185, 4790, 6340});
    CHECK(EdgesOf(played(Job(1)).border) == Numbers(4, -1));

    // A tenth of a degree short of a half turn, a page turns about the middle of its cell, which still clips it,
    // and is made as much smaller as keeps its corners in the cell: by sin 0.1 degrees of the other side.
    const PlayedPage upsideDown = played(Job(1).Set(&Block::Rotate180).Set(&Block::RotationAllowed));
    CHECK(TurnOf(upsideDown) == Numbers{-1, 0, 4807, 6347});
    CHECK(EdgesOf(upsideDown.destination) == Numbers{6, 8, 4795, 6343});
    CHECK(EdgesOf(upsideDown.clip) == Numbers{0, 0, 4801, 6351});
    CHECK(TurnOf(played(Job(2).Nup(4).Landscape(2), 0, 1)) == Numbers{0, -1, 2470, 3082});
    CHECK(TurnOf(played(Job(2).Nup(2).Landscape(2), 0, 1)) == Numbers{-1, 0, 4803, 3171});
    const Job manual = Job(2).Manual().Set(&Block::RotationAllowed);
    CHECK(TurnOf(played(manual, 0))[0] == -1);
    CHECK(TurnOf(played(manual, 1))[0] == 1);
    CHECK(TurnOf(played(Job(manual).Set(&Block::BackRotationSense), 0))[0] == 1);

    // The duplexer keeps a page two and a half left margins clear of the bottom, and the page keeps its shape.
    const Devmode duplexer = MakeDevmode([](TestSettings& keys) { keys.Set(Keys::ManualDuplexEnabled, 3); });
    CHECK(EdgesOf(played(Job(2, duplexer)).destination) == Numbers{142, 0, 4659, 6351 - 375});
}

struct Paper {
    short size;
    float width;
    float height;
};

// The pages are turned into two and six cells on Letter, into two on 4 x 6 and into none on Envelope #10.
constexpr Paper kLetterPaper = {DMPAPER_LETTER, 8.5f, 11};
constexpr Paper kPhotoPaper = {257, 4, 6};
constexpr Paper kEnvelopePaper = {DMPAPER_ENV_10, 4.125f, 9.5f};

Job OnPaper(const Paper& paper, DWORD pages, short orientation) {
    const Devmode devmode = MakeDevmode([&](TestSettings& keys) {
        keys.Set(Keys::PaperWidthInches, paper.width).Set(Keys::PaperHeightInches, paper.height);
    });
    return Job(pages, devmode).Edit([&](PrintJob& print) {
        print.devmode->dmPaperSize = paper.size;
        print.devmode->dmOrientation = orientation;
    });
}

// Pages that read upright on their sheet bind on its long edge by a half turn of the first pass, as one page to a
// side does; pages that lie across it, in turned cells, need none.
TEST_CASE_FIXTURE(Printing,
                  "by hand, the first pass turns for the binding as the pages read, whichever way the cells lie") {
    struct Binding {
        Paper paper;
        DWORD pagesPerSide;
        short orientation;
        bool isShortEdge;
        bool turnsFirstPass;
    };
    const Binding bindings[] = {
        {kLetterPaper, 1, DMORIENT_PORTRAIT, false, true},     {kLetterPaper, 2, DMORIENT_PORTRAIT, false, false},
        {kLetterPaper, 4, DMORIENT_PORTRAIT, false, true},     {kLetterPaper, 6, DMORIENT_PORTRAIT, false, false},
        {kLetterPaper, 2, DMORIENT_LANDSCAPE, false, true},    {kLetterPaper, 6, DMORIENT_PORTRAIT, true, true},
        {kPhotoPaper, 2, DMORIENT_PORTRAIT, false, false},     {kPhotoPaper, 6, DMORIENT_PORTRAIT, false, true},
        {kPhotoPaper, 6, DMORIENT_LANDSCAPE, false, false},    {kPhotoPaper, 6, DMORIENT_PORTRAIT, true, false},
        {kEnvelopePaper, 2, DMORIENT_PORTRAIT, false, true},   {kEnvelopePaper, 6, DMORIENT_PORTRAIT, false, true},
        {kEnvelopePaper, 2, DMORIENT_LANDSCAPE, false, false}, {kEnvelopePaper, 2, DMORIENT_PORTRAIT, true, false},
    };
    for (const auto& [paper, pagesPerSide, orientation, isShortEdge, turnsFirstPass] : bindings) {
        CAPTURE(paper.size);
        CAPTURE(pagesPerSide);
        CAPTURE(orientation);
        CAPTURE(isShortEdge);
        const Job job = OnPaper(paper, 2 * pagesPerSide, orientation)
                            .Nup(pagesPerSide)
                            .Manual()
                            .Set(&Block::RotationAllowed)
                            .Set(&Block::BackRotationSense, isShortEdge);
        const Spooled spooled = job.Print(printer);
        const auto& sides = spooled->render.sides;
        REQUIRE(sides.size() == 2);
        // The first pass is played half a turn from the second, or as it is.
        const auto turnOf = [](const PrintedSide& side) {
            const XFORM& turn = side.played.at(0).transform;
            return std::pair(std::lround(turn.eM11), std::lround(turn.eM12));
        };
        const auto [firstAcross, firstDown] = turnOf(sides[0]);
        const auto [secondAcross, secondDown] = turnOf(sides[1]);
        const bool isHalfTurned = firstAcross == -secondAcross && firstDown == -secondDown;
        CHECK(isHalfTurned == turnsFirstPass);
        CHECK((isHalfTurned || (firstAcross == secondAcross && firstDown == secondDown)));
    }
}

TEST_CASE_FIXTURE(Printing,
                  "a printed booklet folds at the middle of its sheet and keeps its pages' shape on any paper") {
    // Letter sheets measure as the sample printer's; pages of other paper keep a quarter of an inch all round.
    const auto sidesOf = [&](const Job& job) {
        const Spooled spooled = job.Spool(printer);
        spooled->render.editDevice = [](DevicePage& device) {
            for (const DevicePage& letter : {kTallPage, kWidePage}) {
                if (device.PageWidthPixels == letter.PageWidthPixels &&
                    device.PageHeightPixels == letter.PageHeightPixels)
                    device = letter;
            }
        };
        REQUIRE(spooled->Print());
        return spooled->render.sides;
    };
    // The sheet's own paper, and pages larger and smaller than half a Letter sheet fitted to it, in inches.
    const struct {
        short paper;
        float width;
        float height;
    } kPapers[] = {{DMPAPER_LETTER, 8.5f, 11}, {DMPAPER_LEGAL, 8.5f, 14}, {DMPAPER_STATEMENT, 5.5f, 8.5f}};
    for (const auto& [paper, inchesWide, inchesHigh] : kPapers) {
        const bool isFitted = paper != DMPAPER_LETTER;
        for (const bool isAutomatic : {true, false}) {
            const Devmode devmode = MakeDevmode([&](TestSettings& keys) {
                if (isFitted)
                    keys.Set(Keys::PaperWidthInches, inchesWide).Set(Keys::PaperHeightInches, inchesHigh);
                if (isAutomatic)
                    keys.Set(Keys::ManualDuplexEnabled, 3);
            });
            for (const LONG binding : {kBoundLeft, kBoundRight}) {
                for (const short orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
                    Job job = Job(4, devmode).Booklet(binding);
                    job.Set(&Block::GeometryMode, kGeometryOfDevice).Edit([=](PrintJob& print) {
                        print.devmode->dmOrientation = orientation;
                        print.devmode->dmPaperSize = paper;
                    });
                    if (isFitted)
                        job.Set(&Block::PaperSizeOverride)
                            .Set(&Block::PaperSizeForced)
                            .Set(&Block::PaperSize, DMPAPER_LETTER);
                    if (!isAutomatic)
                        job.Manual();
                    const bool isTall = orientation == DMORIENT_PORTRAIT;
                    const DevicePage& sheet = isTall ? kTallPage : kWidePage;
                    LONG RECT::*const from = isTall ? &RECT::top : &RECT::left;
                    LONG RECT::*const to = isTall ? &RECT::bottom : &RECT::right;
                    const LONG fold = isTall ? sheet.PageHeightPixels / 2 - sheet.MarginTopPixels
                                             : sheet.PageWidthPixels / 2 - sheet.MarginLeftPixels;
                    SIZE printable = {sheet.PrintableWidthPixels, sheet.PrintableHeightPixels};
                    if (isFitted) {
                        printable = {std::lround(inchesWide * 600) - 300, std::lround(inchesHigh * 600) - 300};
                        if (!isTall)
                            std::swap(printable.cx, printable.cy);
                    }
                    const std::vector<PrintedSide> sides = sidesOf(job);
                    CHECK(sides.size() == 2);
                    for (const PrintedSide& side : sides) {
                        REQUIRE(side.played.size() == 2);
                        auto pages = std::array{side.played[0].Bounds(), side.played[1].Bounds()};
                        std::ranges::sort(pages, {}, from);
                        CAPTURE(paper);
                        CAPTURE(isAutomatic);
                        CAPTURE(binding);
                        CAPTURE(orientation);
                        // Within a fiftieth of an inch, and neither across the fold.
                        CHECK(std::abs(pages[0].*to + pages[1].*from - 2 * fold) <= 24);
                        CHECK(pages[0].*to <= fold);
                        CHECK(pages[1].*from >= fold);
                        CHECK(WidthOf(pages[0]) == WidthOf(pages[1]));
                        CHECK(HeightOf(pages[0]) == HeightOf(pages[1]));
                        for (const RECT& page : pages) {
                            CHECK(DistortionOf(page, true, printable) < 0.01);
                            CHECK((page.left >= 0 && page.top >= 0));
                            CHECK((page.right <= sheet.PrintableWidthPixels &&
                                   page.bottom <= sheet.PrintableHeightPixels));
                        }
                        // The render side hears of the scale that the last page was played at.
                        if (isFitted)
                            CHECK(std::abs(side.cellTable.FitScale * printable.cy - WidthOf(side.played[1].Bounds())) <=
                                  1);
                    }
                }
            }
        }
    }
}

TEST_CASE_FIXTURE(Printing, "a scaled page keeps the corner of its cell and takes the percentage of its size") {
    const auto played = [&](const Job& job, size_t side = 0) {
        const Spooled spooled = job.Spool(printer);
        spooled->render.editDevice = [](DevicePage& device) {
            if (device.PageWidthPixels < device.PageHeightPixels)
                device = {600, 600, 150, 125, 4801, 6351, 5100, 6600};
        };
        // The device's own cell, its printable area, then starts 100 pixels in on both axes.
        spooled->render.editGeometry = [](PageGeometryInfo& geometry) {
            geometry.EdgeExtensionX = 50;
            geometry.EdgeExtensionY = 25;
        };
        REQUIRE(spooled->Print());
        return std::pair(spooled->render.sides.at(side).played.at(0), *spooled->render.sides.at(side).devmode->get());
    };
    const auto scaled = [](LONG percent) { return Job(2).Set(&Block::ScalePercent, percent); };
    const struct {
        Job job;
        Numbers bounds;
        Numbers clip;
    } kPages[] = {
        {scaled(50), {0, 0, 2401, 3176}, {0, 0, 4791, 6341}},
        {scaled(150), {0, 0, 7202, 9527}, {0, 0, 4791, 6341}},
        {scaled(50).Set(&Block::DeviceGeometry), {100, 100, 2501, 3276}, {100, 100, 4901, 6451}},
        {scaled(150).Set(&Block::DeviceGeometry), {100, 100, 7302, 9627}, {100, 100, 4901, 6451}},
    };
    for (const auto& [job, bounds, clip] : kPages) {
        const PlayedPage page = played(job).first;
        CHECK(EdgesOf(page.Bounds()) == bounds);
        CHECK(EdgesOf(page.clip) == clip);
    }

    // On a sheet turned by half a turn the page keeps its top left corner at the bottom right, which is
    // then the top left, turned about its middle there.
    const auto hundredths = [](const XFORM& turn) {
        return Numbers{std::lround(100 * turn.eM11), std::lround(100 * turn.eM22), std::lround(turn.eDx),
                       std::lround(turn.eDy)};
    };
    const struct {
        LONG percent;
        Numbers turn;
    } kTurned[] = {{50, {-50, -50, 4804, 6349}}, {150, {-150, -150, 4809, 6345}}};
    for (const auto& [percent, turn] : kTurned) {
        const PlayedPage page = played(scaled(percent).Set(&Block::Rotate180).Set(&Block::RotationAllowed)).first;
        CHECK(hundredths(page.transform) == turn);
        CHECK(EdgesOf(page.clip) == Numbers{4801 * (100 - percent) / 100, 6351 * (100 - percent) / 100, 4801, 6351});
    }

    // A landscape page among portrait ones is scaled on a landscape side of its own, not turned.
    const auto [wide, devmode] = played(scaled(50).Landscape(2), 1);
    CHECK(devmode.dmOrientation == DMORIENT_LANDSCAPE);
    CHECK(hundredths(wide.transform) == Numbers{50, 50, 0, 0});
    CHECK(wide.transform.eM12 == 0);
    CHECK(EdgesOf(wide.Bounds()) ==
          Numbers{0, 0, std::lround(wide.destination.right / 2.0), std::lround(wide.destination.bottom / 2.0)});
}

TEST_CASE_FIXTURE(Printing, "a borderless page is enlarged over the overspray and centred on the image area") {
    const auto played = [&](const Job& job, std::optional<DevicePage> device = std::nullopt) {
        const Spooled spooled = job.Spool(printer);
        spooled->render.editGeometry = [](PageGeometryInfo& geometry) {
            geometry.ImageRectangle = {100, 200, 4100, 6200};
        };
        if (device)
            spooled->render.editDevice = [&](DevicePage& page) { page = *device; };
        REQUIRE(spooled->Print());
        return spooled->render.sides.at(0).played.at(0);
    };
    const auto overspray = [](float inches) {
        return Job(1).Set(&Block::PageMarks).Set(&Block::ImageMarginLeft, inches);
    };
    CHECK(EdgesOf(played(overspray(0.5f)).destination) == Numbers{0, 0, 4797, 6715});
    CHECK(EdgesOf(played(overspray(8)).destination) == Numbers{0, 0, 4800, 6300});
    // Half an inch at the top is 150 lines at 300 dots per inch down the page.
    const DevicePage coarse = {600, 300, 150, 62, 4800, 3150, 5100, 3300};
    CHECK(EdgesOf(played(Job(1).Set(&Block::PageMarks).Set(&Block::ImageMarginTop, 0.5f), coarse).destination) ==
          Numbers{0, 0, 5040, 3150});
    CHECK(TurnOf(played(Job(1).Set(&Block::CenterOnImageArea))) == Numbers{1, 0, 450, 100});
}

TEST_CASE_FIXTURE(Printing,
                  "a poster prints its selected tiles from the last to the first, in the page's proportions") {
    // Half an inch overlaps at each cut: of 4800 by 6300 pixels, 4500 by 6000 would be left, and the page's
    // proportions keep the width and centre 5906 lines down the page.
    const Spooled poster = Job(1).Poster(0, {0, 1, 3}).Print(printer);
    std::vector<Numbers> turns;
    for (const PrintedSide& side : poster->render.sides) {
        const PlayedPage& tile = side.played.at(0);
        turns.push_back(TurnOf(tile));
        CHECK(EdgesOf(tile.clip) == Numbers{150, 197, 4650, 6103});
        CHECK(EdgesOf(tile.border) == Numbers{149, 196, 4651, 6104});
        CHECK(tile.isBorderDashed);
    }
    CHECK(turns == std::vector<Numbers>{{2, 0, -4650, -6103}, {2, 0, -4650, -197}, {2, 0, -150, -197}});
    CHECK(Sides(Job(2).Poster(1, {8}).Set(&Block::RepeatMode).Set(&Block::RepeatCount, 2)) ==
          Lines{"1", "1", "2", "2"});
    CHECK(Sides(Job(1).Poster(0, {})) == Lines{"_"});
}

TEST_CASE_FIXTURE(Printing, "the watermark is announced and drawn for the layout kind that needs it") {
    const auto stamped = [](LONG kind, std::wstring text, std::wstring font) {
        return Job(2).Set(&Block::LayoutKind, kind).Set(&Block::Watermark).With([=](Block& block) {
            CopyText(block.WatermarkDetails.Text, text);
            CopyText(block.WatermarkDetails.Font, font);
        });
    };
    const Spooled drawn = stamped(3, L"DRAFT", L"Arial").Set(&Block::WatermarkFirstPageOnly).Print(printer);
    CHECK(drawn->render.sides[0].texts.at(0).text == L"DRAFT");
    CHECK(drawn->render.sides[1].texts.empty());
    CHECK(drawn->render.sides[1].cellTable.Cells[0].Page == 2);
    CHECK(drawn->render.escapeCounts[ESC_BEGIN_WATERMARK] == 1);
    CHECK(drawn->render.escapeCounts[ESC_WATERMARK_FAILED] == 0);
    CHECK(stamped(3, L"DRAFT", std::wstring(32, L'x')).Print(printer)->render.escapeCounts[ESC_WATERMARK_FAILED] == 2);
    CHECK(stamped(1, L"DRAFT", L"Arial").Print(printer)->render.sides[0].texts.empty());
    CHECK(stamped(1, L"\u8349", L"Arial").Print(printer)->render.sides[0].texts.at(0).text == L" ");
}

// The probe's font lies as the text that is drawn through no turn: across the sheet, from left to right.
TEST_CASE_FIXTURE(Printing,
                  "the watermark's font runs across the sheet whether or not the pages are turned in their cells") {
    for (const Paper& paper : {kLetterPaper, kPhotoPaper, kEnvelopePaper}) {
        for (const DWORD pagesPerSide : {2, 4, 6}) {
            for (const short orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
                CAPTURE(paper.size);
                CAPTURE(pagesPerSide);
                CAPTURE(orientation);
                const Job job = OnPaper(paper, pagesPerSide, orientation)
                                    .Nup(pagesPerSide)
                                    .Set(&Block::LayoutKind, 1)
                                    .Set(&Block::Watermark)
                                    .With([](Block& block) { CopyText(block.WatermarkDetails.Text, L"\u8349"); });
                const Spooled spooled = job.Print(printer);
                const auto& texts = spooled->render.sides.at(0).texts;
                CHECK(texts.size() == pagesPerSide);
                for (const DrawnText& probe : texts) {
                    // In the world, whose y runs down, a font of escapement e runs along (cos e, -sin e).
                    const double angle = probe.escapement * std::numbers::pi / 1800;
                    const double across = std::cos(angle), down = -std::sin(angle);
                    const XFORM& turn = probe.transform;
                    CHECK(across * turn.eM11 + down * turn.eM21 == doctest::Approx(1).epsilon(0.01));
                    CHECK(across * turn.eM12 + down * turn.eM22 == doctest::Approx(0).epsilon(0.01));
                }
            }
        }
    }
}

TEST_CASE_FIXTURE(Printing, "a turned page is drawn with its top left corner at the bottom left of its cell") {
    const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    PatBlt(dc, 0, 0, 100, 100, WHITENESS);
    PatBlt(dc, 0, 0, 50, 50, BLACKNESS);
    const Spooled spooled = Job(1).Nup(2).Spool(printer);
    spooled->job.pages[0].content.metafile = std::make_shared<UniqueMetaFile>(CloseEnhMetaFile(dc));
    REQUIRE(spooled->Print());
    const Picture picture = DrawSide(spooled->render.sides.at(0), 10);
    CHECK(Numbers{picture.Width(), picture.Height()} == Numbers{85, 110});
    CHECK(picture.At(25, 95) == RGB(0, 0, 0));
    for (const POINT white : {POINT{60, 95}, {25, 65}, {25, 40}, {4, 95}})
        CHECK(picture.At(white.x, white.y) == RGB(255, 255, 255));
}
