/*
 * Works out how large a roll printer's sheet appears and how much of it goes when roll paper is
 * saved, and paints its pages. RollSheet fixes the rectangle and the cell gap once, from its own
 * copies of both settings; the shortened rectangles, the length to cut and the turn are derived
 * from these on demand. DrawRollSheet fills the outline, then has RollPagePainter split the full
 * sheet into cells and draw their content in order. Everything here is drawn upright, and FeedTurn
 * merely reports the turn.
 */
#include "uiplugin/preview/roll_sheet.h"

#include <algorithm>

#include "uiplugin/preview/cell_grid.h"
#include "uiplugin/preview/page_mockup.h"
#include "uiplugin/preview/poster_grid.h"

namespace {

// Lengths are not drawn in proportion, so that a letter is still to be seen beside a banner.
constexpr double kSmallSideInches = 8.5;
constexpr double kLargeSideInches = 42;
constexpr int kSmallSidePixels = 50;
constexpr int kLargeSidePixels = 90;
constexpr float kEndlessInches = 20400;
// Takes the place of kLargeSidePixels for both sides of such a sheet, which lowers the slope in
// SideToPixels from about 1.19 to 0.60 pixels per inch.
constexpr int kLargeSidePixelsWhenEndless = 70;

constexpr SIZE kContentInset = {1, 2};
constexpr int kLineInset = 1;

// The single precision makes exact lengths fall one short, so that the widest sheet fits inside the device.
int SideToPixels(float inches, int largeSidePixels) {
    // Zero must leave early, because the length is a divisor below. Other lengths lie on a
    // straight line through the two reference sides: 11 inches give 50 + 1.194 * 2.5 = 52.98, cut
    // to 52. Longer sides keep growing along it, without a cap.
    if (inches == 0)
        return 0;
    const auto slope = static_cast<float>((largeSidePixels - kSmallSidePixels) / (kLargeSideInches - kSmallSideInches));
    const auto perInch = static_cast<float>((kSmallSidePixels + slope * (inches - kSmallSideInches)) / inches);
    return static_cast<int>(static_cast<double>(inches) * perInch);
}

SIZE SheetSize(const RollSettings& roll, PageOrientation orientation) {
    // There are 254 tenths of a millimetre to the inch. The scale applies before the mapping to
    // pixels, so it shows only faintly: 2100 x 2970 becomes 49 x 53 pixels at 100 percent and 44 x
    // 46 at 50.
    const auto inchesOf = [&](LONG length) { return roll.scalePercent * (length / 254.0f) / 100; };
    const int largeSide = inchesOf(roll.paper.cy) > kEndlessInches ? kLargeSidePixelsWhenEndless : kLargeSidePixels;
    const int width = SideToPixels(inchesOf(roll.paper.cx), largeSide);
    const int height = SideToPixels(inchesOf(roll.paper.cy), largeSide);
    if (orientation == PageOrientation::Portrait)
        return {width, height};
    return orientation == PageOrientation::Landscape ? SIZE{height, width} : SIZE{};
}

// Unlike in the layout picture, an unknown orientation counts as landscape here.
PageOrientation SheetOrientationOf(const PictureSettings& settings) {
    if (!settings.PagesLieAcross())
        return settings.orientation;
    return settings.orientation == PageOrientation::Portrait ? PageOrientation::Landscape : PageOrientation::Portrait;
}

// Holds references into the sheet, which must outlive it. The cells come from the full SheetRect,
// not from the part left after saving.
class RollPagePainter {
public:
    RollPagePainter(HDC dc, const RollSheet& sheet)
        : dc_(dc), sheet_(sheet), settings_(sheet.Settings()), roll_(sheet.Roll()), grid_(GridOf(sheet)) {}

    void DrawCellsInOrder() const {
        // CellsInOrder gets just the four known orders. With any other value a single cell is
        // drawn, and it counts as page 1.
        const bool isOrdered =
            settings_.order >= CellOrder::RightThenDown && settings_.order <= CellOrder::DownThenLeft;
        const RECT& area = sheet_.SheetRect();
        int number = 0;
        for (const RECT& cell : isOrdered ? CellsInOrder(grid_, area, settings_.order)
                                          : std::vector{grid_.CellAt(area, grid_.rows, grid_.columns)})
            DrawPageContent(cell, ++number);
        if (settings_.ShowsPoster())
            DrawPosterGrid(dc_, area, settings_.posterSize, settings_.tilesLeftOut);
    }

private:
    static CellGrid GridOf(const RollSheet& sheet) {
        const SIZE area = SizeOf(sheet.SheetRect());
        const auto grid = ComputeCellGrid(sheet.Settings(), area, sheet.CellGap());
        // ComputeCellGrid may give no grid; the lone cell then stands in, so that the painter
        // always has one.
        return grid ? *grid : ComputeLoneCell(sheet.Settings(), area, sheet.CellGap());
    }

    void DrawPageContent(const RECT& cell, int number) const {
        if (roll_.pageBorders && settings_.ShowsPageNumbers()) {
            const ScopedPen pen(dc_, kBlack);
            DrawBox(dc_, cell);
        }
        const bool isSinglePage = settings_.pagesPerSheet == PagesPerSheet::One;
        // Set after the border is drawn, and one pixel inside the cell, so that the content cannot
        // paint over that line. It holds until the method returns and so covers text, artwork and
        // page number. With several pages it also cuts off what lies outside DrawnRect.
        const ScopedClip clip(dc_, Inflated(isSinglePage ? cell : Intersection(cell, sheet_.DrawnRect()), -1));
        DrawPrintableText(cell, number);
        // DrawPrintableText fills its box with white, so the artwork has to follow it. In a
        // booklet it goes to page 2.
        if (number == (settings_.booklet == BookletMode::None ? 1 : 2))
            DrawArtwork(cell);
        if (settings_.ShowsPageNumbers()) {
            DrawPageNumber(dc_, number, Shifted(cell, ReductionShift(), ReductionShift()), sheet_.SheetRect(),
                           settings_.pagesPerSheet);
        }
    }

