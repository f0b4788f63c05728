#pragma once

// The order in which the sheets of all copies are shown. A sheet is known by its index in that order,
// from 0 to CountSides(false) - 1, and all about it follows from the index, so that showing one costs
// the same in a job of any length.

#include <vector>

#include "printpreviewer/document/preview_document.h"

inline constexpr int kEmptySlot = -1;

enum class BoundEdge { None, Left, Right, Top, Bottom };

struct Binding {
    BoundEdge edge = BoundEdge::None;
    // No sheet lies across the gutter.
    bool halfRings = false;
};

struct ShownSheet {
    // Its place among the spreads, where even and odd places face each other and some stay empty.
    int side;
    // The page in each of its cells.
    std::vector<int> slots;
    Binding binding;
    int fileCounter;
};

// What goes into one cell.
struct SlotPicture {
    int fileNumber;
    // Its parity tells front from back.
    int counter;
};

ShownSheet ShownSheetAt(const CPreviewDocument& document, int index);
int SideOf(const CPreviewDocument& document, int index);
// The index of the first sheet at that side or a later one.
int FirstSheetFrom(const CPreviewDocument& document, long long side);
// The place of a side in a grid that is counted row by row.
int GetSheetPosition(const CPreviewDocument& document, int side, int columns);
// The first page on the sheet, or null.
const PreviewPage* FirstPageOf(const CPreviewDocument& document, const ShownSheet& sheet);
// How many sheets come before the first whose page has no size.
int CountDrawableSheets(const CPreviewDocument& document);

// `counter` starts as the sheet's file counter and is handed on from slot to slot.
SlotPicture PictureOfSlot(const CPreviewDocument& document, int position, int page, int counter);
int HighestFileNumber(const CPreviewDocument& document);
