#include "printpreviewer/drawing/sheet_drawing.h"

#include "common/owners.h"
#include "printpreviewer/document/page_files.h"
#include "printpreviewer/drawing/page_bitmap.h"
#include "printpreviewer/drawing/sheet_decoration.h"

namespace {

long long SharedArea(const RECT& first, const RECT& second) {
    RECT shared;
    IntersectRect(&shared, &first, &second);
    return static_cast<long long>(shared.right - shared.left) * (shared.bottom - shared.top);
}

// Centred in its slot.
RECT GetSheetRect(const SheetDrawContext& context, int position, SIZE sheetUnits) {
    const SheetGrid& grid = context.grid;
    const SIZE size = ToPixels(sheetUnits, context.resolution);
    const auto left = static_cast<LONG>(context.origin.x + grid.LeftOf(position)) + (grid.slot.cx - size.cx) / 2;
    const auto top = static_cast<LONG>(context.origin.y + grid.TopOf(position)) + (grid.slot.cy - size.cy) / 2;
    return {left, top, left + size.cx, top + size.cy};
}

// The indices of the sheets in and around the view. Rows go by twos, as stacked spreads fill two at once.
std::pair<int, int> SheetsNearView(const CPreviewDocument& document, const SheetDrawContext& context) {
    const long long pairHeight = 2LL * (context.grid.slot.cy + SheetGrid::kGap);
    const auto firstOfRowPair = [&](LONG y, int pairsLater) {
        const long long pair = (static_cast<long long>(y) - context.origin.y) / pairHeight + pairsLater;
        return FirstSheetFrom(document, pair * 2 * context.grid.columns);
    };
    return {firstOfRowPair(context.client.top, -1),
            std::min(firstOfRowPair(context.client.bottom, 1), context.drawableSheets)};
}

// Answers how much of the sheet is in view.
long long DrawPreviewSheet(const CPreviewDocument& document, const SheetDrawContext& context, const ShownSheet& sheet) {
    const PreviewPage* page = FirstPageOf(document, sheet);
    if (!page)
        return 0;
    const SheetCells cells = LayoutSheetCells(document, *page);
    const int position = GetSheetPosition(document, sheet.side, context.grid.columns);
    const RECT bounds = GetSheetRect(context, position, cells.sheet);
    if (SharedArea(DecoratedBounds(bounds, SheetGrid::kGap), context.clip) > 0) {
        DrawSheetFrame(context.dc, bounds);
        DrawSheetPictures(context.dc, document, sheet, position, cells, bounds, context.resolution);
        DrawBindingRings(context.dc, bounds, sheet.binding, SheetGrid::kGap);
    }
    return SharedArea(bounds, context.client);
}

}  // namespace

std::optional<int> DrawSheets(const CPreviewDocument& document, const SheetDrawContext& context) {
    std::optional<int> mostVisible;
    long long largestArea = 0;
    for (auto [index, end] = SheetsNearView(document, context); index < end; ++index) {
        const long long area = DrawPreviewSheet(document, context, ShownSheetAt(document, index));
        if (area > largestArea) {
            largestArea = area;
            mostVisible = index;
        }
    }
    return mostVisible;
}

void DrawSheetPictures(HDC dc, const CPreviewDocument& document, const ShownSheet& sheet, int position,
                       const SheetCells& cells, const RECT& bounds, int resolution) {
    // An enlarged page is cut off by the paper's edge.
    const ScopedSaveDC saved(dc);
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    int counter = sheet.fileCounter;
    for (int slot = 0; slot < std::ssize(sheet.slots); ++slot) {
        const int page = sheet.slots[slot];
        if (page == kEmptySlot)
            continue;
        const SlotPicture picture = PictureOfSlot(document, position, page, counter);
        counter = picture.counter;
        RECT destination = GetPictureRect(document, cells, slot, document.Page(page), resolution);
        OffsetRect(&destination, bounds.left, bounds.top);
        if (!IsRectEmpty(&destination) && RectVisible(dc, &destination))
            DrawPageBitmap(dc, destination, PageBitmapPath(document, picture.fileNumber),
                           ChoosePageTurn(document.Settings(), document.Page(page).orientation, counter));
    }
}
