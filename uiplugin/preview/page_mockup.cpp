#include "uiplugin/preview/page_mockup.h"

#include <algorithm>

#include "common/text.h"
#include "uiplugin/preview/surface.h"

namespace {

constexpr int kLineSpacing = 2;

// From dark to light.
constexpr COLORREF kSepiaTable[] = {
    RGB(0, 0, 0),       RGB(6, 2, 0),       RGB(20, 7, 0),      RGB(36, 15, 0),     RGB(55, 26, 3),
    RGB(74, 39, 10),    RGB(90, 53, 19),    RGB(104, 67, 29),   RGB(115, 79, 40),   RGB(127, 91, 52),
    RGB(139, 103, 64),  RGB(149, 111, 72),  RGB(158, 116, 78),  RGB(167, 125, 87),  RGB(174, 129, 92),
    RGB(182, 135, 101), RGB(191, 144, 111), RGB(198, 153, 122), RGB(201, 158, 130), RGB(206, 167, 141),
    RGB(209, 174, 149), RGB(214, 183, 160), RGB(217, 188, 166), RGB(221, 194, 174), RGB(224, 200, 180),
    RGB(228, 205, 187), RGB(230, 210, 193), RGB(233, 214, 199), RGB(237, 220, 207), RGB(242, 231, 221),
    RGB(249, 244, 240), RGB(255, 255, 255),
};
static_assert(std::size(kSepiaTable) == 32);

// The thickness of the letter's strokes, and half that of a bar.
int StrokeOf(int contentSize) {
    return std::max(contentSize / 20, 1);
}

int ShorterSide(const RECT& rect) {
    return std::min(WidthOf(rect), HeightOf(rect));
}

UniqueFont MakeNumberFont(HDC dc, const RECT& cell, const RECT& sheet, PagesPerSheet pagesPerSheet) {
    constexpr int kBasePoints = 400;
    constexpr int kReduction = 11;
    const int base = kBasePoints * GetDeviceCaps(dc, LOGPIXELSY) / 72;
    LOGFONTW font = {};
    font.lfHeight = -(ShorterSide(sheet) != 0 ? base * ShorterSide(cell) / ShorterSide(sheet) / kReduction : base);
    font.lfWeight = pagesPerSheet == PagesPerSheet::Sixteen ? FW_MEDIUM : FW_BOLD;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    CopyText(font.lfFaceName, L"Arial");
    return UniqueFont(CreateFontIndirectW(&font));
}

void DrawRuledBlock(HDC dc, POINT corner, int width, int lines) {
    for (int line = 0; line < lines; ++line) {
        const int y = corner.y + line * kLineSpacing;
        DrawLine(dc, {corner.x, y}, {corner.x + width, y});
    }
}

}  // namespace

COLORREF ToSepia(COLORREF color) {
    const int lightness = (30 * GetRValue(color) + 59 * GetGValue(color) + 11 * GetBValue(color) + 50) / 100;
    return kSepiaTable[lightness / 8];
}

MockUpColors SepiaColors() {
    // Blue would come out almost black, so its grey stands in for it.
    const COLORREF dark = ToSepia(kGreyColors.letterMark);
    const auto& bars = kFullColors.bars;
    return {dark, {ToSepia(bars[0]), ToSepia(bars[1]), ToSepia(bars[2]), dark}};
}

void DrawTextLines(HDC dc, const TextBlock& block, int number, BookletMode booklet) {
    constexpr int kLeastParagraphHeight = 6;
    const bool isBackCover =
        (number == 1 && booklet == BookletMode::LeftBinding) || (number == 2 && booklet == BookletMode::RightBinding);
    const ScopedPen pen(dc, kGrey);
    const RECT& area = block.area;
    int heightLeft = 0;
    int paragraphs = 0;
    bool startsParagraph = true;
    for (int y = area.top; y < area.bottom; y += kLineSpacing, heightLeft -= kLineSpacing) {
        if (heightLeft > 0) {
            DrawLine(dc, {area.left, y}, {area.right, y});
        } else if (startsParagraph) {
            DrawLine(dc, {area.left + block.indent, y}, {area.right, y});
            heightLeft = std::max(block.pageHeight / 4, kLeastParagraphHeight);
            startsParagraph = false;
            ++paragraphs;
        } else {
            DrawLine(dc, {area.left, y}, {block.shortLineEnd, y});
            startsParagraph = true;
            if (isBackCover && paragraphs == 2)
                break;
        }
    }
}

