/*
 * Works out where pages that share a side may lie without overlapping each other or leaving the
 * printable area. For the group as a whole, each page first gets a room, then one common scale
 * lets every page into its room, and each is set down near its old middle; with a fold and exactly
 * two pages, both rooms and results are mirrored about it. A single area can also be filled with a
 * given shape, or measured for how far it departs from one. Nothing is kept between calls, and
 * rectangles are half-open, so touching edges do not overlap.
 */
#include "printproc/placement/room.h"

#include <cmath>
#include <optional>
#include <vector>

#include "printproc/placement/sheet_metrics.h"

namespace {

bool IsEmpty(const RECT& area) {
    return area.right <= area.left || area.bottom <= area.top;
}

// Areas that do not meet give an inverted rectangle, which IsEmpty catches.
RECT CommonPart(const RECT& one, const RECT& other) {
    return {std::max(one.left, other.left), std::max(one.top, other.top), std::min(one.right, other.right),
            std::min(one.bottom, other.bottom)};
}

// The room of `own` is cut where it runs into `other`: at the middle of what they share, across the axis
// along which they share less.
void YieldTo(const RECT& own, const RECT& other, RECT& room) {
    const RECT shared = CommonPart(own, other);
    if (IsEmpty(shared))
        return;
    const bool isAcross = WidthOf(shared) <= HeightOf(shared);
    LONG RECT::*const from = isAcross ? &RECT::left : &RECT::top;
    LONG RECT::*const to = isAcross ? &RECT::right : &RECT::bottom;
    const LONG middle = static_cast<LONG>((LONGLONG{shared.*from} + shared.*to) / 2);
    // Both calls for a pair find the same middle, so the rooms meet there: pages 0..100 and
    // 90..200 share 90..100, and the first room ends at 95 where the second begins.
    if (LONGLONG{own.*from} + own.*to <= LONGLONG{other.*from} + other.*to)
        room.*to = std::min(room.*to, middle);
    else
        room.*from = std::max(room.*from, middle);
}

// Where an edge of length `length` starts to lie in [from, to), as near the middle of `wanted` as it can.
LONG Place(LONG from, LONG to, LONG length, LONGLONG wantedMiddle2) {
    // The middle arrives doubled, as the sum of two edges, so no half is lost before the length is
    // taken off. The length must fit between the bounds, or the clamp has no valid range.
    const LONGLONG start = (wantedMiddle2 - length) / 2;
    return static_cast<LONG>(std::clamp<LONGLONG>(start, from, LONGLONG{to} - length));
}

// Each of two pages gets no more room than the mirror image of the other's.
void MirrorRooms(const Fold& fold, std::span<const RECT> pages, std::span<RECT> rooms) {
    LONG RECT::*const from = fold.isAcross ? &RECT::left : &RECT::top;
    LONG RECT::*const to = fold.isAcross ? &RECT::right : &RECT::bottom;
    const size_t first = LONGLONG{pages[0].*from} + pages[0].*to <= LONGLONG{pages[1].*from} + pages[1].*to ? 0 : 1;
    RECT& before = rooms[first];
    RECT& after = rooms[1 - first];
    // The smaller outer and the larger inner distance hold for both sides: with the fold at 100,
    // rooms 10..95 and 105..200 become 10..95 and 105..190.
    const LONGLONG outer = std::min<LONGLONG>(LONGLONG{fold.at} - before.*from, LONGLONG{after.*to} - fold.at);
    const LONGLONG inner = std::max<LONGLONG>(LONGLONG{fold.at} - before.*to, LONGLONG{after.*from} - fold.at);
    before.*from = static_cast<LONG>(fold.at - outer);
    before.*to = static_cast<LONG>(fold.at - inner);
    after.*from = static_cast<LONG>(fold.at + inner);
    after.*to = static_cast<LONG>(fold.at + outer);
}

// Two pages keep the same distance from the fold, as near that of the nearer one as their rooms let them.
void Mirror(const Fold& fold, std::span<const RECT> rooms, std::span<RECT> pages) {
    LONG RECT::*const from = fold.isAcross ? &RECT::left : &RECT::top;
    LONG RECT::*const to = fold.isAcross ? &RECT::right : &RECT::bottom;
    const size_t first = LONGLONG{pages[0].*from} + pages[0].*to <= LONGLONG{pages[1].*from} + pages[1].*to ? 0 : 1;
    const size_t second = 1 - first;
    const LONG firstLength = pages[first].*to - pages[first].*from;
    const LONG secondLength = pages[second].*to - pages[second].*from;
    const LONGLONG least =
        std::max<LONGLONG>(LONGLONG{fold.at} - rooms[first].*to, LONGLONG{rooms[second].*from} - fold.at);
    const LONGLONG most = std::min<LONGLONG>(LONGLONG{fold.at} - firstLength - rooms[first].*from,
                                             LONGLONG{rooms[second].*to} - secondLength - fold.at);
    // No common distance suits both rooms, so the pages stay as they were placed.
    if (least > most)
        return;
    const LONGLONG nearer =
        std::min<LONGLONG>(LONGLONG{fold.at} - pages[first].*to, LONGLONG{pages[second].*from} - fold.at);
    const LONG gap = static_cast<LONG>(std::clamp(nearer, least, most));
    pages[first].*to = fold.at - gap;
    pages[first].*from = pages[first].*to - firstLength;
    pages[second].*from = fold.at + gap;
    pages[second].*to = pages[second].*from + secondLength;
}

}  // namespace