    // A rotated page gives up its side margins when roll paper is saved.
    int SavedMargin() const { return roll_.rollSave && roll_.rotated ? grid_.margin : 0; }
    int ReductionShift() const { return roll_.scalePercent < 100 ? sheet_.CellGap() - grid_.margin : 0; }

    RECT PrintableArea(const RECT& cell) const {
        // With a margin of 4 the side is 5 pixels, or just 1 when a rotated page gives its margins
        // up.
        const int side = grid_.margin - SavedMargin() + kContentInset.cx;
        return {cell.left + side, cell.top + grid_.margin + kContentInset.cy, cell.right - side,
                cell.bottom - std::max(grid_.margin, sheet_.CellGap()) - kContentInset.cy};
    }

    void DrawPrintableText(const RECT& cell, int number) const {
        const RECT printable = PrintableArea(cell);
        const ScopedPen dotted(dc_, kBlack, 1, PS_DOT);
        DrawBox(dc_, printable, WHITE_BRUSH);
        const RECT area = Inflated(printable, -kLineInset);
        const TextBlock block = {area, printable.left / 2 + printable.right / 2, grid_.margin,
                                 cell.bottom - grid_.margin - area.top};
        DrawTextLines(dc_, block, number, settings_.booklet);
    }

    MockUpColors Colors() const {
        if (roll_.colorMode == MockUpColorMode::Grey)
            return kGreyColors;
        if (roll_.colorMode == MockUpColorMode::Black)
            return kBlackColors;
        return settings_.sepia ? SepiaColors() : kFullColors;
    }

    void DrawArtwork(const RECT& cell) const {
        const RECT printable = PrintableArea(cell);
        const int size = ContentSize(cell, grid_.margin);
        const int shift = ReductionShift();
        DrawLetterMark(dc_, {printable.left + shift, printable.top + shift}, size, Colors());

        const int bottom = cell.bottom - grid_.margin - kContentInset.cy;
        // PrintableArea moves the left edge out by the saved margin, and adding it again here
        // keeps the right edge where it was.
        const RECT chart = {printable.left, bottom - size / 2, printable.left + SavedMargin() + size / 2, bottom};
        if (chart.top <= sheet_.SheetRect().bottom - sheet_.CellGap())
            DrawColorBars(dc_, Shifted(chart, shift, 0), size, roll_.scalePercent / 100, Colors());
    }

    HDC dc_;
    const RollSheet& sheet_;
    const PictureSettings& settings_;
    const RollSettings& roll_;
    CellGrid grid_;
};

}  // namespace

// The rectangle's shape follows the orientation setting itself, while IsPortrait asks about the
// one that SheetOrientationOf may have swapped. The cell gap is computed from sheetRect_, so that
// member must stay declared before it.
RollSheet::RollSheet(const PictureSettings& settings, const RollSettings& roll, POINT origin)
    : settings_(settings),
      roll_(roll),
      sheetOrientation_(SheetOrientationOf(settings)),
      sheetRect_(RectAt(origin, SheetSize(roll, settings.orientation))),
      cellGap_(CellGapOf(sheetRect_)) {}

int RollSheet::Gaps(int two, int six, int other) const {
    if (!roll_.rollSave)
        return 0;
    const PagesPerSheet pages = settings_.pagesPerSheet;
    // With a gap of 3 and six pages, Gaps(4, 2, 1) is 6 pixels.
    return cellGap_ * (pages == PagesPerSheet::Two ? two : pages == PagesPerSheet::Six ? six : other);
}

RECT RollSheet::DrawnRect() const {
    RECT rect = sheetRect_;
    if (roll_.rotated)
        rect.right -= IsPortrait() ? Gaps(4, 2, 1) : Gaps(1, 1, 1);
    else
        rect.top += Gaps(1, 1, 1);
    return rect;
}

// Takes a further strip from the side opposite the one that DrawnRect shortens. What lies between
// the two rectangles gets no white paper.
RECT RollSheet::Outline() const {
    RECT rect = DrawnRect();
    if (roll_.rotated)
        rect.left += IsPortrait() ? Gaps(3, 1, 0) : Gaps(1, 1, 0);
    else
        rect.bottom -= IsPortrait() ? Gaps(1, 1, 1) : Gaps(4, 2, 1);
    return rect;
}

int RollSheet::LengthToCut() const {
    // Only a portrait sheet loses more along the feed; what the others lose lies across it.
    const auto [width, height] = SizeOf(DrawnRect());
    // The portrait amounts repeat those in Outline, so change both together.
    if (IsPortrait())
        return roll_.rotated ? width - Gaps(3, 1, 0) : height - Gaps(1, 1, 1);
    return roll_.rotated ? height : width;
}

// Quarter is returned in just the cases where LengthToCut measures the width: that turn brings the
// width into the upright direction, along the feed.
Turn RollSheet::FeedTurn() const {
    if (roll_.rotated)
        return IsPortrait() ? Turn::Quarter : Turn::None;
    return IsPortrait() ? Turn::Half : Turn::Quarter;
}

void DrawRollSheet(HDC dc, const RollSheet& sheet) {
    const ScopedPen pen(dc, kBlack);
    DrawBox(dc, sheet.Outline(), WHITE_BRUSH);
    RollPagePainter(dc, sheet).DrawCellsInOrder();
}
