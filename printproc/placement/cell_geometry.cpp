#include "printproc/placement/cell_geometry.h"

#include "printproc/emf/job_settings.h"
#include "printproc/placement/duplexer_corrections.h"
#include "printproc/placement/paper_fit.h"
#include "printproc/placement/room.h"

namespace {

constexpr LONG kBorderInset = 10;

void Shrink(RECT& area, LONG across, LONG down) {
    area = {area.left + across, area.top + down, area.right - across, area.bottom - down};
}

// The measures go back to the job's DEVMODE, which anybody can write. Beyond these limits, which no paper
// reaches, the sums of a few of them would overflow.
bool HasSoundMeasures(const CellRequest& request) {
    constexpr LONGLONG kMostPixels = 1 << 24;
    const auto& [resolution, printable, physical, offset] = request.Caps;
    if (resolution.cx <= 0 || resolution.cy <= 0)
        return false;
    const bool staysInPixels = request.PagesPerSide == 1 || resolution.cx == resolution.cy;
    const auto fit = [&](LONGLONG unit, std::initializer_list<LONGLONG> measures) {
        const LONGLONG most = staysInPixels ? kMostPixels : std::min(kMostPixels, kMostUnits / unit);
        return std::ranges::all_of(measures, [=](LONGLONG measure) { return std::abs(measure) <= most; });
    };
    const PageGeometryInfo& device = request.Geometry;
    return fit(resolution.cy, {resolution.cx, printable.cx, physical.cx, offset.x, device.PrintableWidth,
                               device.PhysicalOffsetX, device.EdgeExtensionX}) &&
           fit(resolution.cx, {resolution.cy, printable.cy, physical.cy, offset.y, device.PrintableHeight,
                               device.PhysicalOffsetY, device.EdgeExtensionY});
}

void PlaceSinglePage(const CellRequest& request, SIZE gdiPrintable, CellGeometry& result) {
    const SheetMetrics& sheet = result.Sheet;
    if (request.Settings.PaperSizeOverride && !request.Settings.Booklet) {
        const SIZE extent = request.IsDriverNup ? sheet.Printable : gdiPrintable;
        result.Cell = {extent.cx, extent.cy, extent.cx, extent.cy};
        result.FitScale = FitPageToCell(request, result).value_or(1);
    } else if (sheet.IsDeviceGeometry) {
        // The device's printable area, where its own offsets put it: its margins need not be even.
        result.Cell = {0, 0, sheet.Printable.cx, sheet.Printable.cy};
        Move(result.Cell, sheet.Offset.cx - sheet.Extension.cx, sheet.Offset.cy - sheet.Extension.cy);
    } else {
        result.Cell = {0, 0, sheet.Printable.cx + 1, sheet.Printable.cy + 1};
    }
}

// Upright cells are filled along the rows; turned ones up the columns, which reads the same once the
// sheet is turned.
RECT GridCell(const CellRequest& request, SIZE area, SIZE grid, bool turned) {
    const LONG cell = request.Cell;
    POINT at = turned ? POINT{cell / grid.cy, grid.cy - 1 - cell % grid.cy} : POINT{cell % grid.cx, cell / grid.cx};
    const bool isUpsideDown = request.Rotation == RotationKind::Half || request.Rotation == RotationKind::CrosswiseHalf;
    if (isUpsideDown && !(request.Settings.LayoutByDevmode && TurnsSheetForCells(request.PagesPerSide)))
        at = {grid.cx - 1 - at.x, grid.cy - 1 - at.y};
    return {Scale(area.cx, at.x, grid.cx), Scale(area.cy, at.y, grid.cy), Scale(area.cx, at.x + 1, grid.cx),
            Scale(area.cy, at.y + 1, grid.cy)};
}

void LeaveGutter(const CellRequest& request, const SheetMetrics& sheet, RECT& cell) {
    const bool isFirst = request.Cell % 2 == 0;
    if (sheet.IsDeviceGeometry) {
        if (isFirst)
            cell.top += sheet.DeviceOffset.cy;
        else
            cell.bottom -= sheet.DeviceOffset.cy;
    } else if (request.Settings.GeometryMode == kGeometryOfGdi) {
        const PageGeometryInfo& geometry = request.Geometry;
        Move(cell, 0, (geometry.EdgeExtensionY - (isFirst ? 0 : geometry.PhysicalOffsetY)) * sheet.Unit.cy);
    }
}

// The cell as the grid, the duplexer's corrections, the booklet's gutter and the device's origin leave it.
RECT CorrectedCell(const CellRequest& request, const SheetMetrics& sheet, SIZE grid, bool turned) {
    RECT cell = GridCell(request, sheet.Printable, grid, turned);
    if (request.Duplexer.IsInUse && !request.Settings.LayoutByDevmode)
        CorrectNupCell(request, request.Geometry.PhysicalOffsetX * sheet.Unit.cx, cell);
    if (request.Settings.Booklet && turned)
        LeaveGutter(request, sheet, cell);
    Move(cell, sheet.DeviceOffset.cx - sheet.Extension.cx, sheet.DeviceOffset.cy - sheet.Extension.cy);
    return cell;
}

LONGLONG FoldOf(const SheetMetrics& sheet, LONG SIZE::*along) {
    return (LONGLONG{sheet.Physical.*along} - 2LL * sheet.Offset.*along) / 2 + sheet.DeviceOffset.*along -
           sheet.Extension.*along;
}

// The two pages of a booklet's side are each other's mirror image about the line where the sheet folds,
// the middle of the paper, and meet there. Each keeps clear of every outer edge that the corrections and
// the gutter keep either of them from. Nothing when the cells are that already, to within a unit.
std::optional<RECT> FoldAtMiddle(const CellRequest& request, const SheetMetrics& sheet, SIZE grid, bool turned,
                                 const RECT& own) {
    CellRequest facing = request;
    facing.Cell = request.Cell == 0 ? 1 : 0;
    const RECT other = CorrectedCell(facing, sheet, grid, turned);
    const bool isAcross = grid.cx == 2;
    LONG RECT::*const from = isAcross ? &RECT::left : &RECT::top;
    LONG RECT::*const to = isAcross ? &RECT::right : &RECT::bottom;
    LONG RECT::*const sideFrom = isAcross ? &RECT::top : &RECT::left;
    LONG RECT::*const sideTo = isAcross ? &RECT::bottom : &RECT::right;
    LONG SIZE::*const along = isAcross ? &SIZE::cx : &SIZE::cy;

    const LONGLONG fold = FoldOf(sheet, along);
    const bool isFirst = LONGLONG{own.*from} + own.*to < LONGLONG{other.*from} + other.*to;
    const RECT& first = isFirst ? own : other;
    const RECT& second = isFirst ? other : own;
    const LONGLONG firstHalf = fold - first.*from;
    const LONGLONG secondHalf = second.*to - fold;
    const auto isNear = [](LONGLONG one, LONGLONG another) { return std::abs(one - another) <= 1; };
    if (isNear(first.*to, fold) && isNear(second.*from, fold) && isNear(firstHalf, secondHalf) &&
        own.*sideFrom == other.*sideFrom && own.*sideTo == other.*sideTo)
        return std::nullopt;
    const LONGLONG half = std::min(firstHalf, secondHalf);
    if (half <= 0 || half > kMostUnits || fold - half < -kMostUnits || fold + half > kMostUnits)
        return std::nullopt;
    RECT cell;
    cell.*from = static_cast<LONG>(isFirst ? fold - half : fold);
    cell.*to = static_cast<LONG>(isFirst ? fold : fold + half);
    cell.*sideFrom = std::max(own.*sideFrom, other.*sideFrom);
    cell.*sideTo = std::min(own.*sideTo, other.*sideTo);
    return cell;
}

// Gives the cell the paper's proportions. `room` is the cell's size; as far as nothing has changed it, that
// is the grid's nominal size, so that the cells of one grid come out alike.
void FitAspect(SIZE paper, SIZE room, bool turned, RECT& cell) {
    if (turned)
        std::swap(room.cx, room.cy);
    SIZE excess = {room.cx - Scale(room.cy, paper.cx, paper.cy), 0};
    if (excess.cx <= 0)
        excess = {0, room.cy - Scale(room.cx, paper.cy, paper.cx)};
    if (turned)
        std::swap(excess.cx, excess.cy);
    Shrink(cell, excess.cx / 2, excess.cy / 2);
}

// A spooled page is only the printable area of its paper, so it gets the paper's margins in proportion.
void LeaveMargins(SIZE paper, const RECT& margin, bool turned, RECT& cell) {
    const RECT facing = turned ? RECT{margin.top, margin.right, margin.bottom, margin.left} : margin;
    const SIZE whole = turned ? SIZE{paper.cy, paper.cx} : paper;
    const SIZE size = {WidthOf(cell), HeightOf(cell)};
    cell.left += Scale(size.cx, facing.left, whole.cx);
    cell.right -= Scale(size.cx, facing.right, whole.cx);
    cell.top += Scale(size.cy, facing.top, whole.cy);
    cell.bottom -= Scale(size.cy, facing.bottom, whole.cy);
}

void LeaveMargins(const SheetMetrics& sheet, bool turned, RECT& cell) {
    const SIZE paper = sheet.Physical;
    const RECT margin = {sheet.Offset.cx, sheet.Offset.cy, paper.cx - sheet.Offset.cx - sheet.Printable.cx,
                         paper.cy - sheet.Offset.cy - sheet.Printable.cy};
    LeaveMargins(paper, margin, turned, cell);
}

// The measures of a page laid out for other paper, in the working unit and turned as the sheet is. Nothing
// where they were not measured.
std::optional<PageSizes> OtherPaperOf(const CellRequest& request, const SheetMetrics& sheet) {
    const PageSizeRecord* record = request.PageSize;
    if (!record)
        return std::nullopt;
    const auto isWide = [](SIZE size) { return size.cx > size.cy; };
    const bool isOwnTurned = isWide(record->Own.Physical) != isWide(sheet.Physical);
    const PageSizes& page = isOwnTurned ? record->OtherOrientation : record->Own;
    if (page.Printable.cx <= 0 || page.Printable.cy <= 0 || page.Physical.cx < page.Printable.cx ||
        page.Physical.cy < page.Printable.cy)
        return std::nullopt;
    return PageSizes{sheet.ToUnits(page.Printable), sheet.ToUnits(page.Physical)};
}

// A page of other paper takes that paper's proportions in its cell, and its margins, which the page does not
// say how they fall, in proportion on both sides alike.
void FitOtherPaper(const PageSizes& page, SIZE room, bool turned, RECT& cell) {
    FitAspect(page.Physical, room, turned, cell);
    const SIZE margins = {page.Physical.cx - page.Printable.cx, page.Physical.cy - page.Printable.cy};
    LeaveMargins(page.Physical,
                 {margins.cx / 2, margins.cy / 2, margins.cx - margins.cx / 2, margins.cy - margins.cy / 2}, turned,
                 cell);
}

void PlaceInGrid(const CellRequest& request, SIZE grid, CellGeometry& result) {
    const JobSettingsBlock& settings = request.Settings;
    const SheetMetrics& sheet = result.Sheet;
    RECT& cell = result.Cell;
    result.Rotated = !settings.LayoutByDevmode && AreCellsTurned(sheet, grid);
    const RECT fromGrid = GridCell(request, sheet.Printable, grid, result.Rotated);
    cell = CorrectedCell(request, sheet, grid, result.Rotated);
    SIZE room = {sheet.Printable.cx / grid.cx + WidthOf(cell) - WidthOf(fromGrid),
                 sheet.Printable.cy / grid.cy + HeightOf(cell) - HeightOf(fromGrid)};
    if (settings.Booklet && request.PagesPerSide == 2) {
        if (const auto folded = FoldAtMiddle(request, sheet, grid, result.Rotated, cell)) {
            cell = *folded;
            room = {WidthOf(cell), HeightOf(cell)};
        }
    }

    const auto fitOwnPaper = [&] {
        if (!(settings.LayoutByDevmode && TurnsSheetForCells(request.PagesPerSide)))
            FitAspect(sheet.Physical, room, result.Rotated, cell);
        LeaveMargins(sheet, result.Rotated, cell);
    };
    const auto otherPaper = settings.PaperSizeOverride && !settings.Booklet && !settings.LayoutByDevmode
                                ? OtherPaperOf(request, sheet)
                                : std::nullopt;
    std::optional<float> fitted;
    if (settings.PaperSizeOverride && settings.Booklet && !request.IsScaling) {
        // A booklet's page of other paper goes where one of the sheet's own paper would, margins and all.
        const RECT folded = cell;
        fitOwnPaper();
        fitted = FitPageToCell(request, result);
        if (!fitted)
            cell = folded;
    }
    result.FitScale = fitted.value_or(1);
    if (request.WithBorder) {
        result.Border = sheet.ToPixels(cell);
        Shrink(result.Border, kBorderInset, kBorderInset);
    }
    if (otherPaper)
        FitOtherPaper(*otherPaper, room, result.Rotated, cell);
    else if (!fitted)
        fitOwnPaper();
    cell = sheet.ToPixels(cell);
}

// The cell as the grid and every correction leave it, before the side is looked at as a whole.
std::optional<CellGeometry> ComputeOwnCell(const CellRequest& request) {
    CellGeometry result = {SheetMetrics::FromGdi(request.Caps, request.PagesPerSide), kNoRectangle};
    SheetMetrics& sheet = result.Sheet;
    if (sheet.Physical.cx <= 0 || sheet.Physical.cy <= 0)
        return std::nullopt;
    const SIZE gdiPrintable = sheet.Printable;
    if (UsesDeviceGeometry(request.Settings, request.Geometry))
        sheet.UseDeviceGeometry(request.Geometry);

    const SIZE grid = CellGrid(sheet, request.PagesPerSide);
    if (grid.cx == 0)
        return std::nullopt;
    if (request.PagesPerSide == 1)
        PlaceSinglePage(request, gdiPrintable, result);
    else
        PlaceInGrid(request, grid, result);
    return result;
}

// Where the corrections of the duplexer or the gutter push a page off the printable area or over its neighbour,
// the pages of the side shrink instead.
void KeepOnSide(const CellRequest& request, CellGeometry& placed) {
    std::vector<RECT> pages;
    for (DWORD cell = 0; cell < request.PagesPerSide; ++cell) {
        CellRequest other = request;
        other.Cell = cell;
        const auto computed = cell == request.Cell ? std::optional(placed) : ComputeOwnCell(other);
        if (!computed)
            return;
        pages.push_back(computed->Cell);
    }
    const SheetMetrics& sheet = placed.Sheet;
    const RECT printable = sheet.ToPixels(sheet.PrintableArea);
    std::optional<Fold> fold;
    if (request.Settings.Booklet && request.PagesPerSide == 2) {
        const bool isAcross = CellGrid(sheet, request.PagesPerSide).cx == 2;
        const LONGLONG at =
            FoldOf(sheet, isAcross ? &SIZE::cx : &SIZE::cy) / (isAcross ? sheet.Unit.cx : sheet.Unit.cy);
        fold = Fold{isAcross, static_cast<LONG>(at)};
    }
    const RECT kept = KeepApart(pages, request.Cell, printable, fold);
    if (EqualRect(&kept, &placed.Cell))
        return;
    placed.Cell = kept;
    if (!IsNoRectangle(placed.Border))
        IntersectRect(&placed.Border, &placed.Border, &printable);
}

}  // namespace

