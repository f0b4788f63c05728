#pragma once

#include <string>

#include "printpreviewer/document/page_turn.h"

// Stretches a page's bitmap file over the destination. A file that is missing, or is not a plain 24-bit
// or 32-bit bitmap, leaves the destination as it was.
void DrawPageBitmap(HDC dc, const RECT& destination, const std::wstring& path, PageTurn turn);

// Whether the DC has 256 colours or fewer.
bool IsPaletteDevice(HDC dc);