int ContentSize(const RECT& cell, int margin) {
    return ShorterSide(cell) - 2 * margin;
}

void DrawLetterMark(HDC dc, POINT corner, int contentSize, const MockUpColors& colors) {
    // In strokes.
    constexpr std::array<POINT, 12> kOutline = {
        {{0, 0}, {0, 5}, {4, 5}, {4, 4}, {1, 4}, {1, 3}, {3, 3}, {3, 2}, {1, 2}, {1, 1}, {4, 1}, {4, 0}}};
    const int stroke = StrokeOf(contentSize);
    Fill(dc, {corner.x - 1, corner.y - 1, corner.x + 5 * stroke + 1, corner.y + 5 * stroke + 2}, kWhite);

    auto points = kOutline;
    for (POINT& point : points)
        point = {corner.x + point.x * stroke + (point.x > 0 ? 1 : 0), corner.y + point.y * stroke};
    const ScopedSelect pen(dc, GetStockObject(NULL_PEN));
    const ScopedBrush brush(dc, colors.letterMark);
    Polygon(dc, points.data(), static_cast<int>(points.size()));
}

void DrawColorBars(HDC dc, const RECT& chart, int contentSize, int spacing, const MockUpColors& colors) {
    // In strokes below the frame's top.
    constexpr int kBarTops[] = {7, 4, 5, 2};
    const int stroke = StrokeOf(contentSize);
    const RECT ground = Inflated(Shifted(chart, 2 * spacing, -2 * spacing), 3 * spacing);
    Fill(dc, ground, kWhite);

    const RECT frame = Inflated(ground, -2 * spacing);
    int left = frame.left + stroke;
    for (size_t bar = 0; bar < colors.bars.size(); ++bar, left += 2 * stroke)
        Fill(dc, {left, frame.top + kBarTops[bar] * stroke, left + 2 * stroke, frame.bottom}, colors.bars[bar]);
    const ScopedPen pen(dc, kBlack);
    DrawBox(dc, frame);
}

void DrawPageNumber(HDC dc, int number, const RECT& cell, const RECT& sheet, PagesPerSheet pagesPerSheet) {
    constexpr COLORREF kNumberColor = RGB(0, 0, 255);
    const UniqueFont font = MakeNumberFont(dc, cell, sheet, pagesPerSheet);
    const ScopedSaveDC saved(dc);
    SelectObject(dc, font.get());
    SetBkMode(dc, TRANSPARENT);

    const std::wstring text = std::to_wstring(number);
    const int length = static_cast<int>(text.size());
    SIZE extent = {};
    GetTextExtentPoint32W(dc, text.c_str(), length, &extent);
    const int x = cell.left + WidthOf(cell) / 2 - extent.cx / 2;
    const int y = cell.top + HeightOf(cell) / 2 - extent.cy / 2;
    // Two white copies keep the number legible on the text lines.
    for (const int offset : {-1, 1, 0}) {
        SetTextColor(dc, offset != 0 ? kWhite : kNumberColor);
        ExtTextOutW(dc, x + offset, y + offset, 0, nullptr, text.c_str(), length, nullptr);
    }
}

void DrawAddressLines(HDC dc, const RECT& cell, int margin) {
    const ScopedPen pen(dc, kGrey);
    const int fifth = WidthOf(cell) / 5;
    const POINT corner = {cell.left + margin, cell.top + margin};
    DrawRuledBlock(dc, corner, fifth, 3);
    DrawRuledBlock(dc, {corner.x + 2 * fifth, corner.y + 2 * HeightOf(cell) / 5}, 2 * fifth, 4);
}
