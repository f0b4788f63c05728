#pragma once

#include <windows.h>

#include <span>

#include "common/owners.h"
#include "standin/system/files.h"

namespace standin {

// Of a device-independent bitmap of 32 bits a pixel, the fourth byte unused. Its rows run from the top
// when `height` is negative, else from the bottom.
BITMAPINFOHEADER TrueColorHeader(LONG width, LONG height);

// A true-colour picture in memory that GDI can draw on. It starts white.
class Picture {
public:
    Picture(int width, int height);
    // What the screen shows of a window, its frame included, once it has painted.
    static Picture OfWindow(HWND window);

    int Width() const { return width_; }
    int Height() const { return height_; }
    HDC DC() const { return dc_.get(); }
    // Row by row from the top.
    std::span<RGBQUAD> Pixels() const;
    COLORREF At(int x, int y) const;

    Bytes Png() const;
    void SavePng(const Path& path) const;

private:
    int width_;
    int height_;
    RGBQUAD* pixels_ = nullptr;
    // Declared before the DC, which must go first.
    UniqueBitmap bitmap_;
    UniqueDC dc_;
};

}  // namespace standin
