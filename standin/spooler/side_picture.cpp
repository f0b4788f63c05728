/*
 * Draws a printed side by replaying its recorded pages, borders and texts at a chosen resolution.
 * A page's own transform leads to device pixels, which start at the corner of the printable area,
 * and a second map leads from there to the picture. Page pixels are written straight into the
 * picture's memory, while borders and texts go through its DC, so both ways are limited to the
 * same visible rectangle.
 */
#include "standin/spooler/side_picture.h"

#include <cmath>
#include <utility>

namespace standin {
namespace {

struct Point {
    double x;
    double y;
};

// An affine map, in the terms of XFORM.
struct Map {
    Point operator()(double x, double y) const { return {x * m11 + y * m21 + dx, x * m12 + y * m22 + dy}; }

    // The smallest rectangle that holds the image of `area`.
    RECT operator()(const RECT& area) const {
        const Point corners[] = {(*this)(area.left, area.top), (*this)(area.right, area.top),
                                 (*this)(area.left, area.bottom), (*this)(area.right, area.bottom)};
        const auto [left, right] = std::ranges::minmax(corners, {}, &Point::x);
        const auto [top, bottom] = std::ranges::minmax(corners, {}, &Point::y);
        return {std::lround(left.x), std::lround(top.y), std::lround(right.x), std::lround(bottom.y)};
    }

    // This map is applied first and the next one to its result, so the order matters: a shift by
    // 10 and then a halving moves the origin to 5, the other way round to 10.
    Map Then(const Map& next) const {
        const Point origin = next(dx, dy);
        return {m11 * next.m11 + m12 * next.m21,
                m11 * next.m12 + m12 * next.m22,
                m21 * next.m11 + m22 * next.m21,
                m21 * next.m12 + m22 * next.m22,
                origin.x,
                origin.y};
    }

    // Undoes the shift first, then the linear part. It divides by the determinant, so the map must
    // not flatten the plane to a line.
    Map Inverse() const {
        const double determinant = m11 * m22 - m12 * m21;
        const Map linear = {m22 / determinant, -m12 / determinant, -m21 / determinant, m11 / determinant, 0, 0};
        return Map{1, 0, 0, 1, -dx, -dy}.Then(linear);
    }