bool LiesWithin(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Zero means equal proportions, and is also the answer for an empty area or shape. A 200 by 100
// area against a square shape gives 1.
double DistortionOf(const RECT& area, SIZE shape) {
    if (IsEmpty(area) || shape.cx <= 0 || shape.cy <= 0)
        return 0;
    return std::abs(static_cast<double>(WidthOf(area)) * shape.cy / (static_cast<double>(HeightOf(area)) * shape.cx) -
                    1);
}

std::optional<RECT> ShrinkInto(const RECT& room, SIZE shape, const RECT& wanted) {
    if (IsEmpty(room) || shape.cx <= 0 || shape.cy <= 0)
        return std::nullopt;
    // The full width is tried first; if the height that follows is too tall, the full height
    // decides instead. The result may thus be larger than the wanted area, which only steers the
    // position.
    SIZE size = {WidthOf(room), Scale(WidthOf(room), shape.cy, shape.cx)};
    if (size.cy > HeightOf(room))
        size = {Scale(HeightOf(room), shape.cx, shape.cy), HeightOf(room)};
    if (size.cx <= 0 || size.cy <= 0)
        return std::nullopt;
    const LONG left = Place(room.left, room.right, size.cx, LONGLONG{wanted.left} + wanted.right);
    const LONG top = Place(room.top, room.bottom, size.cy, LONGLONG{wanted.top} + wanted.bottom);
    return RECT{left, top, left + size.cx, top + size.cy};
}

RECT KeepApart(std::span<const RECT> pages, size_t index, const RECT& printable, const std::optional<Fold>& fold) {
    std::vector<RECT> rooms;
    bool isSound = true;
    for (const RECT& page : pages) {
        RECT& room = rooms.emplace_back(CommonPart(page, printable));
        for (const RECT& other : pages) {
            // Compared by address, so a second page with equal coordinates still counts as
            // another. Cuts are measured on the original pages, so their order does not matter.
            if (&other != &page)
                YieldTo(page, other, room);
        }
        isSound = isSound && EqualRect(&room, &page);
    }
    const RECT& own = pages[index];
    // One changed room is enough to lay out the whole group again, so that the pages keep their
    // relative sizes.
    if (isSound)
        return own;
    if (fold && pages.size() == 2)
        MirrorRooms(*fold, pages, rooms);
    // The scale that lets every page into its room.
    double scale = 1;
    for (size_t page = 0; page < pages.size(); ++page) {
        if (IsEmpty(pages[page]) || IsEmpty(rooms[page]))
            return own;
        scale = std::min({scale, static_cast<double>(WidthOf(rooms[page])) / WidthOf(pages[page]),
                          static_cast<double>(HeightOf(rooms[page])) / HeightOf(pages[page])});
    }
    std::vector<RECT> kept;
    for (size_t page = 0; page < pages.size(); ++page) {
        const RECT& from = pages[page];
        const RECT& room = rooms[page];
        // Rooms of 95 and 105 for widths 100 and 110 give the scale 0.95 and widths 95 and 104;
        // cutting off the fraction keeps a page from outgrowing its room.
        const SIZE size = {static_cast<LONG>(WidthOf(from) * scale), static_cast<LONG>(HeightOf(from) * scale)};
        const LONG left = Place(room.left, room.right, size.cx, LONGLONG{from.left} + from.right);
        const LONG top = Place(room.top, room.bottom, size.cy, LONGLONG{from.top} + from.bottom);
        kept.push_back({left, top, left + size.cx, top + size.cy});
    }
    if (fold && kept.size() == 2)
        Mirror(*fold, rooms, kept);
    return kept[index];
}
