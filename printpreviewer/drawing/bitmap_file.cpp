/*
 * Saves a picture in as few bits per pixel as its colours allow. A ColorTable is filled from the
 * whole picture first, because the depth it arrives at decides the headers, the palette and the
 * packing of the rows. Headers, palette and rows then go out in file order, and the first failed
 * write ends the work with its error code.
 */
#include "printpreviewer/drawing/bitmap_file.h"

#include <unordered_map>

#include "common/bytes.h"
#include "common/guarded.h"

namespace {

// A pixel as an entry of a colour table: blue in the lowest byte.
using Color = DWORD;

Color ColorAt(const BYTE* row, LONG x) {
    const BYTE* pixel = row + x * sizeof(RGBTRIPLE);
    return pixel[0] | pixel[1] << 8 | pixel[2] << 16;
}

// Black, white, and then a picture's other colours in the order of the file's rows.
class ColorTable {
public:
    explicit ColorTable(const Dib& picture) {
        IndexOf(kBlack);
        IndexOf(kWhite);
        // Past 256 colours the depth is 24 bits whatever follows, so the scan stops at the end of
        // that row.
        for (LONG y = picture.Height() - 1; y >= 0 && colors_.size() <= kMostEntries; --y) {
            const BYTE* row = picture.Row(y);
            for (LONG x = 0; x < picture.Width(); ++x)
                IndexOf(ColorAt(row, x));
        }
    }

    WORD BitCount() const {
        for (const WORD bits : {1, 4, 8}) {
            // 2 colours fit 1 bit, 3 to 16 need 4, and 17 to 256 need 8.
            if (colors_.size() <= 1u << bits)
                return bits;
        }
        return 24;
    }

    std::vector<Color> Entries() const {
        std::vector<Color> entries = colors_;
        // Pads with black to the full 2, 16 or 256 entries, since the header's colour count of 0
        // tells readers to expect a full table. At 24 bits there is none.
        entries.resize(BitCount() <= 8 ? 1u << BitCount() : 0);
        return entries;
    }

    // Adds a colour that it has not met. Once the constructor has seen the whole picture this is a
    // plain lookup, so the depth stays fixed while rows are packed.
    size_t IndexOf(Color color) {
        // Most pixels are like their neighbour.
        if (colors_.empty() || colors_[lastIndex_] != color) {
            const auto [entry, isNew] = indices_.try_emplace(color, colors_.size());
            if (isNew)
                colors_.push_back(color);
            lastIndex_ = entry->second;
        }
        return lastIndex_;
    }

private:
    static constexpr Color kBlack = 0;
    static constexpr Color kWhite = 0xFFFFFF;
    static constexpr size_t kMostEntries = 256;

    std::vector<Color> colors_;
    std::unordered_map<Color, size_t> indices_;
    size_t lastIndex_ = 0;
};

DWORD Write(HANDLE file, ByteView bytes) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        return GetLastError();
    // WriteFile can succeed with fewer bytes than asked, which is reported as a full disk.
    return written == bytes.size() ? ERROR_SUCCESS : ERROR_DISK_FULL;
}

Bytes HeadersOf(const Dib& picture, const ColorTable& table) {
    BITMAPINFOHEADER info = picture.Header();
    info.biBitCount = table.BitCount();
    const std::vector<Color> entries = table.Entries();
    const ByteView entryBytes = ViewBytes(entries.data(), entries.size() * sizeof(Color));
    const auto offset = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof info + entryBytes.size());
    // A 1-bit picture of 100 x 50 has 16-byte rows and starts at 14 + 40 + 8 = 62, which makes 862
    // bytes.
    const auto size = static_cast<DWORD>(offset + BitmapRowSize(picture.Width(), info.biBitCount) * picture.Height());
    Bytes bytes;
    AppendBytes(bytes, BytesOf(BITMAPFILEHEADER{kBitmapSignature, size, 0, 0, offset}));
    AppendBytes(bytes, BytesOf(info));
    AppendBytes(bytes, entryBytes);
    return bytes;
}

// The leftmost pixel takes a byte's highest bits.
Bytes IndexedRow(const Dib& picture, LONG y, ColorTable& table) {
    const int bits = table.BitCount();
    const BYTE* pixels = picture.Row(y);
    Bytes row(static_cast<size_t>(BitmapRowSize(picture.Width(), bits)));
    for (LONG x = 0; x < picture.Width(); ++x) {
        const size_t firstBit = static_cast<size_t>(x) * bits;
        // At 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0 within the same byte. The row must
        // start as zeros, because pixels are only OR-ed in.
        row[firstBit / 8] |= table.IndexOf(ColorAt(pixels, x)) << (8 - bits - firstBit % 8);
    }
    return row;
}

DWORD WritePicture(const wchar_t* path, const Dib& picture) {
    ColorTable table(picture);
    const UniqueHandle file(
        CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return GetLastError();
    DWORD error = Write(file.get(), HeadersOf(picture, table));
    // The header's positive height means that the bottom row comes first.
    for (LONG y = picture.Height() - 1; y >= 0 && error == ERROR_SUCCESS; --y) {
        error = table.BitCount() <= 8 ? Write(file.get(), IndexedRow(picture, y, table))
                                      : Write(file.get(), ViewBytes(picture.Row(y), picture.RowSize()));
    }
    return error;
}

}  // namespace

DWORD WriteBitmapFile(const wchar_t* path, const Dib& picture) {
    // GDI may still hold drawing calls in its batch, and the pixels are about to be read straight
    // from memory.
    GdiFlush();
    return Guarded(DWORD{ERROR_NOT_ENOUGH_MEMORY}, [&] { return WritePicture(path, picture); });
}
