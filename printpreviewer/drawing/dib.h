#pragma once

#include <windows.h>

#include <optional>
#include <span>

#include "common/owners.h"

inline constexpr WORD kBitmapSignature = 0x4D42;  // "BM"

// The bytes in a row of a bitmap, padding included.
constexpr long long BitmapRowSize(long long width, int bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

// True-colour pixels, laid out as in a bitmap file, that GDI can draw on and from.
class Dib {
public:
    // A negative height stores the top row first. Nothing for a size that is empty or cannot be had.
    static std::optional<Dib> Create(LONG width, LONG height, WORD bitCount);

    const BITMAPINFOHEADER& Header() const { return header_; }
    LONG Width() const { return header_.biWidth; }
    LONG Height() const { return header_.biHeight < 0 ? -header_.biHeight : header_.biHeight; }
    size_t PixelSize() const { return header_.biBitCount / 8; }
    size_t RowSize() const { return static_cast<size_t>(BitmapRowSize(Width(), header_.biBitCount)); }
    HDC DC() const { return dc_.get(); }

    std::span<BYTE> Bits() const { return {bits_, RowSize() * Height()}; }
    // Counted from the top.
    BYTE* Row(LONG y) const { return bits_ + RowSize() * (header_.biHeight < 0 ? y : Height() - 1 - y); }

private:
    Dib() = default;

    BITMAPINFOHEADER header_ = {};
    BYTE* bits_ = nullptr;
    // Declared before the DC, which must go first.
    UniqueBitmap bitmap_;
    UniqueDC dc_;
};
