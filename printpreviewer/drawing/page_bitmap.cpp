/*
 * Draws a page's bitmap file into a rectangle: reads it, turns it if asked, averages it down where
 * the rectangle is smaller, and lets GDI do the rest. The stages hand on a Dib, and the file is
 * read anew at every call. If reading or turning fails nothing is drawn, while a failed reduction
 * falls back to stretching the full picture.
 */
#include "printpreviewer/drawing/page_bitmap.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "printpreviewer/drawing/dib.h"

namespace {

constexpr BYTE kWhite = 0xFF;

// A failed read counts as 0 bytes, so callers need only compare the count with what they asked
// for.
size_t ReadUpTo(HANDLE file, void* buffer, size_t size) {
    DWORD read = 0;
    return ReadFile(file, buffer, static_cast<DWORD>(size), &read, nullptr) ? read : 0;
}

bool IsPageFormat(const BITMAPFILEHEADER& file, const BITMAPINFOHEADER& info) {
    // The offset is limited because SetFilePointer takes a signed distance. Width and height are
    // left to Dib::Create, which refuses sizes it cannot serve.
    return file.bfType == kBitmapSignature && file.bfOffBits <= LONG_MAX && info.biSize == sizeof info &&
           info.biPlanes == 1 && (info.biBitCount == 24 || info.biBitCount == 32) && info.biCompression == BI_RGB;
}

// A damaged header in a tiny file could otherwise have a gigabyte filled and turned at every paint.
bool PromisesFarTooMuch(HANDLE file, const BITMAPINFOHEADER& info) {
    constexpr double kMostMissingBytes = 32 << 20;
    // Floating point holds the product of any width and height without overflow, and the lowest
    // LONG has no positive counterpart as an integer.
    const double promised = BitmapRowSize(info.biWidth, info.biBitCount) * std::abs(static_cast<double>(info.biHeight));
    return promised > GetFileSize(file, nullptr) + kMostMissingBytes;
}

// The rows that the file lacks are blank paper.
void ReadRows(HANDLE file, const Dib& picture) {
    const std::span<BYTE> bits = picture.Bits();
    const size_t padding = picture.RowSize() - picture.Width() * picture.PixelSize();
    // Adding the padding lets a last row count even if the file ends right after its pixels. With
    // 9 bytes of pixels in 12-byte rows, 21 bytes make (21 + 3) / 12 = 2 rows, but 20 make 1, and
    // the broken row is blanked. In a bottom-up file the missing rows are the top of the page.
    const size_t rows = (ReadUpTo(file, bits.data(), bits.size()) + padding) / picture.RowSize();
    std::ranges::fill(bits.subspan(rows * picture.RowSize()), kWhite);
}

std::optional<Dib> ReadPageBitmap(const std::wstring& path) {
    // Sharing for writing lets the file be opened while another handle still has it open for
    // writing.
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    BITMAPFILEHEADER header;
    BITMAPINFOHEADER info;
    if (!file || ReadUpTo(file.get(), &header, sizeof header) != sizeof header ||
        ReadUpTo(file.get(), &info, sizeof info) != sizeof info || !IsPageFormat(header, info) ||
        PromisesFarTooMuch(file.get(), info) ||
        SetFilePointer(file.get(), header.bfOffBits, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return std::nullopt;
    auto picture = Dib::Create(info.biWidth, info.biHeight, info.biBitCount);
    if (picture)
        ReadRows(file.get(), *picture);
    return picture;
}

// Moves the pixels itself: not every GDI turns a bitmap with the world transform.
std::optional<Dib> RotateBitmap(const Dib& source, PageTurn turn) {
    const LONG width = source.Width();
    const LONG height = source.Height();
    // A quarter turn swaps width and height. The negative height stores the top row first, so that
    // one row down is always plus one RowSize in the steps below.
    auto turned = turn == PageTurn::Half ? Dib::Create(width, -height, source.Header().biBitCount)
                                         : Dib::Create(height, -width, source.Header().biBitCount);
    if (!turned)
        return std::nullopt;

    // Where the source's top left pixel lands, and the steps that follow its rows and columns.
    const auto pixel = static_cast<ptrdiff_t>(source.PixelSize());
    const auto row = static_cast<ptrdiff_t>(turned->RowSize());
    BYTE* const corner = turned->Row(turn == PageTurn::Clockwise ? 0 : turned->Height() - 1) +
                         (turn == PageTurn::CounterClockwise ? 0 : (turned->Width() - 1) * pixel);
    // Clockwise, the source's top left goes to the top right; moving right in the source then
    // moves down, and moving down moves left. In a 3 x 2 source, column 2 of row 1 lands in column
    // 0 of row 2.
    const auto [perColumn, perRow] = turn == PageTurn::Half        ? std::pair(-pixel, -row)
                                     : turn == PageTurn::Clockwise ? std::pair(row, -pixel)
                                                                   : std::pair(-row, pixel);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* const from = source.Row(y);
        for (LONG x = 0; x < width; ++x)
            std::memcpy(corner + y * perRow + x * perColumn, from + x * pixel, sizeof(RGBTRIPLE));
    }
    return turned;
}

// Each pixel the mean of those that it stands for, so that a line thinner than the reduction still shows.
std::optional<Dib> Shrink(const Dib& source, SIZE size) {
    auto shrunk = Dib::Create(size.cx, -size.cy, source.Header().biBitCount);
    if (!shrunk)
        return std::nullopt;
    const auto span = [](LONG index, LONG from, LONG to) {
        // Neighbouring ranges meet without gap or overlap: 10 pixels reduced to 4 give 0-2, 2-5,
        // 5-7 and 7-10, the end not included. The minimum of one pixel keeps the divisor below
        // from being zero.
        const LONG first = static_cast<LONG>(static_cast<long long>(index) * from / to);
        return std::pair(first, std::max<LONG>(static_cast<LONG>((index + 1LL) * from / to), first + 1));
    };
    const size_t pixel = source.PixelSize();
    // Holds one sum per source column and channel. The rows of a band are added up here first, and
    // the columns are then joined for each target pixel.
    std::vector<unsigned> sums(static_cast<size_t>(source.Width()) * sizeof(RGBTRIPLE));
    for (LONG y = 0; y < size.cy; ++y) {
        const auto [top, bottom] = span(y, source.Height(), size.cy);
        std::ranges::fill(sums, 0);
        for (LONG row = top; row < bottom; ++row) {
            const BYTE* const from = source.Row(row);
            for (LONG x = 0; x < source.Width(); ++x) {
                for (size_t channel = 0; channel < sizeof(RGBTRIPLE); ++channel)
                    sums[x * sizeof(RGBTRIPLE) + channel] += from[x * pixel + channel];
            }
        }
        BYTE* const to = shrunk->Row(y);
        for (LONG x = 0; x < size.cx; ++x) {
            const auto [left, right] = span(x, source.Width(), size.cx);
            const unsigned count = static_cast<unsigned>((right - left) * (bottom - top));
            for (size_t channel = 0; channel < sizeof(RGBTRIPLE); ++channel) {
                unsigned sum = 0;
                for (LONG column = left; column < right; ++column)
                    sum += sums[column * sizeof(RGBTRIPLE) + channel];
                // Half the count is added to round to the nearest value: two white and two black
                // pixels give (510 + 2) / 4 = 128.
                to[x * pixel + channel] = static_cast<BYTE>((sum + count / 2) / count);
            }
        }
    }
    return shrunk;
}

void Stretch(HDC dc, const RECT& to, const Dib& picture) {
    const ScopedSaveDC saved(dc);
    // Dropping pixels is good enough on true-colour devices, where Shrink has normally averaged
    // them already. The saved DC gives the caller its stretch mode back.
    SetStretchBltMode(dc, IsPaletteDevice(dc) ? HALFTONE : COLORONCOLOR);
    StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, picture.DC(), 0, 0, picture.Width(),
               picture.Height(), SRCCOPY);
}

}  // namespace

