#include "uiplugin/preview/layout_picture.h"

#include <algorithm>
#include <cmath>

#include "uiplugin/preview/cell_grid.h"
#include "uiplugin/preview/page_mockup.h"
#include "uiplugin/preview/poster_grid.h"
#include "uiplugin/preview/two_sided_marks.h"

namespace {

constexpr SIZE kReferencePaper = {2794, 4318};
constexpr LONG kNarrowestPaper = 980;

// How much of the control's width and height the reference paper takes.
struct Share {
    double across;
    double down;
};
constexpr Share kPortraitShare = {0.62, 0.87};
constexpr Share kLandscapeShare = {0.85, 0.56};

// For a number of pages per sheet that the picture does not know.
constexpr CellGrid kEmptyGrid = {.columnGap = 1, .rowGap = 1};

RECT CenteredIn(const RECT& outer, SIZE size) {
    return RectAt({outer.left + (WidthOf(outer) - size.cx) / 2, outer.top + (HeightOf(outer) - size.cy) / 2}, size);
}

int ScalePercent(SIZE document, SIZE target) {
    if (document.cx == 0 || document.cy == 0)
        return 0;
    return static_cast<int>(std::min(target.cx * 100.0 / document.cx, target.cy * 100.0 / document.cy));
}

class PagePainter {
public:
    PagePainter(HDC dc, const PictureSettings& settings, const SheetLayout& layout)
        : dc_(dc),
          settings_(settings),
          layout_(layout),
          grid_(ComputeCellGrid(settings, SizeOf(layout.pageRect), layout.cellGap, layout.scalePercent)
                    .value_or(kEmptyGrid)) {}

    void DrawCellsInOrder() const {
        int number = 0;
        for (const RECT& cell : CellsInOrder(grid_, layout_.pageRect, settings_.order))
            DrawCell(IsFitted() ? PlacedOnTarget(cell) : cell, ++number);
    }

private:
    bool IsFitted() const { return settings_.resizing == Resizing::FitToTarget; }
    bool IsSinglePage() const { return settings_.pagesPerSheet == PagesPerSheet::One; }

    RECT PlacedOnTarget(const RECT& cell) const {
        const RECT& sheet = layout_.sheetRect;
        RECT placed = CenteredIn(sheet, SizeOf(cell));
        if (placed.left < sheet.left || placed.right > sheet.right) {
            placed.left = sheet.left;
            placed.right = sheet.right;
        }
        if (placed.top < sheet.top || placed.bottom > sheet.bottom) {
            placed.top = sheet.top;
            placed.bottom = sheet.bottom;
        }
        return placed;
    }

    void DrawCell(const RECT& cell, int number) const {
        if (settings_.envelope)
            DrawAddressContent(cell, number);
        else if (settings_.hasPaper)
            DrawPageContent(cell, number);
        if (settings_.ShowsPoster())
            DrawPosterGrid(dc_, layout_.sheetRect, settings_.posterSize, settings_.tilesLeftOut);
    }

    void DrawAddressContent(const RECT& cell, int number) const {
        const RECT& area = IsSinglePage() ? cell : layout_.sheetRect;
        const ScopedClip clip(dc_, {area.left + 1, area.top + 1, area.right - 2, area.bottom - 2});
        DrawAddressLines(dc_, cell, grid_.margin);
        if (settings_.ShowsPageNumbers())
            DrawPageNumber(dc_, number, cell, layout_.sheetRect, settings_.pagesPerSheet);
    }

    void DrawPageContent(const RECT& cell, int number) const {
        if (IsFitted())
            DrawFitOutlines(cell);
        const RECT visible = IsSinglePage() && !IsFitted() ? cell : Intersection(cell, layout_.sheetRect);
        const ScopedClip clip(dc_, Inflated(visible, -1));
        DrawTextLines(dc_, TextBlockOf(cell), number, settings_.booklet);
        if (IsTitlePage(number))
            DrawArtwork(cell);
        if (settings_.ShowsPageNumbers())
            DrawPageNumber(dc_, number, cell, layout_.sheetRect, settings_.pagesPerSheet);
    }

