/*
 * Draws the two rulers along the sheets and the unit's name in the corner between them. The
 * resolution and the chosen unit give one scale, which both rulers share, while each has its own
 * strip and zero point. Places are computed from the length of ten units, since a single unit in
 * whole pixels would drift. Depending on how wide a unit is, ticks are thinned out or dropped and
 * numbers are skipped.
 */
#include "printpreviewer/window/rulers.h"

#include "common/owners.h"
#include "common/text.h"
#include "printpreviewer/drawing/sheet_drawing.h"
#include "printpreviewer/preview_texts.h"

namespace {

// How far each tick of a unit stays from the ruler's two edges, in sixteenths of its thickness.
constexpr int kInchTicks[] = {8, 7, 7, 7, 5, 7, 7, 7, 8};
// Eleven entries mark the bounds of ten millimetres, as the nine for the inch bound its eighths.
constexpr int kCentimetreTicks[] = {8, 7, 7, 7, 7, 5, 7, 7, 7, 7, 8};
constexpr int kWidestUnitWithoutTicks = 25;
constexpr int kNarrowestSubdivision = 5;
constexpr int kRoomForNumber = 30;
constexpr int kBlankEnd = 20;
constexpr int kFontHeight = 11;
constexpr size_t kCornerLetters = 4;

struct RulerScale {
    int unit;
    // Places are taken from this, so that rounding does not add up.
    long long tenUnits;
    std::span<const int> ticks;
};

// At 96 pixels to the inch, ten inches take 960 pixels and ten centimetres 96000 / 254 = 377. The
// centimetre is then 37 pixels wide, but the tenth one starts at 377, not at 370.
RulerScale ScaleOf(const RulerView& view, bool inches) {
    long long tenUnits = inches ? view.displayResolution * 10LL : view.displayResolution * 1000LL / 254;
    // Sheets of these jobs are shown at half and at twice their size.
    if (view.jobResolution == kSheetUnitsPerInch / 2)
        tenUnits /= 2;
    else if (view.jobResolution == kSheetUnitsPerInch * 2)
        tenUnits *= 2;
    // Keeps a unit at least one pixel wide, as Draw divides by both values.
    tenUnits = std::max(tenUnits, 10LL);
    return {static_cast<int>(tenUnits / 10), tenUnits,
            inches ? std::span<const int>(kInchTicks) : std::span<const int>(kCentimetreTicks)};
}

// One ruler's white strip, with what is drawn along it.
class Ruler {
public:
    Ruler(HDC dc, const RECT& strip, bool vertical, const RulerScale& scale)
        : dc_(dc), strip_(strip), vertical_(vertical), scale_(scale) {}

