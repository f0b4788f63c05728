#pragma once

#include "printproc/placement/cell_geometry.h"

// Fits a page that was laid out for other paper into `placed.Cell`, which is still in the working
// unit. Answers the scale, or nothing where the page keeps the cell as it is.
std::optional<float> FitPageToCell(const CellRequest& request, CellGeometry& placed);
