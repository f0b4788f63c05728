#pragma once

// A window's own scroll bars; `bar` is SB_HORZ or SB_VERT.

#include <windows.h>

// Disables the bar when all fits. Otherwise it appears, which resizes the client area.
void SetScrollExtent(HWND window, int bar, int total, int page);
// Follows a scroll message by moving the pixels. Answers whether they moved.
bool ScrollCanvasBy(HWND window, int bar, WORD code, WORD thumb, int screenResolution);
