/*
 * Works out what the sheet at a given index shows, from the index and the document alone.
 * CountersOf turns the index into a place within the copy, a place among the spreads and a file
 * counter; SlotsOf, GetBindingEdge and PictureOfSlot derive pages, binding and file number from
 * these. Places among the spreads rise with the index, though some are skipped, and FirstSheetFrom
 * relies on that for its binary search.
 */
#include "printpreviewer/document/sheet_order.h"

#include <climits>
#include <numeric>
#include <ranges>

namespace {

// A sheet's place within its copy, and the two counters that run through all copies.
struct SheetCounters {
    int inSet;
    int side;
    int file;
};

int RaisedToEven(int number) {
    return number + number % 2;
}

// A poster's tiles form a square: a layoutCount of 2 cuts a page into 4.
int TilesPerPage(const PreviewSettings& settings) {
    return settings.layout == PreviewLayout::Poster ? settings.layoutCount * settings.layoutCount : 1;
}

// Without collation the copies of a sheet follow one another. A booklet is shown copy after copy
// whatever the setting.
bool RepeatsEachSheet(const PreviewSettings& settings) {
    return !settings.collate && settings.layout != PreviewLayout::Booklet;
}

// The document must have sheets and copies, since both counts are divisors here.
SheetCounters CountersOf(const CPreviewDocument& document, int index) {
    const PreviewSettings& settings = document.Settings();
    const int setSize = document.CountSheets() / TilesPerPage(settings);
    const int item = index / TilesPerPage(settings);
    // With 3 sheets and 2 copies, index 3 is sheet 1 when copies repeat in place (3 / 2) and sheet
    // 0 when they are collated (3 % 3).
    const int inSet = RepeatsEachSheet(settings) ? item / settings.copies : item % setSize;
    if (settings.layout == PreviewLayout::Poster)
        return {inSet, index, 0};
    if (!document.IsTwoSided())
        return {inSet, index, index};

    // Each copy of the first sheet opens a spread, as its second page unless the sheets are a booklet's.
    const int lead = settings.booklet && settings.layout != PreviewLayout::Booklet ? 0 : 1;
    const int earlierOpenings = RepeatsEachSheet(settings) ? std::min(index, settings.copies - 1) : index / setSize;
    // Collated, the lead and the set are filled up to whole spreads. Three two-sided sheets with a
    // lead of 1 skip 4 - 3 = 1 place, so the first copy takes places 1 to 3 and the second starts
    // at 3 + 1 + 1 = 5. Uncollated, each further copy of the first sheet skips one place: 1, 3, 5.
    const int placesSkipped = RepeatsEachSheet(settings) ? 1 : RaisedToEven(lead + setSize) - setSize;
    return {inSet, index + lead + earlierOpenings * placesSkipped,
            settings.longEdge ? index + earlierOpenings + 1 : index};
}

std::vector<int> BookletSlots(const CPreviewDocument& document, int inSet) {
    // Page numbers on a booklet side add up to 2 * CountSheets() - 1. With 4 sides and no swap the
    // pairs are 7 0, 1 6, 5 2 and 3 4; the larger number changes sides each time. In a document of
    // 6 pages, 7 and 6 become empty slots.
    const int partner = 2 * document.CountSheets() - 1 - inSet;
    const bool partnerFirst = (inSet % 2 == 0) != document.Settings().bookletSwap;
    std::vector<int> slots = {partnerFirst ? partner : inSet, partnerFirst ? inSet : partner};
    std::ranges::replace_if(
        slots, [&](int page) { return page >= document.PageCount(); }, kEmptySlot);
    return slots;
}

std::vector<int> SlotsOf(const CPreviewDocument& document, int inSet) {
    switch (document.Settings().layout) {
    case PreviewLayout::OnePerSheet:
    // For a poster, inSet has already been divided by the tiles, so it is a page number here too.
    case PreviewLayout::Poster: return {document.Settings().reverseOrder ? document.PageCount() - 1 - inSet : inSet};
    case PreviewLayout::Booklet: return BookletSlots(document, inSet);
    case PreviewLayout::Nup: {
        std::vector<int> slots(document.PageCount());
        std::iota(slots.begin(), slots.end(), 0);
        return slots;
    }
    }
    return {};
}

Binding GetBindingEdge(const CPreviewDocument& document, int side, int inSet) {
    if (!document.IsTwoSided() || document.Settings().layout == PreviewLayout::Poster)
        return {};
    const bool firstOfPair = side % 2 == 0;
    // The first sheet has an empty place before it unless the booklet setting is on, and a last
    // sheet on an even place has none after it.
    const bool alone =
        (inSet == 0 && !document.Settings().booklet) || (inSet == document.CountSheets() - 1 && firstOfPair);
    if (document.IsSideBySideDuplex())
        return {firstOfPair ? BoundEdge::Right : BoundEdge::Left, alone};
    return {firstOfPair ? BoundEdge::Bottom : BoundEdge::Top, alone};
}

// Whether the record of that number, counted from 1, is upright and the one after it is not.
bool TurnsToLandscapeAfter(const CPreviewDocument& document, int number) {
    const int last = document.PageCount() - 1;
    // Numbers outside the document fall back to its first or last page, so it must have at least
    // one. The last page is compared with itself and never counts as turning.
    const int index = std::clamp(number - 1, 0, last);
    const LONG orientation = document.Page(index).orientation;
    return orientation != DMORIENT_LANDSCAPE && document.Page(std::min(index + 1, last)).orientation != orientation;
}

}  // namespace

