#include "printproc/placement/room.h"

#include <cmath>
#include <optional>
#include <vector>

#include "printproc/placement/sheet_metrics.h"

namespace {

bool IsEmpty(const RECT& area) {
    return area.right <= area.left || area.bottom <= area.top;
}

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
    if (LONGLONG{own.*from} + own.*to <= LONGLONG{other.*from} + other.*to)
        room.*to = std::min(room.*to, middle);
    else
        room.*from = std::max(room.*from, middle);
}

// Where an edge of length `length` starts to lie in [from, to), as near the middle of `wanted` as it can.
LONG Place(LONG from, LONG to, LONG length, LONGLONG wantedMiddle2) {
    const LONGLONG start = (wantedMiddle2 - length) / 2;
    return static_cast<LONG>(std::clamp<LONGLONG>(start, from, LONGLONG{to} - length));
}

}  // namespace

bool LiesWithin(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

double DistortionOf(const RECT& area, SIZE shape) {
    if (IsEmpty(area) || shape.cx <= 0 || shape.cy <= 0)
        return 0;
    return std::abs(static_cast<double>(WidthOf(area)) * shape.cy / (static_cast<double>(HeightOf(area)) * shape.cx) -
                    1);
}

std::optional<RECT> ShrinkInto(const RECT& room, SIZE shape, const RECT& wanted) {
    if (IsEmpty(room) || shape.cx <= 0 || shape.cy <= 0)
        return std::nullopt;
    SIZE size = {WidthOf(room), Scale(WidthOf(room), shape.cy, shape.cx)};
    if (size.cy > HeightOf(room))
        size = {Scale(HeightOf(room), shape.cx, shape.cy), HeightOf(room)};
    if (size.cx <= 0 || size.cy <= 0)
        return std::nullopt;
    const LONG left = Place(room.left, room.right, size.cx, LONGLONG{wanted.left} + wanted.right);
    const LONG top = Place(room.top, room.bottom, size.cy, LONGLONG{wanted.top} + wanted.bottom);
    return RECT{left, top, left + size.cx, top + size.cy};
}

RECT KeepApart(std::span<const RECT> pages, size_t index, const RECT& printable) {
    std::vector<RECT> rooms;
    bool isSound = true;
    for (const RECT& page : pages) {
        RECT& room = rooms.emplace_back(CommonPart(page, printable));
        for (const RECT& other : pages) {
            if (&other != &page)
                YieldTo(page, other, room);
        }
        isSound = isSound && EqualRect(&room, &page);
    }
    const RECT& own = pages[index];
    if (isSound)
        return own;
    // The scale that lets every page into its room.
    double scale = 1;
    for (size_t page = 0; page < pages.size(); ++page) {
        if (IsEmpty(pages[page]) || IsEmpty(rooms[page]))
            return own;
        scale = std::min({scale, static_cast<double>(WidthOf(rooms[page])) / WidthOf(pages[page]),
                          static_cast<double>(HeightOf(rooms[page])) / HeightOf(pages[page])});
    }
    const SIZE size = {static_cast<LONG>(WidthOf(own) * scale), static_cast<LONG>(HeightOf(own) * scale)};
    const RECT& room = rooms[index];
    const LONG left = Place(room.left, room.right, size.cx, LONGLONG{own.left} + own.right);
    const LONG top = Place(room.top, room.bottom, size.cy, LONGLONG{own.top} + own.bottom);
    return {left, top, left + size.cx, top + size.cy};
}