    void DrawFitOutlines(const RECT& cell) const {
        {
            const ScopedPen dotted(dc_, kGrey, 1, PS_DOT);
            const COLORREF previous = SetBkColor(dc_, kLightGrey);
            DrawBox(dc_, cell);
            SetBkColor(dc_, previous);
        }
        const ScopedPen black(dc_, kBlack);
        DrawBox(dc_, layout_.sheetRect);
    }

    TextBlock TextBlockOf(const RECT& cell) const {
        RECT area = Inflated(cell, -grid_.margin);
        const int pageHeight = HeightOf(area);
        int shortLineEnd = area.left / 2 + area.right / 2;
        area.bottom = std::min(area.bottom, layout_.pageRect.bottom - layout_.cellGap);
        if (layout_.scalePercent > 100) {
            area.right = layout_.pageRect.right;
            if (shortLineEnd > area.right || shortLineEnd < area.left)
                shortLineEnd = area.right;
        } else if (layout_.scalePercent > 0 && layout_.scalePercent < 100) {
            const int shift = layout_.cellGap - grid_.margin;
            area = Shifted(area, shift, shift);
            shortLineEnd += shift;
        }
        return {area, shortLineEnd, grid_.margin, pageHeight};
    }

    bool IsTitlePage(int number) const {
        if (settings_.booklet == BookletMode::LeftBinding)
            return number == 2;
        return number == 1 &&
               (settings_.booklet == BookletMode::None || settings_.booklet == BookletMode::RightBinding);
    }

    void DrawArtwork(const RECT& cell) const {
        const MockUpColors colors = settings_.grey ? kGreyColors : settings_.sepia ? SepiaColors() : kFullColors;
        const RECT content = Inflated(cell, -grid_.margin);
        const int size = ContentSize(cell, grid_.margin);
        DrawLetterMark(dc_, {content.left, content.top}, size, colors);
        const RECT chart = RectAt({content.left, content.bottom - size / 2}, {size / 2, size / 2});
        if (chart.top <= layout_.sheetRect.bottom - layout_.cellGap)
            DrawColorBars(dc_, chart, size, 1, colors);
    }

    HDC dc_;
    const PictureSettings& settings_;
    const SheetLayout& layout_;
    CellGrid grid_;
};

}  // namespace

int SnapToPixel(double length) {
    const int firstDecimal = static_cast<int>(length * 10) % 10;
    return static_cast<int>(firstDecimal >= 4 ? std::ceil(length) : std::floor(length));
}

RECT FitSheetRect(const RECT& control, SIZE paper, PageOrientation sheetOrientation) {
    const LONG width = std::max(paper.cx, kNarrowestPaper);
    const auto paperWidthIn = [&](double room, double share) {
        return SnapToPixel(room * width * share / std::max(width, kReferencePaper.cx));
    };
    const auto paperHeightIn = [&](double room, double share) {
        return SnapToPixel(room * paper.cy * share / std::max(paper.cy, kReferencePaper.cy));
    };
    SIZE sheet = {};
    if (sheetOrientation == PageOrientation::Portrait)
        sheet = {paperWidthIn(WidthOf(control), kPortraitShare.across),
                 paperHeightIn(HeightOf(control), kPortraitShare.down)};
    else if (sheetOrientation == PageOrientation::Landscape)
        sheet = {paperHeightIn(WidthOf(control), kLandscapeShare.across),
                 paperWidthIn(HeightOf(control), kLandscapeShare.down)};
    return CenteredIn(control, sheet);
}

SheetLayout ComputeSheetLayout(const PictureSettings& settings, const RECT& control, SIZE document, SIZE target) {
    const RECT page = FitSheetRect(control, document, settings.SheetOrientation());
    if (settings.resizing != Resizing::FitToTarget)
        return {page, page, CellGapOf(page), 0};
    return {FitSheetRect(control, target, settings.SheetOrientation()), page, CellGapOf(page),
            ScalePercent(document, target)};
}

void DrawLayoutPicture(Surface& surface, const PictureSettings& settings, const SheetLayout& layout,
                       HMODULE resources) {
    const ScopedPen pen(surface.DC(), kBlack);
    DrawBox(surface.DC(), layout.sheetRect, WHITE_BRUSH);
    PagePainter(surface.DC(), settings, layout).DrawCellsInOrder();
    if (settings.mirrored)
        surface.Mirror(layout.sheetRect);
    DrawTwoSidedMarks(surface, settings, layout.sheetRect, layout.cellGap, resources);
}
