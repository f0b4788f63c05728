#pragma once

#include <windows.h>

// What the rulers measure.
struct RulerView {
    // The corner of the first sheet's slot.
    POINT zero;
    int displayResolution;
    // The job's own; 0 without a document.
    int jobResolution;
};

// The two rectangles overlap in the corner, which names the unit.
void DrawRulers(HDC dc, const RECT& vertical, const RECT& horizontal, const RulerView& view, bool inches);
