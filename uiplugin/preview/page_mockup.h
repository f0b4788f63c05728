#pragma once

// The pieces of a miniature page, which both pictures put together in their own way.

#include <array>

#include "uiplugin/preview/picture_settings.h"

struct MockUpColors {
    COLORREF letterMark;
    std::array<COLORREF, 4> bars;
};

inline constexpr MockUpColors kFullColors = {RGB(0, 0, 255),
                                             {RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0), RGB(0, 0, 255)}};
inline constexpr MockUpColors kGreyColors = {
    RGB(64, 64, 64), {RGB(117, 117, 117), RGB(243, 243, 243), RGB(204, 204, 204), RGB(64, 64, 64)}};
inline constexpr MockUpColors kBlackColors = {};

COLORREF ToSepia(COLORREF color);
MockUpColors SepiaColors();

struct TextBlock {
    RECT area;
    // Where the last line of a paragraph ends.
    int shortLineEnd;
    int indent;
    // The height of which a paragraph takes a quarter.
    int pageHeight;
};

// The back cover of a booklet ends after two paragraphs.
void DrawTextLines(HDC dc, const TextBlock& block, int number, BookletMode booklet);

// The side of the square that the letter mark and the colour bars are measured by.
int ContentSize(const RECT& cell, int margin);
// A capital E on a white ground.
void DrawLetterMark(HDC dc, POINT corner, int contentSize, const MockUpColors& colors);
// A framed chart. `spacing` is the unit of its distance from the text.
void DrawColorBars(HDC dc, const RECT& chart, int contentSize, int spacing, const MockUpColors& colors);
// In the middle of the cell, and as large as the cell's share of the sheet allows.
void DrawPageNumber(HDC dc, int number, const RECT& cell, const RECT& sheet, PagesPerSheet pagesPerSheet);
// The sender and the recipient of an envelope.
void DrawAddressLines(HDC dc, const RECT& cell, int margin);
