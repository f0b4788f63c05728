/*
 * Draws a poster's tile grid over a sheet that is already painted. DrawPosterGrid lays the grey
 * dividers first, then draws the tiles row by row, and adds the shadow last. Dividers and tiles
 * both take their edges from TileAt, so they line up at each size.
 */
#include "uiplugin/preview/poster_grid.h"

#include "uiplugin/preview/surface.h"

namespace {

constexpr int kSmallestGrid = 2;
constexpr int kLargestGrid = 5;
constexpr int kThickPen = 4;
constexpr COLORREF kShadowColor = RGB(113, 113, 113);

// Each edge is worked out from the whole sheet, so neighbours share it and rounding leaves no gap:
// 50 pixels in 3 tiles give edges at 0, 16, 33 and 50.
RECT TileAt(const RECT& sheet, int size, int row, int column) {
    const auto x = [&](int line) { return sheet.left + WidthOf(sheet) * line / size; };
    const auto y = [&](int line) { return sheet.top + HeightOf(sheet) * line / size; };
    return {x(column), y(row), x(column + 1), y(row + 1)};
}

void DrawDividers(HDC dc, const RECT& sheet, int size) {
    for (int line = 1; line < size; ++line) {
        const RECT tile = TileAt(sheet, size, line, line);
        Fill(dc, {tile.left - 1, sheet.top, tile.left + 1, sheet.bottom}, kGrey);
        Fill(dc, {sheet.left, tile.top - 1, sheet.right, tile.top + 1}, kGrey);
    }
}

void DrawTile(HDC dc, const RECT& sheet, int size, int row, int column, bool leftOut) {
    const RECT tile = TileAt(sheet, size, row, column);
    // A divider takes one pixel from the tile on each side of it.
    const RECT outline = {tile.left + (column > 0), tile.top + (row > 0), tile.right - (column < size - 1),
                          tile.bottom - (row < size - 1)};
    const ScopedPen black(dc, kBlack);
    DrawBox(dc, outline, leftOut ? LTGRAY_BRUSH : HOLLOW_BRUSH);
    if (leftOut)
        return;
    const auto inset = [&](int place) { return place == 0 && size < kLargestGrid ? 3 : 4; };
    const ScopedPen white(dc, kWhite, kThickPen);
    DrawBox(dc, {tile.left + inset(column), tile.top + inset(row), tile.right - 3, tile.bottom - 3});
}

void DrawShadow(HDC dc, const RECT& sheet) {
    const ScopedPen pen(dc, kShadowColor, kThickPen);
    DrawLine(dc, {sheet.left + 1, sheet.bottom + 2}, {sheet.right, sheet.bottom + 2});
    DrawLine(dc, {sheet.right + 2, sheet.top + 2}, {sheet.right + 2, sheet.bottom + 2});
}

}  // namespace

void DrawPosterGrid(HDC dc, const RECT& sheet, int size, const TileSet& leftOut) {
    // This also bounds the index into leftOut, which operator[] does not check: size 5 reaches bit
    // 24. Tiles count row by row, so with size 3 tile 5 is row 1, column 2.
    if (size < kSmallestGrid || size > kLargestGrid)
        return;
    DrawDividers(dc, sheet, size);
    for (int tile = 0; tile < size * size; ++tile)
        DrawTile(dc, sheet, size, tile / size, tile % size, leftOut[tile]);
    DrawShadow(dc, sheet);
}
