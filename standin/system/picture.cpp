/*
 * Holds a picture in bitmap memory that GDI and this code share, copies windows into it and packs
 * it as a PNG with zlib. Drawing goes through the DC, while each read goes through Pixels, which
 * flushes GDI's pending drawing first. Png writes the signature, then one header, one data and one
 * end chunk.
 */
#include "standin/system/picture.h"

#include <zlib.h>

namespace standin {
namespace {

void AppendBigEndian(Bytes& bytes, DWORD value) {
    AppendBytes(bytes, BytesOf(__builtin_bswap32(value)));
}

// The length counts the data alone, but the checksum covers the type as well, so `start` is taken
// after the length is written. Empty data still makes a chunk of 12 bytes.
void AppendChunk(Bytes& png, std::string_view type, ByteView data) {
    AppendBigEndian(png, data.size());
    const size_t start = png.size();
    AppendBytes(png, ViewBytes(type.data(), type.size()));
    AppendBytes(png, data);
    AppendBigEndian(png, crc32(0, &png[start], png.size() - start));
}

}  // namespace

BITMAPINFOHEADER TrueColorHeader(LONG width, LONG height) {
    constexpr WORD kPlanes = 1;
    constexpr WORD kBitsPerPixel = 32;
    return {sizeof(BITMAPINFOHEADER), width, height, kPlanes, kBitsPerPixel, BI_RGB, 0, 0, 0, 0, 0};
}

Picture::Picture(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    // The negated height puts the top row first in memory, so pixel (x, y) lies at y * width + x.
    const BITMAPINFO format = {TrueColorHeader(width, -height), {}};
    bitmap_.reset(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0));
    Require(dc_ && bitmap_, "making a picture");
    SelectObject(DC(), bitmap_.get());
    PatBlt(DC(), 0, 0, width, height, WHITENESS);
}

Picture Picture::OfWindow(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT frame;
    GetWindowRect(window, &frame);
    Picture picture(frame.right - frame.left, frame.bottom - frame.top);
    // From the top window's own surface: the screen gets it only when Wine is idle.
    const HWND top = GetAncestor(window, GA_ROOT);
    RECT topFrame;
    GetWindowRect(top, &topFrame);
    const HDC source = GetWindowDC(top);
    const ScopeExit release([&] { ReleaseDC(top, source); });
    // The DC of a mirrored window counts x from the right. Layout 0 counts from the left, as the
    // offsets below do.
    SetLayout(source, 0);
    BitBlt(picture.DC(), 0, 0, picture.width_, picture.height_, source, frame.left - topFrame.left,
           frame.top - topFrame.top, SRCCOPY);
    return picture;
}

std::span<RGBQUAD> Picture::Pixels() const {
    GdiFlush();
    return {pixels_, static_cast<size_t>(width_) * height_};
}

COLORREF Picture::At(int x, int y) const {
    const RGBQUAD& pixel = Pixels()[y * width_ + x];
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

void Picture::SavePng(const Path& path) const {
    WriteWholeFile(path, Png());
}

Bytes Picture::Png() const {
    constexpr BYTE kUnfiltered = 0;
    constexpr BYTE kEightBitRgb[] = {8, 2, 0, 0, 0};
    Bytes rows;
    for (int y = 0; y < height_; ++y) {
        // A PNG row starts with its filter type, so a row of 2 pixels takes 1 + 2 * 3 = 7 bytes.
        rows.push_back(kUnfiltered);
        for (const RGBQUAD& pixel : Pixels().subspan(y * width_, width_))
            rows.insert(rows.end(), {pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue});
    }
    // compress reads the room from `size` and leaves the packed length there, so only that many
    // bytes go into the chunk.
    uLongf size = compressBound(rows.size());
    Bytes packed(size);
    Require(compress(packed.data(), &size, rows.data(), rows.size()) == Z_OK, "packing a picture");

    Bytes header;
    AppendBigEndian(header, width_);
    AppendBigEndian(header, height_);
    AppendBytes(header, kEightBitRgb);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", {packed.data(), size});
    AppendChunk(png, "IEND", {});
    return png;
}

}  // namespace standin