std::optional<CellGeometry> ComputeNupCell(const CellRequest& request) {
    if (!HasSoundMeasures(request))
        return std::nullopt;
    auto placed = ComputeOwnCell(request);
    if (placed && request.PagesPerSide > 1 && request.Cell < request.PagesPerSide)
        KeepOnSide(request, *placed);
    return placed;
}

PosterGeometry::PosterGeometry(const RECT& pageCell, const DeviceCaps& caps, const std::optional<SIZE>& deviceOffset,
                               short orientation, LONG grid)
    : Cell(pageCell), Grid(grid) {
    // Without the device's own margin, tiles overlap by an inch.
    const SIZE overlap = deviceOffset.value_or(caps.Resolution);
    const SIZE half = {overlap.cx / 2, overlap.cy / 2};
    const SIZE unprintable = {caps.Physical.cx - WidthOf(pageCell) - caps.Offset.x,
                              caps.Physical.cy - HeightOf(pageCell) - caps.Offset.y};
    Inset = {half.cx - caps.Offset.x, half.cy - caps.Offset.y};
    Cell.left += Inset.cx;
    Cell.top += Inset.cy;
    if (orientation == DMORIENT_PORTRAIT) {
        Cell.right += unprintable.cx - half.cx;
        Cell.bottom -= std::abs(half.cy - unprintable.cy);
    } else if (orientation == DMORIENT_LANDSCAPE) {
        Cell.right -= std::abs(half.cx - unprintable.cx) + 2;
        Cell.bottom += unprintable.cy - half.cy;
    }
    // The tiles' overlaps take more of one axis than of the other: the poster keeps the page's proportions.
    if (const auto kept = ShrinkInto(Cell, {WidthOf(pageCell), HeightOf(pageCell)}, Cell);
        kept && DistortionOf(Cell, {WidthOf(pageCell), HeightOf(pageCell)}) > kMostDistortion) {
        Inset.cx += kept->left - Cell.left;
        Inset.cy += kept->top - Cell.top;
        Cell = *kept;
    }
    Border = Cell;
    Shrink(Border, -1, -1);
}

XFORM PosterGeometry::TransformOfTile(LONG tile) const {
    const auto scale = static_cast<float>(Grid);
    const LONG left = tile % Grid * WidthOf(Cell) + (Grid - 1) * Inset.cx;
    const LONG top = tile / Grid * HeightOf(Cell) + (Grid - 1) * Inset.cy;
    return {scale, 0, 0, scale, static_cast<float>(-left), static_cast<float>(-top)};
}
