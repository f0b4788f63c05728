/*
 * Moves the edges of a cell by amounts looked up in tables or chosen by case, so that pages fed by
 * the duplexer or by hand stay where the device can print. For several pages on a side, the
 * request is reduced to a group, a mode and a condition, and the first row that fits them gives
 * the shift. Single pages take a few fixed shifts instead. The amounts are hundredths of the left
 * margin, for horizontal and vertical edges alike.
 */
#include "printproc/placement/duplexer_corrections.h"

#include "printproc/emf/job_settings.h"

namespace {

// What is added to each edge, in hundredths of the unit.
struct Shift {
    // Positive values move an edge right or down, so a negative right or bottom shortens the cell
    // and a negative left or top lengthens it. With a unit of 100, a bottom of -630 raises the
    // lower edge by 630.
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

constexpr LONG kWholeUnit = 100;

// A is landscape 4-up and portrait 2-up and 6-up; B is the other orientation of each.
enum Group { A, B };
enum Mode { DeviceLeastMargins, GdiLeastMargins, Device, Other };
// "Turned" is placement mode 1; the other two need mode 0 and look at the top margin.
enum Condition { Any, Turned, LargeTop, SmallTop };

struct Correction {
    Group group;
    DWORD pagesPerSide;
    Mode mode;
    Condition condition;
    Shift shift;
};

// The first row that matches holds.
constexpr Correction kCorrections[] = {
    {A, 2, DeviceLeastMargins, Any, {.bottom = -630}},
    {A, 2, GdiLeastMargins, Turned, {.bottom = -630}},
    {A, 2, GdiLeastMargins, SmallTop, {.bottom = -10}},
    {A, 2, GdiLeastMargins, Any, {.bottom = -30}},
    {A, 2, Device, Any, {.right = 100, .bottom = -300}},
    {A, 2, Other, Any, {-250, 20, 200, 20}},
    {A, 4, DeviceLeastMargins, Turned, {.left = -50, .right = -640}},
    {A, 4, DeviceLeastMargins, Any, {.left = 580, .right = 50}},
    {A, 4, GdiLeastMargins, Turned, {-40, -30, 50, 30}},
    {A, 4, GdiLeastMargins, Any, {-10, -20, 50, 40}},
    {A, 4, Device, Any, {.right = -150}},
    {A, 4, Other, Any, {-30, -30, 40, 30}},
    {A, 6, DeviceLeastMargins, LargeTop, {.top = -180, .bottom = -430}},
    {A, 6, DeviceLeastMargins, Any, {.top = -180, .bottom = -500}},
    {A, 6, GdiLeastMargins, Turned, {.top = -180, .bottom = -500}},
    {A, 6, GdiLeastMargins, Any, {-100, -90, 110, -30}},
    {A, 6, Device, Any, {.bottom = -200}},
    {A, 6, Other, Any, {0, -25, 20, 25}},
    {B, 2, DeviceLeastMargins, Turned, {.right = -570}},
    {B, 2, DeviceLeastMargins, Any, {.left = 550}},
    {B, 2, GdiLeastMargins, Any, {.left = 10}},
    {B, 2, Device, Any, {.right = -210}},
    {B, 2, Other, Any, {.top = -25, .bottom = 75}},
    {B, 4, DeviceLeastMargins, LargeTop, {.top = -20, .bottom = -500}},
    {B, 4, DeviceLeastMargins, Any, {.top = -50, .bottom = -700}},
    {B, 4, GdiLeastMargins, Turned, {.top = -50, .bottom = -700}},
    {B, 4, GdiLeastMargins, SmallTop, {-100, -150, 100, 200}},
    {B, 4, GdiLeastMargins, Any, {-100, -150, 100, 50}},
    {B, 4, Device, Any, {.top = -50, .bottom = -200}},
    {B, 4, Other, Any, {-50, -75, 100, 200}},
    {B, 6, DeviceLeastMargins, Turned, {.left = -200, .right = -500}},
    {B, 6, DeviceLeastMargins, Any, {.left = 400, .right = 150}},
    {B, 6, GdiLeastMargins, Turned, {20, -20, 20, 40}},
    {B, 6, GdiLeastMargins, LargeTop, {3, -20, 30, 40}},
    {B, 6, GdiLeastMargins, Any, {20, -20, 30, 40}},
    {B, 6, Device, Any, {.right = -200}},
    {B, 6, Other, Any, {0, -25, 10, 25}},
};

struct MixedCorrection {
    DWORD pagesPerSide;
    short firstCellOrientation;
    Shift shift;
};

constexpr MixedCorrection kMixedCorrections[] = {
    {2, DMORIENT_LANDSCAPE, {.left = 100, .right = -220}}, {2, DMORIENT_PORTRAIT, {.top = 100, .bottom = -220}},
    {4, DMORIENT_LANDSCAPE, {.left = -50, .right = -680}}, {4, DMORIENT_PORTRAIT, {.top = -50, .bottom = -680}},
    {6, DMORIENT_LANDSCAPE, {.left = -20, .right = -150}}, {6, DMORIENT_PORTRAIT, {.top = 20, .bottom = -150}},
};

// MinimizeMargins equal to 1 outweighs the rest. With 0 the device's geometry still has rows of
// its own, and what remains falls to Other.
Mode ModeOf(const JobSettingsBlock& settings) {
    const bool isDevice = settings.GeometryMode == kGeometryOfDevice;
    if (settings.MinimizeMargins == 1)
        return isDevice ? DeviceLeastMargins : GdiLeastMargins;
    return isDevice && settings.MinimizeMargins == 0 ? Device : Other;
}

// Any is the answer for a placement mode other than 0 and 1: such a request then matches only the
// rows that set no condition.
Condition ConditionOf(const CellRequest& request) {
    switch (request.Geometry.PlacementMode) {
    case 0: return request.Duplexer.HasLargeTopMargin ? LargeTop : SmallTop;
    case 1: return Turned;
    default: return Any;
    }
}

// A document of mixed orientations is looked up only among the mixed rows, whatever its mode and
// condition. Where no row fits, such as for 9 pages on a side, the shift is zero and the cell
// stays as it was.
Shift FindShift(const CellRequest& request) {
    if (const auto first = request.Duplexer.FirstCellOrientation) {
        for (const MixedCorrection& row : kMixedCorrections) {
            if (row.pagesPerSide == request.PagesPerSide && row.firstCellOrientation == *first)
                return row.shift;
        }
    } else if (request.PageOrientation == DMORIENT_PORTRAIT || request.PageOrientation == DMORIENT_LANDSCAPE) {
        // Two truth values are compared: portrait 2-up gives false and false, which are equal,
        // hence A; landscape 2-up gives true and false, hence B.
        const Group group = (request.PageOrientation == DMORIENT_LANDSCAPE) == (request.PagesPerSide == 4) ? A : B;
        for (const Correction& row : kCorrections) {
            if (row.group == group && row.pagesPerSide == request.PagesPerSide &&
                row.mode == ModeOf(request.Settings) && (row.condition == Any || row.condition == ConditionOf(request)))
                return row.shift;
        }
    }
    return {};
}

// Here the sum is truncated, where for the n-up cells the product is.
void ShiftPage(const Shift& shift, LONGLONG unit, RECT& cell) {
    // The product is taken in 64 bits. For an edge of 10, a shift of -25 and a unit of 5 this is
    // (1000 - 125) / 100 = 8, while truncating the product first would give 10 - 1 = 9.
    const auto moved = [&](LONGLONG edge, LONG hundredths) {
        return static_cast<LONG>((edge * kWholeUnit + hundredths * unit) / kWholeUnit);
    };
    cell = {moved(cell.left, shift.left), moved(cell.top, shift.top), moved(cell.right, shift.right),
            moved(cell.bottom, shift.bottom)};
}

}  // namespace

void CorrectNupCell(const CellRequest& request, LONG unit, RECT& cell) {
    const Shift shift = FindShift(request);
    cell.left += Scale(unit, shift.left, kWholeUnit);
    cell.top += Scale(unit, shift.top, kWholeUnit);
    cell.right += Scale(unit, shift.right, kWholeUnit);
    cell.bottom += Scale(unit, shift.bottom, kWholeUnit);
}

void CorrectDuplexerPage(const PageGeometryInfo& geometry, bool hasLargeTopMargin, short orientation, RECT& cell) {
    Shift shift;
    if (geometry.PlacementMode == 1)
        shift = hasLargeTopMargin ? Shift{.right = 50} : Shift{.left = 70, .right = 30};
    else if (!hasLargeTopMargin)
        shift.bottom = -250;
    else if (orientation == DMORIENT_LANDSCAPE)
        shift.right = 20;
    const SIZE before = {WidthOf(cell), HeightOf(cell)};
    ShiftPage(shift, geometry.PhysicalOffsetX, cell);
    // A page kept clear of the bottom is made smaller as a whole, in the middle of its width.
    if (shift.bottom < 0 && before.cy > 0) {
        // A cell of 4000 by 6000 that loses 300 at the bottom should be 4000 * 5700 / 6000 = 3800
        // wide; the surplus of 200 comes off in halves of 100.
        const LONG narrowing = WidthOf(cell) - Scale(before.cx, HeightOf(cell), before.cy);
        cell.left += narrowing / 2;
        cell.right -= narrowing / 2;
    }
}

// Both shifts push an edge outwards and so stretch the page. CPagePlacer::KeepInPrintableArea runs
// afterwards and shrinks a page that this takes off the printable area or out of its shape.
void CorrectManualDuplexPage(const PageGeometryInfo& geometry, short orientation, RECT& cell) {
    if (orientation == DMORIENT_LANDSCAPE)
        ShiftPage({.right = 150}, geometry.PhysicalOffsetX, cell);
    else if (orientation == DMORIENT_PORTRAIT)
        ShiftPage({.bottom = 550}, geometry.PhysicalOffsetX, cell);
}
