#include "printproc/placement/sheet_metrics.h"

#include "printproc/emf/job_settings.h"

DeviceCaps DeviceCaps::Of(HDC dc) {
    // A damaged DEVMODE can have GDI report anything. What no device measures counts as nothing.
    const auto measure = [dc](int index) {
        constexpr int kLargestMeasure = 1 << 24;
        const int value = GetDeviceCaps(dc, index);
        return value >= -kLargestMeasure && value <= kLargestMeasure ? value : 0;
    };
    return {{measure(LOGPIXELSX), measure(LOGPIXELSY)},
            {measure(DESKTOPHORZRES), measure(DESKTOPVERTRES)},
            {measure(PHYSICALWIDTH), measure(PHYSICALHEIGHT)},
            {measure(PHYSICALOFFSETX), measure(PHYSICALOFFSETY)}};
}

SheetMetrics SheetMetrics::FromGdi(const DeviceCaps& caps, DWORD pagesPerSide) {
    const bool staysInPixels = pagesPerSide == 1 || caps.Resolution.cx == caps.Resolution.cy;
    SheetMetrics sheet = {};
    sheet.Unit = staysInPixels ? SIZE{1, 1} : SIZE{caps.Resolution.cy, caps.Resolution.cx};
    sheet.Printable = sheet.ToUnits({caps.Printable.cx - 1, caps.Printable.cy - 1});
    sheet.Physical = sheet.ToUnits(caps.Physical);
    sheet.Offset = sheet.ToUnits({caps.Offset.x, caps.Offset.y});
    sheet.Margins = {sheet.Physical.cx - sheet.Printable.cx, sheet.Physical.cy - sheet.Printable.cy};
    const SIZE area = sheet.ToUnits({caps.Printable.cx, caps.Printable.cy});
    sheet.PrintableArea = {0, 0, area.cx, area.cy};
    return sheet;
}

SIZE SheetMetrics::ToUnits(SIZE pixels) const {
    const auto times = [](LONGLONG measure, LONG unit) {
        return static_cast<LONG>(std::clamp(measure * unit, -kMostUnits, kMostUnits));
    };
    return {times(pixels.cx, Unit.cx), times(pixels.cy, Unit.cy)};
}

void SheetMetrics::UseDeviceGeometry(const PageGeometryInfo& geometry) {
    IsDeviceGeometry = true;
    Printable = ToUnits({geometry.PrintableWidth, geometry.PrintableHeight});
    Offset = DeviceOffset = ToUnits({geometry.PhysicalOffsetX, geometry.PhysicalOffsetY});
    Extension = ToUnits({geometry.EdgeExtensionX, geometry.EdgeExtensionY});
    Margins = {2 * Offset.cx, 2 * Offset.cy};
    const SIZE origin = {Offset.cx - Extension.cx, Offset.cy - Extension.cy};
    PrintableArea = {std::max(PrintableArea.left, origin.cx), std::max(PrintableArea.top, origin.cy),
                     std::min<LONG>(PrintableArea.right,
                                    std::clamp<LONGLONG>(LONGLONG{origin.cx} + Printable.cx, -kMostUnits, kMostUnits)),
                     std::min<LONG>(PrintableArea.bottom,
                                    std::clamp<LONGLONG>(LONGLONG{origin.cy} + Printable.cy, -kMostUnits, kMostUnits))};
}

bool UsesDeviceGeometry(const JobSettingsBlock& settings, const PageGeometryInfo& geometry) {
    return WantsDeviceGeometry(settings) && geometry.PrintableWidth > 0 && geometry.PrintableHeight > 0;
}

SIZE CellGrid(const SheetMetrics& sheet, DWORD pagesPerSide) {
    const bool isWide = sheet.Printable.cx > sheet.Printable.cy;
    switch (pagesPerSide) {
    case 1: return {1, 1};
    case 2: return isWide ? SIZE{2, 1} : SIZE{1, 2};
    case 4: return {2, 2};
    case 6: return isWide ? SIZE{3, 2} : SIZE{2, 3};
    case 9: return {3, 3};
    case 16: return {4, 4};
    default: return {0, 0};
    }
}

bool AreCellsTurned(const SheetMetrics& sheet, SIZE grid) {
    return (sheet.Physical.cx >= sheet.Physical.cy) != (sheet.Printable.cx / grid.cx >= sheet.Printable.cy / grid.cy);
}
