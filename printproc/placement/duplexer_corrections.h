#pragma once

// The automatic duplexer shifts and shortens the printable area. These corrections, measured on the
// devices in multiples of the left margin `unit`, keep the pages inside it.

#include "printproc/placement/cell_geometry.h"

void CorrectNupCell(const CellRequest& request, LONG unit, RECT& cell);

// For one page on a side, fed by the duplexer and by hand.
void CorrectDuplexerPage(const PageGeometryInfo& geometry, bool hasLargeTopMargin, short orientation, RECT& cell);
void CorrectManualDuplexPage(const PageGeometryInfo& geometry, short orientation, RECT& cell);
