#pragma once

// What the pictures are drawn on and with.

#include <windows.h>

#include "common/owners.h"

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kGrey = RGB(128, 128, 128);
inline constexpr COLORREF kLightGrey = RGB(192, 192, 192);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

constexpr int WidthOf(const RECT& rect) {
    return rect.right - rect.left;
}

constexpr int HeightOf(const RECT& rect) {
    return rect.bottom - rect.top;
}

constexpr SIZE SizeOf(const RECT& rect) {
    return {WidthOf(rect), HeightOf(rect)};
}

constexpr RECT RectAt(POINT corner, SIZE size) {
    return {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
}

constexpr RECT Shifted(const RECT& rect, int dx, int dy) {
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

constexpr RECT Inflated(const RECT& rect, int by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

RECT Intersection(const RECT& first, const RECT& second);

// Clockwise.
enum class Turn { None, Quarter, Half };

// An off-screen true-colour bitmap in a DC of its own. One that could not be made has no size, and
// whatever is drawn on it is lost.
class Surface {
public:
    // `layout` is that of the DC which the surface is to be copied to.
    explicit Surface(SIZE size, DWORD layout = 0);
    // Has no size when the module or the bitmap is missing.
    static Surface FromResource(HMODULE module, WORD id);

    explicit operator bool() const { return pixels_ != nullptr; }
    HDC DC() const { return dc_.get(); }
    SIZE Size() const { return size_; }
    RECT Bounds() const { return RectAt({0, 0}, size_); }
    bool IsRightToLeft() const { return layout_ & LAYOUT_RTL; }

    // In the DC's coordinates. Call GdiFlush between drawing and this.
    RGBQUAD& At(int x, int y) const { return pixels_[y * size_.cx + (IsRightToLeft() ? size_.cx - 1 - x : x)]; }

    // Swaps left and right within the area.
    void Mirror(const RECT& area);
    // Pixels are moved, because not every display can copy a bitmap under a turning transform.
    Surface Turned(const RECT& area, Turn turn) const;
    // Lays an icon on the surface, unmirrored, but for its pixels of one colour.
    void Overlay(const Surface& icon, POINT corner, COLORREF transparent);
    bool CopyTo(HDC target, POINT corner) const;

private:
    bool Contains(int x, int y) const { return x >= 0 && x < size_.cx && y >= 0 && y < size_.cy; }

    SIZE size_ = {};
    DWORD layout_;
    RGBQUAD* pixels_ = nullptr;
    // Declared before the DC, which must go first.
    UniqueBitmap bitmap_;
    UniqueDC dc_;
};

class ScopedPen {
public:
    ScopedPen(HDC dc, COLORREF color, int width = 1, int style = PS_SOLID)
        : pen_(CreatePen(style, width, color)), selection_(dc, pen_.get()) {}

private:
    UniquePen pen_;
    ScopedSelect selection_;
};

class ScopedBrush {
public:
    ScopedBrush(HDC dc, COLORREF color) : brush_(CreateSolidBrush(color)), selection_(dc, brush_.get()) {}

private:
    UniqueBrush brush_;
    ScopedSelect selection_;
};

class ScopedClip {
public:
    ScopedClip(HDC dc, const RECT& area) : saved_(dc) {
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    }

private:
    ScopedSaveDC saved_;
};

// With the DC's pen. The end point is left out.
void DrawLine(HDC dc, POINT from, POINT to);
// With the DC's pen and a stock brush.
void DrawBox(HDC dc, const RECT& box, int stockBrush = HOLLOW_BRUSH);
void Fill(HDC dc, const RECT& area, COLORREF color);

// The colour of the page behind a control, which a theme may have chosen.
COLORREF BackgroundColor(HDC window, const RECT& control);
// The window's rectangle in its own client coordinates.
RECT ControlRectOf(HWND window);
