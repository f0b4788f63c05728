/*
 * Works out by arithmetic alone which page numbers go on which side, for plain, two-sided, n-up
 * and booklet printing. Sheet starts feed the front and back pairs, and one pass of manual
 * two-sided printing takes its half of each pair. Booklets go their own way through ComposeSheet.
 * The page counts per side are divisors and must not be zero.
 */
#include "printproc/sequencers/page_lists.h"

#include "printproc/emf/job_settings.h"

namespace {

// By order: down then right, left then down, down then left.
constexpr BYTE kTwoUp[][2] = {{1, 2}, {1, 2}, {1, 2}};
constexpr BYTE kTwoUpSwapped[][2] = {{1, 2}, {2, 1}, {2, 1}};
// Cells run row by row. In the first order, down then right, cell 2 gets the third page, since the
// second lies below the first.
constexpr BYTE kFourUp[][4] = {{1, 3, 2, 4}, {2, 1, 4, 3}, {3, 1, 4, 2}};
constexpr BYTE kSixUpThreeAcross[][6] = {{1, 3, 5, 2, 4, 6}, {3, 2, 1, 6, 5, 4}, {5, 3, 1, 6, 4, 2}};
constexpr BYTE kSixUpTwoAcross[][6] = {{1, 4, 2, 5, 3, 6}, {2, 1, 4, 3, 6, 5}, {4, 1, 5, 2, 6, 3}};
constexpr BYTE kNineUp[][9] = {{1, 4, 7, 2, 5, 8, 3, 6, 9}, {3, 2, 1, 6, 5, 4, 9, 8, 7}, {7, 4, 1, 8, 5, 2, 9, 6, 3}};
constexpr BYTE kSixteenUp[][16] = {{1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16},
                                   {4, 3, 2, 1, 8, 7, 6, 5, 12, 11, 10, 9, 16, 15, 14, 13},
                                   {13, 9, 5, 1, 14, 10, 6, 2, 15, 11, 7, 3, 16, 12, 8, 4}};

bool TakesEvenSides(PassOrder order) {
    return order == PassOrder::EvenAscending || order == PassOrder::EvenDescending;
}

}  // namespace

std::vector<DWORD> BuildSheetStarts(DWORD pageCount, DWORD pagesPerSide, bool reverse) {
    std::vector<DWORD> starts(DivideRoundingUp(pageCount, pagesPerSide));
    for (DWORD side = 0; side < starts.size(); ++side)
        starts[side] = side * pagesPerSide + 1;
    if (reverse)
        std::ranges::reverse(starts);
    return starts;
}

std::vector<SheetPair> BuildSheetPairs(DWORD pageCount, DWORD pagesPerSide, bool duplex, bool reverse) {
    // One past the end, so every missing back has the same number. Five pages at two a side give
    // {1, 3} and {5, 6}, where 6 is blank.
    const DWORD blank = pageCount + 1;
    std::vector<SheetPair> sheets;
    for (const DWORD front : BuildSheetStarts(pageCount, pagesPerSide * (duplex ? 2 : 1), reverse))
        sheets.push_back({front, duplex ? std::min(front + pagesPerSide, blank) : blank});
    return sheets;
}

std::vector<DWORD> BuildManualDuplexList(DWORD pageCount, DWORD pagesPerSide, PassOrder order) {
    std::vector<DWORD> sides;
    for (const SheetPair& sheet : BuildSheetPairs(pageCount, pagesPerSide, true, !IsAscending(order)))
        sides.push_back(TakesEvenSides(order) ? sheet.back : sheet.front);
    return sides;
}

std::span<const BYTE> FindNupOrderTable(DWORD pagesPerSide, LONG order, bool variant) {
    if (order < 1 || order > kLastNupOrder)
        return {};
    // Orders count from 1 and rows from 0. The span points into a static table, so it stays valid.
    const LONG row = order - 1;
    switch (pagesPerSide) {
    case 2: return variant ? kTwoUpSwapped[row] : kTwoUp[row];
    case 4: return kFourUp[row];
    case 6: return variant ? kSixUpThreeAcross[row] : kSixUpTwoAcross[row];
    case 9: return kNineUp[row];
    case 16: return kSixteenUp[row];
    default: return {};
    }
}

BookletSheet ComposeSheet(DWORD pageCount, DWORD sheet, LONG binding, DuplexEdge edge, bool reverse) {
    const DWORD first = 2 * sheet + 1;
    // Missing pages fall at the end: with 6 pages, sheet 0 is {8, 1} and {2, 7}, and 7 and 8 are
    // blank. `sheet` must be below BookletSheetCount.
    const DWORD last = BookletSheetCount(pageCount) * kPagesPerBookletSheet - 2 * sheet;
    BookletSheet sides = {{{last, first}, {first + 1, last - 1}}};
    if (binding == kBoundRight) {
        for (BookletSide& side : sides)
            std::ranges::reverse(side);
    }
    // Swapped before the long-edge turn below, which must hit whichever side is printed second.
    if (reverse)
        std::ranges::reverse(sides);
    // Flipped over the long edge, the second side comes out upside down.
    if (edge == DuplexEdge::Long)
        std::ranges::reverse(sides[1]);
    return sides;
}

std::vector<BookletSide> BuildManualDuplexSheets(DWORD pageCount, LONG binding, PassOrder order) {
    std::vector<BookletSide> sides;
    if (binding != kBoundLeft && binding != kBoundRight)
        return sides;
    // Eight pages bound left give {2, 7}, {4, 5} for the even ascending pass. The short edge
    // leaves the cells of the inner side unturned.
    for (DWORD sheet = 0; sheet < BookletSheetCount(pageCount); ++sheet)
        sides.push_back(ComposeSheet(pageCount, sheet, binding, DuplexEdge::Short, false)[TakesEvenSides(order)]);
    if (!IsAscending(order))
        std::ranges::reverse(sides);
    return sides;
}