void DrawPageBitmap(HDC dc, const RECT& destination, const std::wstring& path, PageTurn turn) {
    const auto read = ReadPageBitmap(path);
    const auto turned = read && turn != PageTurn::None ? RotateBitmap(*read, turn) : std::nullopt;
    if (!read || (turn != PageTurn::None && !turned))
        return;
    const Dib& picture = turned ? *turned : *read;
    const SIZE room = {destination.right - destination.left, destination.bottom - destination.top};
    // Reduces each direction on its own. A picture of 600 x 800 in a room of 300 x 900 is averaged
    // to 300 x 800, and StretchBlt then enlarges the height.
    const SIZE smaller = {std::min(room.cx, picture.Width()), std::min(room.cy, picture.Height())};
    // An empty or reversed rectangle is not reduced, as a Dib cannot have such a size.
    const bool shrinks =
        smaller.cx > 0 && smaller.cy > 0 && (smaller.cx < picture.Width() || smaller.cy < picture.Height());
    const auto shrunk = shrinks ? Shrink(picture, smaller) : std::nullopt;
    Stretch(dc, destination, shrunk ? *shrunk : picture);
}

bool IsPaletteDevice(HDC dc) {
    // Planes times bits per plane is the colour depth: 1 x 8 counts as a palette device, 1 x 32
    // does not.
    return GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL) <= 8;
}
