#pragma once

// Which pages go on which side, and the order of the sides. Pages count from 1; a number past the end
// of the document stands for a blank cell or side.

#include <windows.h>

#include <array>
#include <span>
#include <vector>

inline constexpr DWORD kPagesPerBookletSheet = 4;

enum class DuplexEdge { None, Long, Short };

constexpr DuplexEdge EdgeOf(short duplex) {
    return duplex == DMDUP_HORIZONTAL ? DuplexEdge::Short : DuplexEdge::Long;
}

// The sides that one pass of manual two-sided printing takes, and their direction.
enum class PassOrder { OddAscending, OddDescending, EvenAscending, EvenDescending };

constexpr bool IsAscending(PassOrder order) {
    return order == PassOrder::OddAscending || order == PassOrder::EvenAscending;
}

constexpr DWORD DivideRoundingUp(DWORD count, DWORD divisor) {
    return count / divisor + (count % divisor != 0);
}

// The first page of each side.
std::vector<DWORD> BuildSheetStarts(DWORD pageCount, DWORD pagesPerSide, bool reverse);

// The first page of both sides of a sheet.
struct SheetPair {
    DWORD front;
    DWORD back;
};

// Reverse order turns round the sheets, never the two sides of one.
std::vector<SheetPair> BuildSheetPairs(DWORD pageCount, DWORD pagesPerSide, bool duplex, bool reverse);

// The first page of each side of one pass. Both passes have as many sides: a missing back is blank.
std::vector<DWORD> BuildManualDuplexList(DWORD pageCount, DWORD pagesPerSide, PassOrder order);

// For each cell, the place on the side (from 1) of the page that it gets. Empty for a count or an order
// that has no table. `variant` chooses between the two tables that 2-up and 6-up have.
std::span<const BYTE> FindNupOrderTable(DWORD pagesPerSide, LONG order, bool variant);

// The pages in the first and the second cell.
using BookletSide = std::array<DWORD, 2>;
using BookletSheet = std::array<BookletSide, 2>;

constexpr DWORD BookletSheetCount(DWORD pageCount) {
    return DivideRoundingUp(pageCount, kPagesPerBookletSheet);
}

// Sheets count from 0, the outermost. Reverse order swaps a sheet's sides.
BookletSheet ComposeSheet(DWORD pageCount, DWORD sheet, LONG binding, DuplexEdge edge, bool reverse);
// The even sides are the inner ones. Empty for an unknown binding.
std::vector<BookletSide> BuildManualDuplexSheets(DWORD pageCount, LONG binding, PassOrder order);
