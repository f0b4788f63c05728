#include "standin/host/sample_document.h"

#include <cmath>

#include "common/text.h"
#include "standin/system/files.h"
#include "standin/system/picture.h"

namespace host {
namespace {

// Pages are drawn in units of which the shorter side has this many.
constexpr LONG kShortSide = 1600;
constexpr LONG kMargin = 80;
constexpr COLORREF kAccents[] = {RGB(0, 105, 180), RGB(200, 70, 40), RGB(30, 135, 80), RGB(125, 70, 160)};
constexpr COLORREF kInk = RGB(40, 40, 40);
constexpr COLORREF kPaper = RGB(255, 255, 255);

constexpr const wchar_t* kLines[] = {
    L"This page went through the print processor, which chose its",
    L"sheet, its side and its cell. The coloured band marks the top",
    L"of the page, and the frame the edge of its printable area.",
};

void Write(HDC dc, POINT at, UINT alignment, int height, int weight, COLORREF color, const std::wstring& text) {
    const UniqueFont font(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                      ANTIALIASED_QUALITY, 0, L"Liberation Sans"));
    const ScopedSelect selection(dc, font.get());
    SetTextColor(dc, color);
    SetTextAlign(dc, alignment | TA_BASELINE);
    TextOutW(dc, at.x, at.y, text.c_str(), text.size());
}

void Fill(HDC dc, const RECT& area, COLORREF color) {
    FillRect(dc, &area, UniqueBrush(CreateSolidBrush(color)).get());
}

void DrawShapes(HDC dc, POINT at, LONG size, COLORREF color) {
    const UniqueBrush brush(CreateSolidBrush(color));
    const ScopedSelect fill(dc, brush.get());
    const ScopedSelect noOutline(dc, GetStockObject(NULL_PEN));
    const LONG step = size * 5 / 4;
    const POINT triangle[] = {
        {at.x + 2 * step, at.y + size}, {at.x + 2 * step + size / 2, at.y}, {at.x + 2 * step + size, at.y + size}};
    Ellipse(dc, at.x, at.y, at.x + size, at.y + size);
    RoundRect(dc, at.x + step, at.y, at.x + step + size, at.y + size, size / 4, size / 4);
    Polygon(dc, triangle, std::size(triangle));
}

// A sun over hills.
void DrawPhoto(HDC dc, const RECT& area) {
    constexpr int kWidth = 192;
    constexpr int kHeight = 108;
    std::vector<RGBQUAD> pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto shade = static_cast<BYTE>(y);
            if (y > 70 + 12 * std::sin(x / 22.0))
                pixels.push_back({60, static_cast<BYTE>(230 - shade), 50, 0});
            else if (std::hypot(x - 140, y - 32) < 16)
                pixels.push_back({60, 210, 255, 0});
            else
                pixels.push_back({245, static_cast<BYTE>(150 + shade), static_cast<BYTE>(70 + 2 * shade), 0});
        }
    }
    const BITMAPINFO format = {standin::TrueColorHeader(kWidth, -kHeight), {}};
    StretchDIBits(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0, kWidth, kHeight,
                  pixels.data(), &format, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

standin::PageContent DrawSamplePage(DWORD page, DWORD pageCount, SIZE area) {
    const LONG shorter = std::min(area.cx, area.cy);
    const LONG width = MulDiv(area.cx, kShortSide, shorter);
    const LONG height = MulDiv(area.cy, kShortSide, shorter);
    const COLORREF accent = kAccents[(page - 1) % std::size(kAccents)];
    const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    standin::Require(dc != nullptr, "making a page");

    SetBkMode(dc, TRANSPARENT);
    Fill(dc, {0, 0, width, height}, accent);
    Fill(dc, {8, 200, width - 8, height - 8}, kPaper);
    Write(dc, {kMargin, 130}, TA_LEFT, 84, FW_BOLD, kPaper, L"Korvane Orvo");
    Write(dc, {width - kMargin, 130}, TA_RIGHT, 64, FW_NORMAL, kPaper, Format(L"Page %u of %u", page, pageCount));
    for (LONG line = 0; line < std::ssize(kLines); ++line)
        Write(dc, {kMargin, 310 + 68 * line}, TA_LEFT, 48, FW_NORMAL, kInk, kLines[line]);
    Write(dc, {width / 2, height / 2 + 230}, TA_CENTER, page < 1000 ? 660 : 560, FW_BOLD, accent,
          std::to_wstring(page));
    const LONG bottom = height - kMargin;
    DrawShapes(dc, {kMargin, bottom - 200}, 200, accent);
    DrawPhoto(dc, {width - kMargin - 640, bottom - 360, width - kMargin, bottom});
    return {std::make_shared<UniqueMetaFile>(CloseEnhMetaFile(dc))};
}

}  // namespace host
