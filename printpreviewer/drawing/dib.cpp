/*
 * Creates a DIB section and selects it into a memory DC of its own, so that the same pixels can be
 * reached by pointer and by GDI.
 */
#include "printpreviewer/drawing/dib.h"

#include <cstdlib>

std::optional<Dib> Dib::Create(LONG width, LONG height, WORD bitCount) {
    constexpr long long kMostBytes = 1 << 30;
    // Dividing the limit by the height avoids a large product; the test for zero must come first.
    if (width <= 0 || height == 0 ||
        BitmapRowSize(width, bitCount) > kMostBytes / std::abs(static_cast<long long>(height)))
        return std::nullopt;
    Dib dib;
    dib.header_ = {sizeof(BITMAPINFOHEADER), width, height, 1, bitCount, BI_RGB, 0, 0, 0, 0, 0};
    const BITMAPINFO format = {dib.header_, {}};
    void* bits = nullptr;
    dib.bitmap_.reset(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    dib.dc_.reset(CreateCompatibleDC(nullptr));
    if (!dib.bitmap_ || !dib.dc_ || !SelectObject(dib.DC(), dib.bitmap_.get()))
        return std::nullopt;
    dib.bits_ = static_cast<BYTE*>(bits);
    return dib;
}