    void Draw(long long zero) const {
        // In tenths of a degree: the vertical ruler's numbers are turned by 90 degrees and read
        // upwards.
        const int angle = vertical_ ? 900 : 0;
        const UniqueFont font(CreateFontW(-kFontHeight, 0, angle, angle, FW_EXTRALIGHT, FALSE, FALSE, FALSE,
                                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY,
                                          VARIABLE_PITCH, L"Courier New"));
        // Declared after the font and so ended before it, which takes the font out of the context
        // before it is deleted.
        const ScopedSaveDC saved(dc_);
        IntersectClipRect(dc_, strip_.left, strip_.top, strip_.right, strip_.bottom);
        FillRect(dc_, &strip_, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SelectObject(dc_, font.get());
        SetTextColor(dc_, RGB(0, 0, 0));
        SetBkMode(dc_, OPAQUE);
        SetTextAlign(dc_, TA_CENTER | TA_TOP);

        const auto startOf = [&](long long unit) { return zero + unit * scale_.tenUnits / 10; };
        const LONG begin = vertical_ ? strip_.top : strip_.left;
        const LONG end = vertical_ ? strip_.bottom : strip_.right;
        // Gives each number at least 30 pixels. A unit of 37 yields 1, so all are numbered, and a
        // unit of 10 yields 3, so 0, 3, 6 and so on.
        const int numberEvery = (scale_.unit + kRoomForNumber - 1) / scale_.unit;
        // Starts with the unit that covers the strip's beginning. With the zero scrolled to -500,
        // a strip from 24 and 960 for ten units, that is unit 5, which starts at -20 and is cut by
        // the clipping. Nothing is drawn before 0.
        for (long long unit = std::max((begin - zero) * 10 / scale_.tenUnits, 0LL); startOf(unit) < end; ++unit) {
            const int start = static_cast<int>(startOf(unit));
            // The width is taken from the next unit's start, so it can differ by a pixel between
            // units and leaves no gap.
            if (scale_.unit > kWidestUnitWithoutTicks)
                DrawTicks(start, static_cast<int>(startOf(unit + 1) - start));
            if (unit % numberEvery == 0)
                DrawNumber(start, static_cast<int>(unit));
        }
    }

private:
    void DrawTicks(int start, int width) const {
        const int subdivisions = static_cast<int>(scale_.ticks.size()) - 1;
        // An inch of 96 pixels has eighths of 12 and gets all its ticks. A centimetre of 37 has
        // parts of only 3, so the step becomes 5 and the middle tick alone is left.
        const int step = scale_.unit / subdivisions >= kNarrowestSubdivision ? 1 : subdivisions / 2;
        const int thickness = vertical_ ? strip_.right - strip_.left : strip_.bottom - strip_.top;
        // The ticks at a unit's ends have no length: the numbers stand there.
        for (int tick = step; tick < subdivisions; tick += step) {
            const int along = start + tick * width / subdivisions;
            // On a ruler 32 thick, the middle tick's 5 gives an inset of 10 and a length of 12,
            // while a 7 gives 14 and 4.
            const int inset = scale_.ticks[tick] * thickness / 16;
            if (vertical_)
                PatBlt(dc_, strip_.left + inset, along, thickness - 2 * inset, 1, BLACKNESS);
            else
                PatBlt(dc_, along, strip_.top + inset, 1, thickness - 2 * inset, BLACKNESS);
        }
    }

    // Text is centred along its own direction, so on either ruler the number's middle lies at the
    // unit's start.
    void DrawNumber(int start, int number) const {
        constexpr int kIndent = 4;
        const std::wstring text = Format(L"%d", number);
        const POINT at = vertical_ ? POINT{strip_.left + kIndent, start - 1} : POINT{start, strip_.top + kIndent};
        TextOutW(dc_, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
    }

    HDC dc_;
    RECT strip_;
    bool vertical_;
    RulerScale scale_;
};

// The unit's text is shared with the paper sizes, where it follows a number and so starts with a blank.
std::wstring CornerName(bool inches) {
    if (!inches)
        return L"cm";
    const std::wstring text = LocalizedText(PreviewText::Inches);
    // A text that is empty or all blanks gives its size here and so an empty name. Without the
    // limit, substr would throw.
    const size_t start = std::min(text.find_first_not_of(L' '), text.size());
    return text.substr(start, kCornerLetters);
}

void DrawUnitName(HDC dc, POINT corner, bool inches) {
    const std::wstring name = CornerName(inches);
    const ScopedSaveDC saved(dc);
    const HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
    TextOutW(dc, corner.x + 1, corner.y + 1, name.c_str(), static_cast<int>(name.size()));
}

}  // namespace

// The zero point and both rectangles must be in the coordinates of `dc`. The grey ground goes
// first, as the name and the white strips lie on it.
void DrawRulers(HDC dc, const RECT& vertical, const RECT& horizontal, const RulerView& view, bool inches) {
    FillRect(dc, &vertical, GetSysColorBrush(COLOR_MENU));
    FillRect(dc, &horizontal, GetSysColorBrush(COLOR_MENU));
    DrawUnitName(dc, {vertical.left, horizontal.top}, inches);

    const RulerScale scale = ScaleOf(view, inches);
    // The white strip starts a margin before the sheet's zero, but not before the corner's edge.
    // Once the view is scrolled so far that the zero lies to the left, the strip stays at that
    // edge.
    const RECT across = {std::max(view.zero.x - SheetGrid::kMargin, vertical.right), horizontal.top,
                         horizontal.right - kBlankEnd, horizontal.bottom};
    const RECT down = {vertical.left, std::max(view.zero.y - SheetGrid::kMargin, horizontal.bottom), vertical.right,
                       vertical.bottom};
    Ruler(dc, across, false, scale).Draw(view.zero.x);
    Ruler(dc, down, true, scale).Draw(view.zero.y);
}
