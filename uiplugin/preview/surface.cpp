/*
 * Gives the pictures an off-screen bitmap whose pixels can be reached directly, and the GDI
 * helpers that draw on it. A Surface is filled through its DC, then mirrored, turned or overlaid
 * pixel by pixel through At, and finally copied out. GDI may batch its drawing, so the methods
 * that touch pixels call GdiFlush first. If creation fails the size stays zero, which turns these
 * operations into no-ops.
 */
#include "uiplugin/preview/surface.h"

#include <utility>

RECT Intersection(const RECT& first, const RECT& second) {
    RECT common = {};
    IntersectRect(&common, &first, &second);
    return common;
}

Surface::Surface(SIZE size, DWORD layout) : layout_(layout == GDI_ERROR ? 0 : layout) {
    if (size.cx <= 0 || size.cy <= 0)
        return;
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.cx;
    // A negative height puts the top row first in memory, as At expects. At 32 bits a row has no
    // padding, so its stride is the width.
    format.bmiHeader.biHeight = -size.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (bitmap_)
        dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_)
        return;
    SelectObject(dc_.get(), bitmap_.get());
    SetLayout(dc_.get(), layout_);
    // Set only once bitmap and DC both exist, because operator bool tests this pointer.
    pixels_ = static_cast<RGBQUAD*>(pixels);
    size_ = size;
}

Surface Surface::FromResource(HMODULE module, WORD id) {
    // Without a module the system would look among its own bitmaps.
    const UniqueBitmap bitmap(module ? LoadBitmapW(module, MAKEINTRESOURCEW(id)) : nullptr);
    BITMAP format = {};
    // Without a bitmap the format stays zero, and so the surface returned has no size.
    GetObjectW(bitmap.get(), sizeof format, &format);
    Surface surface({format.bmWidth, format.bmHeight});
    if (surface) {
        const UniqueDC source(CreateCompatibleDC(nullptr));
        const ScopedSelect selection(source.get(), bitmap.get());
        BitBlt(surface.DC(), 0, 0, format.bmWidth, format.bmHeight, source.get(), 0, 0, SRCCOPY);
    }
    return surface;
}

void Surface::Mirror(const RECT& area) {
    GdiFlush();
    for (int y = area.top; y < area.bottom; ++y) {
        // The pairs close in from both ends: columns 0 to 4 swap 0 with 4 and 1 with 3, and 2
        // stays. A pair that is partly off the surface is left alone.
        for (int left = area.left, right = area.right - 1; left < right; ++left, --right) {
            if (Contains(left, y) && Contains(right, y))
                std::swap(At(left, y), At(right, y));
        }
    }
}

Surface Surface::Turned(const RECT& area, Turn turn) const {
    const RECT source = Intersection(area, Bounds());
    const auto [width, height] = SizeOf(source);
    Surface turned(turn == Turn::Quarter ? SIZE{height, width} : SIZE{width, height}, layout_);
    GdiFlush();
    for (int y = 0; turned && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A quarter turn makes a 50 x 53 area 53 x 50, and its pixel at 0, 0 goes to 52, 0.
            RGBQUAD& target = turn == Turn::Quarter ? turned.At(height - 1 - y, x)
                              : turn == Turn::Half  ? turned.At(width - 1 - x, height - 1 - y)
                                                    : turned.At(x, y);
            target = At(source.left + x, source.top + y);
        }
    }
    return turned;
}

void Surface::Overlay(const Surface& icon, POINT corner, COLORREF transparent) {
    GdiFlush();
    const auto [width, height] = icon.Size();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // On a right-to-left surface At counts columns from the far side. Reading the icon
            // backwards as well cancels that, so it appears unmirrored.
            const RGBQUAD pixel = icon.At(IsRightToLeft() ? width - 1 - x : x, y);
            if (RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue) != transparent && Contains(corner.x + x, corner.y + y))
                At(corner.x + x, corner.y + y) = pixel;
        }
    }
}

bool Surface::CopyTo(HDC target, POINT corner) const {
    return *this && BitBlt(target, corner.x, corner.y, size_.cx, size_.cy, DC(), 0, 0, SRCCOPY);
}

void DrawLine(HDC dc, POINT from, POINT to) {
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

void DrawBox(HDC dc, const RECT& box, int stockBrush) {
    const ScopedSelect brush(dc, GetStockObject(stockBrush));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
}

void Fill(HDC dc, const RECT& area, COLORREF color) {
    const ScopedBrush brush(dc, color);
    // PatBlt uses no pen, so unlike DrawBox this leaves no outline.
    PatBlt(dc, area.left, area.top, WidthOf(area), HeightOf(area), PATCOPY);
}

COLORREF BackgroundColor(HDC window, const RECT& control) {
    // The first point lies beside the control, where a button's DC still reaches the page.
    for (const POINT probe : {POINT{200, 100}, POINT{1, 1}, POINT{control.right - 1, control.bottom - 1}}) {
        if (const COLORREF color = GetPixel(window, probe.x, probe.y); color != CLR_INVALID)
            return color;
    }
    return GetSysColor(COLOR_BTNFACE);
}

RECT ControlRectOf(HWND window) {
    RECT rect = {};
    // Given exactly two points, MapWindowPoints treats them as a rectangle and keeps left and
    // right in order when the window is mirrored.
    if (GetWindowRect(window, &rect))
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
