#pragma once

// What makes a rectangle on the screen look like a sheet of paper.

#include "printpreviewer/document/sheet_order.h"

void DrawSheetFrame(HDC dc, const RECT& sheet);
// The rings reach across the gutter into the facing sheet.
void DrawBindingRings(HDC dc, const RECT& sheet, Binding binding, int gutter);
// The sheet with its shadow and rings.
RECT DecoratedBounds(const RECT& sheet, int gutter);
