/*
 * Checks a packed bitmap, recolours it and draws it unscaled around a point. Unpack splits the
 * bytes into header, table and pixels, and the later steps rely on the limits it has enforced.
 * Pictures of up to 8 bits have their colour table transformed, while deeper ones are converted to
 * 32 bits and transformed pixel by pixel.
 */
#include "uiplugin/features/color/sample_picture.h"

#include <cstdlib>
#include <optional>

#include "common/owners.h"

namespace {

constexpr WORD kDeepestIndexed = 8;
constexpr size_t kMostColors = 256;

struct PackedPicture {
    BITMAPINFOHEADER header;
    // The colour table, or the three masks.
    ByteView table;
    ByteView pixels;
};

// Stands in for a BITMAPINFO with room for a full colour table, so colors must directly follow the
// header.
struct PictureInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[kMostColors];

    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// Cast to a LOGPALETTE for CreatePalette, so the fields must keep this order and these sizes.
struct Palette {
    WORD version = 0x300;
    WORD count = 0;
    PALETTEENTRY entries[kMostColors] = {};
};

// Rows are padded to whole groups of 4 bytes: 10 pixels of 24 bits are 240 bits and take 32 bytes.
uint64_t Stride(const BITMAPINFOHEADER& header) {
    return (static_cast<uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
}

LONG Height(const BITMAPINFOHEADER& header) {
    // A negative height marks rows stored from the top down. Unpack limits the height before
    // calling this, as the magnitude of the smallest LONG would not fit.
    return std::abs(header.biHeight);
}

std::optional<PackedPicture> Unpack(ByteView packed) {
    constexpr LONG kLargestSide = 0x7FFF;
    ByteReader reader(packed);
    const auto header = reader.Read<BITMAPINFOHEADER>();
    if (!header || header->biSize != sizeof *header || header->biWidth <= 0 || header->biWidth > kLargestSide ||
        header->biHeight < -kLargestSide || header->biHeight > kLargestSide || header->biClrUsed > kMostColors)
        return std::nullopt;
    const bool isIndexed = header->biBitCount <= kDeepestIndexed;
    // An indexed picture that names no colour count has a full table, 16 entries at 4 bits.
    const size_t colors = isIndexed && header->biClrUsed == 0 ? size_t{1} << header->biBitCount : header->biClrUsed;
    const size_t masks = header->biCompression == BI_BITFIELDS ? 3 : 0;
    const bool isPlain = header->biCompression == BI_RGB || masks > 0;
    // The image size of a plain picture may be 0.
    const uint64_t size = isPlain ? Stride(*header) * Height(*header) : header->biSizeImage;
    // A mask is as large as a table entry, so both are counted in units of RGBQUAD. Together they
    // may not exceed 256, because InfoOf copies them into a fixed array.
    const auto table = reader.ReadBytes((masks + colors) * sizeof(RGBQUAD));
    if (!table || masks + colors > kMostColors || size > reader.Remaining())
        return std::nullopt;
    // The size was compared with what remains, so this last read can be dereferenced.
    return PackedPicture{*header, *table, *reader.ReadBytes(static_cast<size_t>(size))};
}

PictureInfo InfoOf(const PackedPicture& picture) {
    PictureInfo info{picture.header, {}};
    std::ranges::copy(picture.table, reinterpret_cast<BYTE*>(info.colors));
    return info;
}

void Draw(HDC dc, POINT centre, PictureInfo& info, const void* pixels) {
    const LONG width = info.header.biWidth;
    const LONG height = Height(info.header);
    StretchDIBits(dc, centre.x - width / 2, centre.y - height / 2, width, height, 0, 0, width, height, pixels,
                  info.get(), DIB_RGB_COLORS, SRCCOPY);
}

// GDI brings every depth to 32 bits, whatever masks it has.
void PaintTrueColourPicture(HDC dc, POINT centre, const PackedPicture& picture, const CColorTransform& transform) {
    PictureInfo source = InfoOf(picture);
    const LONG width = picture.header.biWidth;
    const LONG height = Height(picture.header);
    PictureInfo copy{};
    // At 32 bits a row needs no padding, so the loop below can treat the whole picture as one run
    // of pixels.
    copy.header = {sizeof copy.header, width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(dc, copy.get(), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !SetDIBits(dc, bitmap.get(), 0, height, picture.pixels.data(), source.get(), DIB_RGB_COLORS))
        return;
    // GDI may batch its work, so it has to finish before the bits are touched directly.
    GdiFlush();
    for (RGBQUAD& pixel : std::span(static_cast<RGBQUAD*>(bits), static_cast<size_t>(width) * height))
        transform.Apply(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
    Draw(dc, centre, copy, bits);
}

// Only the colour table changes.
void PaintAdjustedPicture(HDC dc, POINT centre, const PackedPicture& picture, const CColorTransform& transform) {
    PictureInfo info = InfoOf(picture);
    Palette colors;
    for (RGBQUAD& color : std::span(info.colors, picture.table.size() / sizeof(RGBQUAD))) {
        transform.Apply(color.rgbRed, color.rgbGreen, color.rgbBlue);
        colors.entries[colors.count++] = {color.rgbRed, color.rgbGreen, color.rgbBlue, 0};
    }
    const UniquePalette palette(CreatePalette(reinterpret_cast<LOGPALETTE*>(&colors)));
    if (!palette)
        return;
    const HPALETTE previous = SelectPalette(dc, palette.get(), FALSE);
    RealizePalette(dc);
    Draw(dc, centre, info, picture.pixels.data());
    // A palette must not be deleted while it is selected, so the previous one goes back before the
    // owner releases this one.
    SelectPalette(dc, previous, FALSE);
}

}  // namespace

void PaintSamplePicture(HDC dc, POINT centre, ByteView packed, const CColorTransform& transform) {
    const auto picture = Unpack(packed);
    if (picture && picture->header.biBitCount <= kDeepestIndexed)
        PaintAdjustedPicture(dc, centre, *picture, transform);
    else if (picture)
        PaintTrueColourPicture(dc, centre, *picture, transform);
}
