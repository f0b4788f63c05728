#pragma once

// Where the document's pages lie on a drawn sheet.

#include <vector>

#include "uiplugin/preview/picture_settings.h"

struct CellGrid {
    int rows = 1;
    int columns = 1;
    int columnGap = 0;
    int rowGap = 0;
    SIZE cell = {};
    // Inside each cell.
    int margin = 0;

    // Rows and columns count from 1.
    RECT CellAt(const RECT& area, int row, int column) const;
};

// The unit of the gaps between cells.
int CellGapOf(const RECT& area);

// Nothing for an unknown number of pages per sheet. A single page grows with a scale above 100.
std::optional<CellGrid> ComputeCellGrid(const PictureSettings& settings, SIZE area, int cellGap, int scalePercent = 0);

// One cell with gaps around it.
CellGrid ComputeLoneCell(const PictureSettings& settings, SIZE area, int cellGap);

// The first page's cell comes first.
std::vector<RECT> CellsInOrder(const CellGrid& grid, const RECT& area, CellOrder order);
