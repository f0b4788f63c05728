/*
 * Marks a sheet as two-sided or as a booklet. DrawTwoSidedMarks picks binding rings for ordinary
 * two-sided sheets and a fold line for booklets, then adds the page-turn icon if the sheet is
 * two-sided. The icon's picture and its corner are chosen separately, by ChoosePageTurnIcon and
 * PageTurnIconCorner, so a change to the binding rules concerns both.
 */
#include "uiplugin/preview/two_sided_marks.h"

namespace {

constexpr int kRingSpacing = 5;
constexpr COLORREF kMaskColor = RGB(128, 128, 0);

// A stroke of a ring, across the bound edge. Distances count from the edge into the sheet.
struct RingStroke {
    COLORREF color;
    int row;
    int from;
    int to;
};

// Negative distances lie outside the sheet, so a ring needs 7 pixels of room beside it. LineTo
// leaves out the end point, so strokes that share a number meet without overlapping.
constexpr RingStroke kRing[] = {
    {kGrey, 0, -7, -5}, {kWhite, 0, -5, -3}, {kGrey, 0, -3, -1}, {kGrey, 1, -5, -3}, {kBlack, 1, -3, 3},
};

void DrawFoldLine(HDC dc, const RECT& sheet, PageOrientation orientation) {
    const ScopedPen pen(dc, kGrey, 1, PS_DOT);
    if (orientation == PageOrientation::Portrait) {
        const int x = sheet.left + WidthOf(sheet) / 2 - 1;
        DrawLine(dc, {x, sheet.top}, {x, sheet.bottom});
    } else {
        const int y = sheet.top + HeightOf(sheet) / 2;
        DrawLine(dc, {sheet.left, y}, {sheet.right, y});
    }
}

void DrawBindingMarks(HDC dc, const PictureSettings& settings, const RECT& sheet, int cellGap) {
    // Lets one table of strokes serve three edges: `along` runs down the bound edge or across the
    // top, and `across` goes into the sheet. At the right, distance 0 is the last column inside.
    const auto pointAt = [&](int along, int across) -> POINT {
        if (settings.boundAtTop)
            return {along, sheet.top + across};
        return {settings.StartsAtRight() ? sheet.right - 1 - across : sheet.left + across, along};
    };
    const int first = (settings.boundAtTop ? sheet.left : sheet.top) + cellGap / 2;
    const int last = (settings.boundAtTop ? sheet.right : sheet.bottom) - cellGap / 2;
    for (const RingStroke& stroke : kRing) {
        const ScopedPen pen(dc, stroke.color);
        // With a sheet from 0 to 53 and a cell gap of 4, rings start at 2, 7 and so on up to 47.
        for (int ring = first; ring <= last; ring += kRingSpacing)
            DrawLine(dc, pointAt(ring + stroke.row, stroke.from), pointAt(ring + stroke.row, stroke.to));
    }
}

POINT PageTurnIconCorner(const PictureSettings& settings, const RECT& sheet, SIZE icon) {
    const bool boundAtRight = settings.booklet == BookletMode::RightBinding;
    if (boundAtRight && settings.orientation == PageOrientation::Landscape)
        return {sheet.right - icon.cx, sheet.top};
    // With a sheet ending at 50, an icon 12 wide starts at 38 unless it belongs at the left.
    return {settings.StartsAtRight() || boundAtRight ? sheet.left : sheet.right - icon.cx, sheet.bottom - icon.cy};
}

void DrawPageTurnIcon(Surface& surface, const PictureSettings& settings, const RECT& sheet, HMODULE resources) {
    const PageTurnIcon id = ChoosePageTurnIcon(settings, surface.IsRightToLeft());
    const Surface icon = Surface::FromResource(resources, static_cast<WORD>(id));
    if (!icon)
        return;
    // Only the ground that touches the first pixel is transparent: the page in the icon may have its colour.
    const ScopedBrush brush(icon.DC(), kMaskColor);
    // Turns the ground into kMaskColor, which Overlay then skips. Overlay compares colours alone,
    // so any pixel that already had this colour is skipped too.
    ExtFloodFill(icon.DC(), 0, 0, GetPixel(icon.DC(), 0, 0), FLOODFILLSURFACE);
    surface.Overlay(icon, PageTurnIconCorner(settings, sheet, icon.Size()), kMaskColor);
}

}  // namespace

PageTurnIcon ChoosePageTurnIcon(const PictureSettings& settings, bool rightToLeft) {
    using enum PageTurnIcon;
    if (settings.boundAtTop)
        return settings.StartsAtRight() != rightToLeft ? UpBottomLeft : UpBottomRight;
    const bool boundAtRight = settings.booklet == BookletMode::RightBinding;
    if (rightToLeft)
        return settings.StartsAtRight() || boundAtRight ? LeftBottomRight : RightBottomLeft;
    if (settings.StartsAtRight())
        return RightBottomLeft;
    // From here the sheet starts at the left, so only the binding and the sheet's orientation
    // decide. An unknown orientation falls through to LeftBottomRight.
    if (boundAtRight && settings.SheetOrientation() == PageOrientation::Portrait)
        return LeftTopRight;
    return boundAtRight && settings.SheetOrientation() == PageOrientation::Landscape ? RightBottomLeft
                                                                                     : LeftBottomRight;
}

void DrawTwoSidedMarks(Surface& surface, const PictureSettings& settings, const RECT& sheet, int cellGap,
                       HMODULE resources) {
    if (settings.booklet == BookletMode::None) {
        if (settings.twoSided)
            DrawBindingMarks(surface.DC(), settings, sheet, cellGap);
    } else if (settings.twoSided || settings.pagesPerSheet == PagesPerSheet::Two) {
        DrawFoldLine(surface.DC(), sheet, settings.orientation);
    }
    if (settings.twoSided)
        DrawPageTurnIcon(surface, settings, sheet, resources);
}