    double m11, m12, m21, m22, dx, dy;
};

// Missing only if all four edges are -1, the mark that PlayPage records; {-1, -1, 50, 50} is a
// real rectangle.
bool IsGiven(const RECT& area) {
    return area.left != -1 || area.top != -1 || area.right != -1 || area.bottom != -1;
}

RECT Intersection(const RECT& first, const RECT& second) {
    RECT both;
    IntersectRect(&both, &first, &second);
    return both;
}

// The darker value of each channel wins, so white ink leaves the paper as it is, and yellow over
// cyan gives green: (255, 255, 0) and (0, 255, 255) become (0, 255, 0).
void Overprint(RGBQUAD& paper, const RGBQUAD& ink) {
    paper = {std::min(paper.rgbBlue, ink.rgbBlue), std::min(paper.rgbGreen, ink.rgbGreen),
             std::min(paper.rgbRed, ink.rgbRed), 0};
}

// A page played upright into a picture of its own, and where each point of the side lies in it.
struct UprightPage {
    Picture picture;
    Map fromSide;
};

// At the page's scale on the side, and only as much of it as shows there.
UprightPage PlayUpright(const PlayedPage& page, const Map& toPicture, const RECT& visible) {
    // The lengths of the mapped axes give the scale without the turn: a quarter turn at half size,
    // with m12 at 0.5 and m21 at -0.5, gives 0.5 both ways.
    const Map toUpright = {std::hypot(toPicture.m11, toPicture.m12), 0, 0,
                           std::hypot(toPicture.m21, toPicture.m22), 0, 0};
    const RECT part = toPicture.Inverse().Then(toUpright)(visible);
    const Map toScratch = toUpright.Then({1, 0, 0, 1, -1.0 * part.left, -1.0 * part.top});
    // The extra pixel makes up for far edges that were rounded down and keeps the picture from
    // being zero pixels wide or high.
    Picture scratch(part.right - part.left + 1, part.bottom - part.top + 1);
    RECT frame = toScratch(page.destination);
    // The content's width and height are factors of the destination: at 0.5, a frame 400 pixels
    // wide is played 200 wide from the same left edge.
    frame.right = frame.left + std::lround((frame.right - frame.left) * page.content.width);
    frame.bottom = frame.top + std::lround((frame.bottom - frame.top) * page.content.height);
    PlayEnhMetaFile(scratch.DC(), page.content.metafile->get(), &frame);
    return {std::move(scratch), toPicture.Inverse().Then(toScratch)};
}

// Each pixel of the visible part takes the ink of the upright page's pixel that lands on it.
void OverprintTurned(const UprightPage& upright, const RECT& visible, const Picture& picture) {
    const Picture& scratch = upright.picture;
    const auto source = scratch.Pixels();
    const auto target = picture.Pixels();
    for (LONG y = visible.top; y < visible.bottom; ++y) {
        for (LONG x = visible.left; x < visible.right; ++x) {
            // Goes from target to source, so that a turn leaves no holes, and looks up the pixel's
            // centre.
            const Point from = upright.fromSide(x + 0.5, y + 0.5);
            // Tested before the casts, which cut towards zero and would take -0.5 for column 0.
            if (from.x >= 0 && from.y >= 0 && from.x < scratch.Width() && from.y < scratch.Height())
                Overprint(target[y * picture.Width() + x],
                          source[static_cast<int>(from.y) * scratch.Width() + static_cast<int>(from.x)]);
        }
    }
}

// Wine garbles text and bitmaps under a turning transform, so the page is played upright and its
// pixels are moved.
void DrawPage(const PlayedPage& page, const Map& deviceToPicture, RECT visible, const Picture& picture) {
    const XFORM& t = page.transform;
    const Map toPicture = Map{t.eM11, t.eM12, t.eM21, t.eM22, t.eDx, t.eDy}.Then(deviceToPicture);
    // The clip is already in device pixels, so the page's transform does not apply to it, unlike
    // the destination.
    if (IsGiven(page.clip))
        visible = Intersection(visible, deviceToPicture(page.clip));
    visible = Intersection(visible, toPicture(page.destination));
    if (!page.content.metafile || IsRectEmpty(&visible))
        return;
    OverprintTurned(PlayUpright(page, toPicture, visible), visible, picture);
}

void DrawBorder(HDC dc, const RECT& border, bool isDashed) {
    const UniquePen pen(CreatePen(isDashed ? PS_DASH : PS_SOLID, 0, RGB(0, 0, 0)));
    const ScopedSelect outline(dc, pen.get());
    const ScopedSelect hollow(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, border.left, border.top, border.right, border.bottom);
}

void DrawTexts(HDC dc, const PrintedSide& side, const Map& toPicture) {
    const SIZE character = CharacterSize(side.device);
    const UniqueFont font(CreateFontW(-std::lround(character.cy * toPicture.m22), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                      FALSE, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, FIXED_PITCH,
                                      L"Liberation Mono"));
    const ScopedSelect selection(dc, font.get());
    for (const DrawnText& drawn : side.texts) {
        const POINT& at = drawn.at;
        const std::wstring& text = drawn.text;
        const Point origin = toPicture(at.x, at.y);
        // Fixed advances keep the device's columns whatever the font's own widths: 60 pixels at
        // 600 dpi become 10 at 100 dpi.
        const std::vector<INT> advances(text.size(), std::lround(character.cx * toPicture.m11));
        ExtTextOutW(dc, std::lround(origin.x), std::lround(origin.y), 0, nullptr, text.data(), text.size(),
                    advances.data());
    }
}

}  // namespace

Picture DrawSide(const PrintedSide& side, int dotsPerInch, SideArea area) {
    const DevicePage& device = side.device;
    RECT shown = {0, 0, device.PrintableWidthPixels, device.PrintableHeightPixels};
    if (area == SideArea::Paper) {
        shown = {0, 0, device.PageWidthPixels, device.PageHeightPixels};
        // The paper's corner lies at minus the margins: a page of 5100 pixels with a left margin
        // of 150 runs from -150 to 4950.
        OffsetRect(&shown, -device.MarginLeftPixels, -device.MarginTopPixels);
    }
    return DrawSide(side, dotsPerInch, shown);
}

Picture DrawSide(const PrintedSide& side, int dotsPerInch, const RECT& shown) {
    const DevicePage& device = side.device;
    const RECT printable = {0, 0, device.PrintableWidthPixels, device.PrintableHeightPixels};
    // Moves the corner of the shown area to the origin, then scales. With a left edge of -150, a
    // device of 600 dpi and a picture of 100 dpi, device column 0 lands on 25.
    const Map toPicture = Map{1, 0, 0, 1, -1.0 * shown.left, -1.0 * shown.top}.Then(
        {1.0 * dotsPerInch / device.ResolutionX, 0, 0, 1.0 * dotsPerInch / device.ResolutionY, 0, 0});
    const RECT whole = toPicture(shown);
    const RECT visible = Intersection(toPicture(printable), whole);

    Picture picture(whole.right, whole.bottom);
    {
        const ScopedSaveDC state(picture.DC());
        IntersectClipRect(picture.DC(), visible.left, visible.top, visible.right, visible.bottom);
        SetBkMode(picture.DC(), TRANSPARENT);
        for (const PlayedPage& page : side.played) {
            DrawPage(page, toPicture, visible, picture);
            if (IsGiven(page.border))
                DrawBorder(picture.DC(), toPicture(page.border), page.isBorderDashed);
        }
        DrawTexts(picture.DC(), side, toPicture);
    }
    return picture;
}

}  // namespace standin
