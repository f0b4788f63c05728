/*
 * Fits a page's cells onto a sheet, then finds where one picture goes on screen. LayoutSheetCells
 * works in sheet units: it takes gaps and margins off the sheet, shrinks the cell to the page's
 * proportions and centres the grid. GetPictureRect turns one slot of that grid into pixels, or
 * uses the bitmap's own shares of the sheet when a single-page sheet has them.
 */
#include "printpreviewer/document/sheet_cells.h"

#include <cmath>

namespace {

constexpr int kCellGap = 150;
constexpr int kSideMargin = 150;

SIZE CellsAcrossAndDown(const CPreviewDocument& document, const PreviewPage& page) {
    const int columns = document.NupColumns();
    switch (document.Settings().layout) {
    // Rounds up so that a part-filled last row still counts: 5 pages in 2 columns need (5 + 1) / 2
    // = 3 rows.
    case PreviewLayout::Nup: return {columns, (document.Settings().layoutCount + columns - 1) / columns};
    case PreviewLayout::Booklet: return page.size.cx < page.size.cy ? SIZE{2, 1} : SIZE{1, 2};
    default: return {1, 1};
    }
}

SIZE MarginsOf(const CPreviewDocument& document) {
    if (document.Settings().layout == PreviewLayout::OnePerSheet)
        return {};
    const PaperOffsets offsets = document.PageSetup().offsets;
    // The cast drops the fraction before the factor 3 / 2 applies: an offset of 260 gives 10.4,
    // then 10, then 15.
    return {kSideMargin, static_cast<LONG>(std::max(offsets.x, offsets.y) / 10000 * 400) * 3 / 2};
}

// The largest size of the given proportions that fits the room. Both sides of the shape are
// divisors, so neither may be zero. A room of 3000 x 3000 and a shape of 5100 x 6600 give 2318 x
// 3000.
SIZE ShrunkToShape(SIZE room, SIZE shape) {
    const long long width = std::max<LONG>(room.cx, 0);
    const long long height = std::max<LONG>(room.cy, 0);
    return {static_cast<LONG>(std::min(width, height * shape.cx / shape.cy)),
            static_cast<LONG>(std::min(height, width * shape.cy / shape.cx))};
}

// The white rim that stands for the unprintable edge. It does not grow with the zoom.
SIZE InsetOf(PaperOffsets offsets) {
    const bool hasRim = offsets.x != 0 && offsets.y != 0;
    const auto inset = [&](double offset) { return static_cast<LONG>(hasRim ? offset / 1200 * 25.4 + 3 : offset); };
    return {inset(offsets.x), inset(offsets.y)};
}

}  // namespace

SheetCells LayoutSheetCells(const CPreviewDocument& document, const PreviewPage& page) {
    const SIZE sheet = document.SheetSizeOf(page);
    const auto [across, down] = CellsAcrossAndDown(document, page);
    const int gap = document.Settings().layout == PreviewLayout::Booklet ? 0 : kCellGap;
    const SIZE margins = MarginsOf(document);
    const SIZE bare = {sheet.cx - (across - 1) * gap, sheet.cy - (down - 1) * gap};
    const SIZE cell =
        ShrunkToShape({(bare.cx - 2 * margins.cx) / across, (bare.cy - 2 * margins.cy) / down}, page.size);
    return {sheet, {(bare.cx - across * cell.cx) / 2, (bare.cy - down * cell.cy) / 2}, gap, across, cell};
}

RECT GetPictureRect(const CPreviewDocument& document, const SheetCells& cells, int slot, const PreviewPage& page,
                    int resolution) {
    const PreviewSettings& settings = document.Settings();
    const bool isWholeSheet = settings.layout == PreviewLayout::OnePerSheet;
    const long long percent = isWholeSheet ? settings.scalePercent : 100;
    const auto scaled = [&](LONG length) { return static_cast<LONG>(length * percent / 100); };
    // The bitmap is the printable area, and lies on the sheet where the print has it.
    if (isWholeSheet && page.picture) {
        const SIZE sheet = ToPixels(cells.sheet, resolution);
        const auto at = [](double share, LONG length) { return static_cast<LONG>(std::lround(share * length)); };
        const RECT area = {at(page.picture->left, sheet.cx), at(page.picture->top, sheet.cy),
                           at(page.picture->right, sheet.cx), at(page.picture->bottom, sheet.cy)};
        return {area.left, area.top, area.left + scaled(area.right - area.left),
                area.top + scaled(area.bottom - area.top)};
    }
    // Short-edge sheets fill from the right: with 2 across, slot 0 takes column 1.
    const int column = settings.shortEdge ? cells.across - 1 - slot % cells.across : slot % cells.across;
    // Converts the whole distance at once, so that rounding does not add up from column to column.
    const LONG left = ToPixels((cells.cell.cx + cells.gap) * column + cells.origin.x, resolution);
    const LONG top = ToPixels((cells.cell.cy + cells.gap) * (slot / cells.across) + cells.origin.y, resolution);
    const SIZE inset = InsetOf(document.FirstOffsets());
    // The percentage stretches the cell from its top left corner, and the rim then comes off all
    // four sides.
    return {left + inset.cx, top + inset.cy, left + scaled(ToPixels(cells.cell.cx, resolution)) - inset.cx,
            top + scaled(ToPixels(cells.cell.cy, resolution)) - inset.cy};
}
