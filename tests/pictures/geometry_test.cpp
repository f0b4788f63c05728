// What the pictures decide before they draw.

#include "tests/support/test.h"
#include "uiplugin/preview/cell_grid.h"
#include "uiplugin/preview/device_picture.h"
#include "uiplugin/preview/layout_picture.h"
#include "uiplugin/preview/two_sided_marks.h"

namespace {

using Numbers = std::vector<LONG>;

constexpr RECT kControl = {0, 0, 200, 150};
// Paper sizes count tenths of a millimetre: 2159 is 215.9 mm, or 8.5 inches.
constexpr SIZE kLetter = {2159, 2794};
constexpr SIZE kA4 = {2100, 2970};

// RECT has no operator==, so rectangles are compared as vectors.
Numbers Edges(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The orientation has to be set here, because default settings give an empty sheet.
PictureSettings Portrait(PagesPerSheet pages = PagesPerSheet::One) {
    PictureSettings settings;
    settings.orientation = PageOrientation::Portrait;
    settings.pagesPerSheet = pages;
    return settings;
}

}  // namespace

TEST_CASE("the sheet is centred, in proportion to 11 x 17 inches, and lies across for two and six pages") {
    // A fraction of 0.4 or more goes up to the next pixel.
    CHECK((SnapToPixel(12.4) == 13 && SnapToPixel(12.39) == 12));
    const auto sheet = [](const PictureSettings& settings, SIZE paper) {
        return Edges(ComputeSheetLayout(settings, kControl, paper, {}).sheetRect);
    };
    // Each axis has its own scale: 11 inches are 124 pixels across and 17 inches are 131 down.
    // Letter is 8.5 / 11 of 124 = 95.8, so 96 wide, and 11 / 17 of 131 = 84.8, so 85 high.
    CHECK(sheet(Portrait(), kLetter) == Numbers{52, 32, 148, 117});
    // Paper beyond 11 x 17 inches is held at the largest sheet, 124 by 131.
    CHECK(sheet(Portrait(), {9000, 20000}) == Numbers{38, 9, 162, 140});
    CHECK(sheet(Portrait(), {}) == Numbers{78, 75, 122, 75});
    CHECK(sheet(Portrait(PagesPerSheet::Two), kLetter) == Numbers{45, 42, 155, 107});
    CHECK(sheet(Portrait(PagesPerSheet::Six), kLetter) == Numbers{45, 42, 155, 107});
    CHECK(sheet({}, kLetter) == Numbers{100, 75, 100, 75});

    PictureSettings fitted = Portrait();
    fitted.resizing = Resizing::FitToTarget;
    // The smaller ratio wins, so that the page fits both ways: 2100 / 2159 is 97%, while 2970 /
    // 2794 would be 106%.
    CHECK(ComputeSheetLayout(fitted, kControl, kLetter, kA4).scalePercent == 97);
    // A page size of zero must not be divided by; the scale is then 0.
    CHECK(ComputeSheetLayout(fitted, kControl, {}, kA4).scalePercent == 0);
}

TEST_CASE("cells keep the page's shape and follow the page order") {
    const auto four = ComputeCellGrid(Portrait(PagesPerSheet::Four), {120, 160}, 10).value();
    CHECK(Numbers{four.cell.cx, four.cell.cy, four.rowGap, four.columnGap, four.margin} == Numbers{48, 65, 10, 8, 3});
    // There is no grid for seven pages, so the optional is empty.
    CHECK(!ComputeCellGrid(Portrait(PagesPerSheet{7}), {120, 160}, 10));

    // Each place is a row and a column, counted from 0.
    const std::pair<CellOrder, Numbers> kOrders[] = {
        {CellOrder::Unknown, {0, 1, 2, 10, 11, 12}},       {CellOrder::RightThenDown, {0, 1, 2, 10, 11, 12}},
        {CellOrder::DownThenRight, {0, 10, 1, 11, 2, 12}}, {CellOrder::LeftThenDown, {2, 1, 0, 12, 11, 10}},
        {CellOrder::DownThenLeft, {2, 12, 1, 11, 0, 10}},
    };
    for (const auto& [order, expected] : kOrders) {
        Numbers places;
        // Cells 1 wide and 10 high without gaps make top + left a two-digit place: row 1, column 2
        // starts at top 10 and left 2, which gives 12.
        for (const RECT& cell : CellsInOrder({.rows = 2, .columns = 3, .cell = {1, 10}}, {}, order))
            places.push_back(cell.top + cell.left);
        CHECK(places == expected);
    }
}

TEST_CASE("the page-turn icon follows the edge, the order, the booklet and the writing direction") {
    struct Row {
        bool top;
        CellOrder order;
        BookletMode booklet;
        PagesPerSheet pages;
        int leftToRight;
        int rightToLeft;
    };
    // Orders that run leftwards swap the two icons of an edge. The last two rows differ only in
    // the pages per sheet, which changes the icon for one writing direction and not for the other.
    constexpr Row kRows[] = {
        {true, CellOrder::RightThenDown, BookletMode::None, PagesPerSheet::One, 115, 116},
        {true, CellOrder::DownThenLeft, BookletMode::None, PagesPerSheet::Four, 116, 115},
        {false, CellOrder::RightThenDown, BookletMode::None, PagesPerSheet::One, 117, 118},
        {false, CellOrder::LeftThenDown, BookletMode::None, PagesPerSheet::Four, 118, 117},
        {false, CellOrder::RightThenDown, BookletMode::RightBinding, PagesPerSheet::One, 120, 117},
        {false, CellOrder::RightThenDown, BookletMode::RightBinding, PagesPerSheet::Two, 118, 117},
    };
    for (const Row& row : kRows) {
        PictureSettings settings = Portrait(row.pages);
        settings.boundAtTop = row.top;
        settings.order = row.order;
        settings.booklet = row.booklet;
        CHECK(static_cast<int>(ChoosePageTurnIcon(settings, false)) == row.leftToRight);
        CHECK(static_cast<int>(ChoosePageTurnIcon(settings, true)) == row.rightToLeft);
    }
}

TEST_CASE("a roll's sheet is sized by inches, turned by its orientation and shortened to save paper") {
    CHECK(Edges(DeviceRectOf(kControl)) == Numbers{105, 12, 195, 150});
    const auto size = [](RollSettings roll) { return Edges(RollSheet(Portrait(), roll, {}).SheetRect()); };
    CHECK(size({.paper = kLetter}) == Numbers{0, 0, 49, 52});
    CHECK(size({.paper = kA4}) == Numbers{0, 0, 49, 53});
    // 8.5 inches make 49 pixels here as a height, just as they do in Letter's width: both axes
    // share one scale.
    CHECK(size({.paper = {10668, 2159}}) == Numbers{0, 0, 89, 49});
    // The size does not grow in proportion: twice the scale takes 49 by 52 only to 60 by 66.
    CHECK(size({.paper = kLetter, .scalePercent = 200}) == Numbers{0, 0, 60, 66});
    CHECK(size({}) == Numbers{0, 0, 0, 0});

    const PictureSettings across = Portrait(PagesPerSheet::Two);
    // An upright page starts from a half turn. Lying across and being rotated each take a quarter
    // off, so both together leave none.
    CHECK(RollSheet(Portrait(), {}, {}).FeedTurn() == Turn::Half);
    CHECK(RollSheet(Portrait(), {.rotated = true}, {}).FeedTurn() == Turn::Quarter);
    CHECK(RollSheet(across, {}, {}).FeedTurn() == Turn::Quarter);
    CHECK(RollSheet(across, {.rotated = true}, {}).FeedTurn() == Turn::None);

    // The gap is 3.
    CHECK(Edges(RollSheet(across, {.paper = kLetter, .rollSave = true}, {}).Outline()) == Numbers{0, 3, 49, 40});
    // The full sheet is 52 long; 46 is that less twice the gap.
    CHECK(RollSheet(Portrait(), {.paper = kLetter, .rollSave = true}, {}).LengthToCut() == 46);
}
