#include "printpreviewer/drawing/sheet_decoration.h"

#include "common/owners.h"

namespace {

constexpr COLORREF kShadowColor = RGB(0x55, 0x55, 0x55);
constexpr int kWidthPerShadowLine = 200;
constexpr int kMostShadowLines = 3;
constexpr int kRings = 27;
// Parts of the sheet's length across the bound edge.
constexpr int kHoleDistanceDivisor = 30;
constexpr int kThicknessDivisor = 90;

void DrawHole(HDC dc, POINT centre, int diameter) {
    const POINT corner = {centre.x - diameter / 2, centre.y - diameter / 2};
    Ellipse(dc, corner.x, corner.y, corner.x + diameter + 1, corner.y + diameter + 1);
}

// The curve is the same from either end, so the facing sheet draws its wire exactly over this one.
void DrawWire(HDC dc, POINT from, POINT to) {
    const LONG dx = to.x - from.x;
    const LONG dy = to.y - from.y;
    const POINT bend = {dx / 3 - dy / 4, dy / 3 + dx / 4};
    POINT curve[] = {from, {from.x + bend.x, from.y + bend.y}, {to.x - bend.x, to.y - bend.y}, to};
    if (dx + dy < 0)
        std::ranges::reverse(curve);
    PolyBezier(dc, curve, std::size(curve));
}

void DrawBindingRing(HDC dc, POINT own, POINT facing, int thickness, bool half) {
    {
        const ScopedSelect noOutline(dc, GetStockObject(NULL_PEN));
        DrawHole(dc, own, thickness);
        if (!half)
            DrawHole(dc, facing, thickness);
    }
    DrawWire(dc, half ? POINT{(own.x + facing.x) / 2, (own.y + facing.y) / 2} : facing, own);
}

}  // namespace

void DrawSheetFrame(HDC dc, const RECT& sheet) {
    Rectangle(dc, sheet.left, sheet.top, sheet.right, sheet.bottom);
    const UniquePen pen(CreatePen(PS_SOLID, 1, kShadowColor));
    const ScopedSelect selected(dc, pen.get());
    const int lines = std::min<int>(1 + (sheet.right - sheet.left - 1) / kWidthPerShadowLine, kMostShadowLines);
    for (int line = 0; line < lines; ++line) {
        const POINT shadow[] = {{sheet.right + line, sheet.top + 1 + line},
                                {sheet.right + line, sheet.bottom + line},
                                {sheet.left + 1 + line, sheet.bottom + line}};
        Polyline(dc, shadow, std::size(shadow));
    }
}

void DrawBindingRings(HDC dc, const RECT& sheet, Binding binding, int gutter) {
    if (binding.edge == BoundEdge::None)
        return;
    const bool upright = binding.edge == BoundEdge::Left || binding.edge == BoundEdge::Right;
    const int outward = binding.edge == BoundEdge::Right || binding.edge == BoundEdge::Bottom ? 1 : -1;
    // Worked out for an upright edge; the others exchange the axes.
    const RECT box = upright ? sheet : RECT{sheet.top, sheet.left, sheet.bottom, sheet.right};
    const auto point = [&](LONG across, LONG along) { return upright ? POINT{across, along} : POINT{along, across}; };
    const LONG edge = outward > 0 ? box.right : box.left;
    const LONG reach = (box.right - box.left) / kHoleDistanceDivisor;
    const int thickness = std::max<int>((box.right - box.left) / kThicknessDivisor, 2);

    const UniquePen wire(CreatePen(PS_SOLID, thickness / 4, RGB(0, 0, 0)));
    const ScopedSelect pen(dc, wire.get());
    const ScopedSelect brush(dc, GetStockObject(GRAY_BRUSH));
    for (int ring = 1; ring <= kRings; ++ring) {
        const LONG along = box.bottom - (box.bottom - box.top) * ring / (kRings + 1);
        DrawBindingRing(dc, point(edge - outward * reach, along), point(edge + outward * (gutter + reach), along),
                        thickness, binding.halfRings);
    }
}

RECT DecoratedBounds(const RECT& sheet, int gutter) {
    const auto reach = [&](LONG length) {
        return gutter + length / kHoleDistanceDivisor + length / kThicknessDivisor + kMostShadowLines;
    };
    RECT bounds = sheet;
    InflateRect(&bounds, reach(sheet.right - sheet.left), reach(sheet.bottom - sheet.top));
    return bounds;
}
