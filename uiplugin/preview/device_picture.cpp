#include "uiplugin/preview/device_picture.h"

#include <algorithm>

namespace {

constexpr int kDeviceWidth = 90;
// Of the band at the top that holds the roll.
constexpr int kDeviceHeight = 25;
constexpr int kRollerWidth = 15;
constexpr int kRollerInset = 2;
// How much of a sheet that is wider than the device shows beside it.
constexpr int kOverhang = 20;
constexpr int kRampLength = 25;

constexpr COLORREF kDarkPartColor = RGB(90, 90, 90);
constexpr COLORREF kShadeColor = RGB(75, 75, 75);

constexpr WORD kCutLineBitmap = 214;
constexpr WORD kCutMarkBitmap = 215;

UniqueRegion PolygonRegion(std::initializer_list<POINT> points) {
    return UniqueRegion(CreatePolygonRgn(points.begin(), static_cast<int>(points.size()), WINDING));
}

// From the DC's current position.
void DrawArc(HDC dc, const RECT& box, POINT from, POINT to) {
    ArcTo(dc, box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y);
}

// The end of the roll and its hub, left of the body.
void DrawRollEnd(HDC dc, const RECT& body) {
    const int left = body.left - kRollerWidth;
    const int hubTop = body.top + kDeviceHeight / 4;
    const int hubBottom = body.top + 3 * kDeviceHeight / 4;
    const int bottom = body.top + kDeviceHeight;
    Ellipse(dc, left, body.top, body.left, bottom);
    DrawLine(dc, {body.left - kRollerWidth / 2, bottom}, {body.left, bottom});
    {
        const ScopedBrush brush(dc, kLightGrey);
        Ellipse(dc, left - 5, hubTop, left + 5, hubBottom);
    }
    const ScopedPen thick(dc, kGrey, 2);
    DrawLine(dc, {left - 3, hubTop}, {left + 7, hubTop});
    DrawArc(dc, {left + 5, hubTop, left + 12, hubBottom}, {left + 7, hubTop}, {left + 7, hubBottom});
    DrawLine(dc, {left + 5, hubBottom}, {left + 7, hubBottom});
}

void DrawSpindle(HDC dc, const RECT& body) {
    const int left = body.left - kRollerWidth;
    const int right = body.right - kRollerInset;
    const int top = body.top + kDeviceHeight / 4;
    const int bottom = body.top + 3 * kDeviceHeight / 4;
    const UniqueRegion parts[] = {
        PolygonRegion({{left + 2, top}, {left + 7, top}, {left + 2, bottom}, {left + 7, bottom}}),
        UniqueRegion(CreateEllipticRgn(left + 4, top, left + 13, bottom + 2)),
        UniqueRegion(CreateEllipticRgn(right + 2, top, right + 8, bottom + 2)),
    };
    const ScopedBrush brush(dc, kDarkPartColor);
    for (const UniqueRegion& part : parts)
        PaintRgn(dc, part.get());
}

void DrawBody(HDC dc, const RECT& body) {
    const int end = body.right - kRollerInset;
    const int hubTop = body.top + kDeviceHeight / 4;
    const int hubBottom = body.top + 3 * kDeviceHeight / 4;
    const int middle = body.top + kDeviceHeight / 2;
    DrawLine(dc, {body.left + kRollerWidth / 2 - kRollerWidth, body.top}, {body.right - 5, body.top});
    DrawArc(dc, {end - 10, body.top, end + 3, hubBottom}, {end + 5, body.top}, {end + 7, hubBottom});
    DrawLine(dc, {body.right, body.bottom}, {body.right, middle - 2});
    DrawLine(dc, {body.left, middle}, {body.left, body.bottom});
    DrawLine(dc, {body.right, body.bottom - 1}, {body.left, body.bottom - 1});

    DrawLine(dc, {end + 2, hubTop}, {end + 5, hubTop});
    DrawArc(dc, {end + 5, hubTop, end + 7, hubBottom}, {end + 5, hubTop}, {end + 5, hubBottom});
    DrawLine(dc, {end + 2, hubBottom}, {end + 5, hubBottom});

    const ScopedSelect brush(dc, GetStockObject(WHITE_BRUSH));
    ExtFloodFill(dc, body.left + 50, body.top + 50, kGrey, FLOODFILLBORDER);
}

void DrawDevice(HDC window, const RECT& control, COLORREF background) {
    // Always left to right, so that the arcs keep their direction. The copy to a mirrored window mirrors it.
    const Surface surface(SizeOf(control));
    const HDC dc = surface.DC();
    Fill(dc, surface.Bounds(), background);
    const ScopedPen pen(dc, kGrey);
    SetArcDirection(dc, AD_CLOCKWISE);
    const RECT body = DeviceRectOf(control);
    DrawRollEnd(dc, body);
    DrawSpindle(dc, body);
    DrawBody(dc, body);
    surface.CopyTo(window, {control.left, control.top});
}

void Blend(HDC target, const RECT& area, const Surface& source, BYTE opacity, BYTE alphaFormat) {
    if (source) {
        AlphaBlend(target, area.left, area.top, WidthOf(area), HeightOf(area), source.DC(), 0, 0, source.Size().cx,
                   source.Size().cy, {AC_SRC_OVER, 0, opacity, alphaFormat});
    }
}

// Darkens the upright sheet where it will bend over the roll once it is turned.
void DrawAlphaRamp(Surface& upright, POINT corner, int length, Turn turn) {
    constexpr BYTE kOpacity = 191;
    const Surface ramp({length, kRampLength}, GetLayout(upright.DC()));
    for (int y = 0; ramp && y < kRampLength; ++y) {
        for (int x = 0; x < length; ++x) {
            const int alpha = turn == Turn::Quarter ? 255 * (length - x) / length
                              : turn == Turn::Half  ? 255 * (y + 1) / kRampLength
                                                    : 255 * (kRampLength - 1 - y) / kRampLength;
            ramp.At(x, y) = {0, 0, 0, static_cast<BYTE>(alpha)};
        }
    }
    const SIZE size = turn == Turn::Quarter ? SIZE{kRampLength, length} : SIZE{length, kRampLength};
    Blend(upright.DC(), RectAt(corner, size), ramp, kOpacity, AC_SRC_ALPHA);
}

TRIVERTEX VertexOf(LONG x, LONG y, COLORREF color) {
    const auto widen = [](BYTE channel) { return static_cast<COLOR16>(channel << 8); };
    return {x, y, widen(GetRValue(color)), widen(GetGValue(color)), widen(GetBValue(color)), widen(255)};
}

// What shows of a sheet's back at its left edge, above the roll.
void DrawSheetBack(HDC window, const RECT& device, int sheetWidth) {
    if (sheetWidth < kDeviceWidth + 5) {
        const int edge = device.right - sheetWidth + 1;
        const ScopedBrush brush(window, kShadeColor);
        PaintRgn(window, PolygonRegion({{edge - 4, device.top}, {edge, device.top}, {edge, device.top + 3}}).get());
    }
    if (sheetWidth > kDeviceWidth) {
        TRIVERTEX corners[] = {VertexOf(device.left - kRollerWidth / 2 + 2, device.top, kShadeColor),
                               VertexOf(device.left + 2, device.top, kShadeColor),
                               VertexOf(device.left + 2, device.top + 2 + kDeviceHeight / 2, kLightGrey)};
        GRADIENT_TRIANGLE triangle = {0, 1, 2};
        GradientFill(window, corners, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE);
    }
}

// Only a sheet that is longer than the device reaches the roll.
void DrawFeedShading(HDC window, const RECT& device, const RollSheet& sheet, Surface& upright) {
    const RECT drawn = sheet.DrawnRect();
    const Turn turn = sheet.FeedTurn();
    const int length = turn == Turn::Quarter ? WidthOf(drawn) : HeightOf(drawn);
    if (length <= HeightOf(device))
        return;
    if (turn == Turn::Quarter) {
        DrawAlphaRamp(upright, {length - HeightOf(device), drawn.top + 1}, HeightOf(device), turn);
    } else {
        const int y = turn == Turn::Half ? device.bottom - 35 : drawn.bottom - HeightOf(device);
        DrawAlphaRamp(upright, {drawn.left + 1, y}, WidthOf(drawn) - 2, turn);
    }
    DrawSheetBack(window, device, turn == Turn::Quarter ? HeightOf(drawn) : WidthOf(drawn));
}

UniqueRegion PaperPathOf(const RECT& device) {
    const int belowRoll = device.top + kDeviceHeight + 1;
    return PolygonRegion({{device.right, device.bottom},
                          {device.left - kOverhang, device.bottom},
                          {device.left - kOverhang, belowRoll},
                          {device.left, belowRoll},
                          {device.left, device.top},
                          {device.right - 5, device.top},
                          {device.right, device.top + kDeviceHeight / 4}});
}

// Into the device's bottom right corner; a turned sheet ends one pixel higher.
void PlaceSheet(HDC window, const RECT& device, const RollSheet& sheet, const Surface& upright) {
    const RECT drawn = sheet.DrawnRect();
    const Turn turn = sheet.FeedTurn();
    const Surface turned = upright.Turned(drawn, turn);
    // A sheet that was shortened at its top does not fill its place.
    const auto [width, height] = SizeOf(drawn);
    const int bottom = device.bottom - (turn == Turn::None ? 0 : 1);
    if (turn == Turn::None)
        turned.CopyTo(window, {device.right - width, bottom - height});
    else
        turned.CopyTo(window,
                      {device.right - turned.Size().cx, bottom - (turn == Turn::Half ? turned.Size().cy : width)});
}

// Veils what sticks out beside the device.
void DrawDeviceShadow(HDC window, const RECT& control, const RECT& device, COLORREF background) {
    constexpr BYTE kVeilOpacity = 160;
    const RECT beside = {control.left, device.top + kDeviceHeight, device.left, control.bottom};
    const Surface veil(SizeOf(beside), GetLayout(window));
    Fill(veil.DC(), veil.Bounds(), background);
    Blend(window, beside, veil, kVeilOpacity, 0);
    const ScopedPen pen(window, kGrey);
    DrawLine(window, {device.left, device.bottom}, {device.left, device.top + kDeviceHeight / 2});
}

void DrawWithoutWhite(HDC window, POINT corner, int width, const Surface& picture) {
    const SIZE size = picture.Size();
    if (picture)
        TransparentBlt(window, corner.x, corner.y, width, size.cy, picture.DC(), 0, 0, size.cx, size.cy, kWhite);
}

// The bitmaps are optional: a product's resource module may bring them.
void DrawCutMarks(HDC window, const RECT& control, const RECT& device, int sheetLength, HMODULE resources) {
    constexpr LONG kLowestCut = 130;
    const int cut = std::min(device.bottom - sheetLength, kLowestCut);
    const bool isInSight = cut > device.top;
    const int y = isInSight ? cut : device.top + 2 * kDeviceHeight;
    const Surface mark = Surface::FromResource(resources, kCutMarkBitmap);
    DrawWithoutWhite(window, {device.left - mark.Size().cx, y - mark.Size().cy / 2 - 2}, mark.Size().cx, mark);
    if (!isInSight)
        return;
    const Surface line = Surface::FromResource(resources, kCutLineBitmap);
    const int width = (control.right - device.left) + (control.right - line.Size().cx);
    DrawWithoutWhite(window, {device.left - 5, y - line.Size().cy - 1}, width, line);
}

}  // namespace

RECT DeviceRectOf(const RECT& control) {
    const int right = control.right - kRollerInset - 3;
    return {right - kDeviceWidth, control.top + kDeviceHeight / 2, right, control.bottom};
}

void DrawDevicePicture(HDC window, const RECT& control, COLORREF background, const RollSheet& sheet, Surface& upright,
                       HMODULE resources) {
    const RECT device = DeviceRectOf(control);
    DrawDevice(window, control, background);
    DrawFeedShading(window, device, sheet, upright);

    const ScopedSaveDC saved(window);
    SelectClipRgn(window, PaperPathOf(device).get());
    PlaceSheet(window, device, sheet, upright);
    DrawDeviceShadow(window, control, device, background);
    if (sheet.Roll().cutSheet)
        DrawCutMarks(window, control, device, sheet.LengthToCut(), resources);
}
