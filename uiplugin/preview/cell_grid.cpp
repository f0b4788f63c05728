#include "uiplugin/preview/cell_grid.h"

#include <algorithm>

#include "uiplugin/preview/surface.h"

namespace {

constexpr int kGapDivisor = 28;
constexpr SIZE kAreaOfEmptySheet = {2794, 4318};

struct GridShape {
    PagesPerSheet pages;
    // For portrait pages.
    int rows;
    int columns;
};

constexpr GridShape kShapes[] = {
    {PagesPerSheet::One, 1, 1}, {PagesPerSheet::Two, 1, 2},  {PagesPerSheet::Four, 2, 2},
    {PagesPerSheet::Six, 2, 3}, {PagesPerSheet::Nine, 3, 3}, {PagesPerSheet::Sixteen, 4, 4},
};

SIZE UsableArea(SIZE area) {
    return area.cx == 0 || area.cy == 0 ? kAreaOfEmptySheet : area;
}

int MarginOf(SIZE cell, const PictureSettings& settings) {
    return settings.borderless ? 0 : cell.cx / kGapDivisor + cell.cy / kGapDivisor;
}

void SpreadCells(CellGrid& grid, SIZE area, SIZE cell) {
    grid.cell = cell;
    grid.rowGap = (area.cy - grid.rows * cell.cy) / (grid.rows + 1);
    grid.columnGap = (area.cx - grid.columns * cell.cx) / (grid.columns + 1);
}

// As high as the gaps allow, unless the cells then come too close side by side.
void FitCells(CellGrid& grid, SIZE area, int gap, bool pagesLieAcross) {
    const LONG heightPercent = std::max(1L, pagesLieAcross ? area.cx * 100 / area.cy : area.cy * 100 / area.cx);
    const LONG height = (area.cy - (grid.rows + 1) * gap) / grid.rows;
    SpreadCells(grid, area, {height * 100 / heightPercent, height});
    if (grid.columnGap < gap / 2) {
        const LONG width = (area.cx - (grid.columns + 1) * gap) / grid.columns;
        SpreadCells(grid, area, {width, width * heightPercent / 100});
    }
}

}  // namespace

RECT CellGrid::CellAt(const RECT& area, int row, int column) const {
    return RectAt(
        {area.left + column * columnGap + (column - 1) * cell.cx, area.top + row * rowGap + (row - 1) * cell.cy}, cell);
}

int CellGapOf(const RECT& area) {
    return (WidthOf(area) + HeightOf(area)) / kGapDivisor;
}

std::optional<CellGrid> ComputeCellGrid(const PictureSettings& settings, SIZE area, int cellGap, int scalePercent) {
    const auto* shape = std::ranges::find(kShapes, settings.pagesPerSheet, &GridShape::pages);
    if (shape == std::end(kShapes))
        return std::nullopt;
    area = UsableArea(area);

    CellGrid grid = {.rows = shape->rows, .columns = shape->columns};
    if (settings.orientation != PageOrientation::Portrait)
        std::swap(grid.rows, grid.columns);
    if (settings.pagesPerSheet == PagesPerSheet::One) {
        const int percent = std::max(scalePercent, 100);
        grid.cell = {area.cx * percent / 100, area.cy * percent / 100};
    } else {
        FitCells(grid, area, cellGap, settings.PagesLieAcross());
    }
    grid.margin = MarginOf(grid.cell, settings);
    return grid;
}

CellGrid ComputeLoneCell(const PictureSettings& settings, SIZE area, int cellGap) {
    CellGrid grid;
    FitCells(grid, UsableArea(area), cellGap, true);
    grid.margin = MarginOf(grid.cell, settings);
    return grid;
}

std::vector<RECT> CellsInOrder(const CellGrid& grid, const RECT& area, CellOrder order) {
    const bool downFirst = order == CellOrder::DownThenRight || order == CellOrder::DownThenLeft;
    const bool leftwards = order == CellOrder::LeftThenDown || order == CellOrder::DownThenLeft;
    std::vector<RECT> cells;
    for (int page = 0; page < grid.rows * grid.columns; ++page) {
        const int row = downFirst ? page % grid.rows : page / grid.columns;
        const int column = downFirst ? page / grid.rows : page % grid.columns;
        cells.push_back(grid.CellAt(area, row + 1, leftwards ? grid.columns - column : column + 1));
    }
    return cells;
}