ShownSheet ShownSheetAt(const CPreviewDocument& document, int index) {
    const auto [inSet, side, file] = CountersOf(document, index);
    return {side, SlotsOf(document, inSet), GetBindingEdge(document, side, inSet), file};
}

int SideOf(const CPreviewDocument& document, int index) {
    return CountersOf(document, index).side;
}

// Empty places have no index. If the sheets lie at 1, 2, 3, 5, 6 and 7, side 4 gives index 3. Past
// the last sheet the answer is CountSides(false), which is not a valid index.
int FirstSheetFrom(const CPreviewDocument& document, long long side) {
    const auto indices = std::views::iota(0, document.CountSides(false));
    const auto isBefore = [&](int index) { return SideOf(document, index) < side; };
    return static_cast<int>(std::ranges::partition_point(indices, isBefore) - indices.begin());
}

int GetSheetPosition(const CPreviewDocument& document, int side, int columns) {
    if (!document.IsStackedDuplex() || document.Settings().layout == PreviewLayout::Poster)
        return side;
    const int pair = side / 2;
    // A pair takes one column and two rows, so the second side lands right under the first. With 3
    // columns, side 6 is at position 6 and side 7 at 9.
    return (side % 2 + 2 * (pair / columns)) * columns + pair % columns;
}

const PreviewPage* FirstPageOf(const CPreviewDocument& document, const ShownSheet& sheet) {
    const auto slot = std::ranges::find_if(sheet.slots, [](int page) { return page != kEmptySlot; });
    return slot == sheet.slots.end() ? nullptr : &document.Page(*slot);
}

int CountDrawableSheets(const CPreviewDocument& document) {
    const PreviewSettings& settings = document.Settings();
    // Steps over tiles and repeated copies, which show the same page, so one check per sheet of
    // the first copy is enough.
    const int step = TilesPerPage(settings) * (RepeatsEachSheet(settings) ? settings.copies : 1);
    for (int inSet = 0; inSet < document.CountSheets() / TilesPerPage(settings); ++inSet) {
        const PreviewPage* page = FirstPageOf(document, ShownSheetAt(document, inSet * step));
        if (page && (page->size.cx == 0 || page->size.cy == 0))
            return inSet * step;
    }
    return document.CountSides(false);
}

// The order of the tests matters: n-up goes by the page alone, and the edge settings come before
// the poster and one-sided numbering.
SlotPicture PictureOfSlot(const CPreviewDocument& document, int position, int page, int counter) {
    const PreviewSettings& settings = document.Settings();
    if (settings.layout == PreviewLayout::Nup)
        return {page + 1, counter};
    if (settings.longEdge)
        return {counter, counter};
    if (settings.shortEdge)
        return {counter + 1, TurnsToLandscapeAfter(document, counter) ? counter + 1 : counter};
    if (settings.layout == PreviewLayout::Poster)
        return {(settings.copies - 1) * document.CountSheets() + 1 + position, counter};
    // One-sided sheets are rendered last first, except on a banner.
    return {settings.bannerMode == 1 ? position + 1 : document.CountSides(false) - position, counter};
}

int HighestFileNumber(const CPreviewDocument& document) {
    const PreviewSettings& settings = document.Settings();
    const long long cells = settings.layout == PreviewLayout::Poster ? settings.posterCells : 1;
    // Multiplies in 64 bits and clamps, so that a large job cannot wrap round to a small or
    // negative number.
    const long long rendered = std::clamp<long long>(cells * settings.copies * settings.layoutCount, 0, INT_MAX);
    const SheetCounters last = CountersOf(document, document.CountSides(false) - 1);
    return std::max(static_cast<int>(rendered), PictureOfSlot(document, last.side, 0, last.file).fileNumber);
}
