/*
 * Puts one spooled page into its cell on the sheet and plays it to the printer's DC. The cell is
 * computed from the driver's geometry, corrected for the duplexer, turned, scaled and fitted to
 * the image area in that order, since the later steps start from the cell, clip or world transform
 * that the earlier ones leave. The placement carries this state for one page, while the job's cell
 * table carries what the driver is told through escapes. A step that reports failure keeps the
 * page from being played, and the world transform is reset in either case.
 */
#include "printproc/placement/page_placer.h"

#include <cmath>

#include "printproc/emf/page_settings.h"
#include "printproc/placement/duplexer_corrections.h"
#include "printproc/placement/room.h"
#include "printproc/placement/watermark.h"

namespace {

constexpr XFORM kIdentity = {1, 0, 0, 1, 0, 0};
// GDI computes x' = eM11 * x + eM21 * y and y' = eM12 * x + eM22 * y. Here (100, 0) goes to (0,
// -100), so the page's rows run upwards and the page has to be anchored at the lower left corner
// of its cell; the other quarter turn needs the upper right one.
constexpr XFORM kQuarterLeft = {0, -1, 1, 0, 0, 0};
constexpr XFORM kQuarterRight = {0, 1, -1, 0, 0, 0};
// 179.9 degrees: GDI takes an exact half turn for a mirroring, and leaves text upright.
constexpr XFORM kAlmostHalf = {-0.99999845f, 0.0017453284f, -0.0017453284f, -0.99999845f, 0, 0};

constexpr LONG kScaledClipInset = 10;
constexpr LONG kTenthsOfMillimetrePerInch = 254;
constexpr double kMillimetresPerInch = 25.4;

bool IsPostcard(const CellTable& sheet, short printQuality) {
    // A single and a double postcard at 1200 dots per inch.
    constexpr LONG kResolution = 1200;
    constexpr LONG kWidth = 4728;
    constexpr LONG kDoubleWidth = 9444;
    constexpr LONG kHeight = 6996;
    // The integer quotient brings the sheet to 1200 dots per inch: at 600 the factor is 2, and
    // 2364 by 3498 pixels match the single card. A quality of 0, a negative one or one above 1200
    // gives no positive factor and so no match.
    const LONGLONG factor = printQuality != 0 ? kResolution / printQuality : 0;
    const LONGLONG width = factor * sheet.PhysicalWidth;
    return (width == kWidth || width == kDoubleWidth) && factor * sheet.PhysicalHeight == kHeight;
}

}  // namespace

// `page` and `cell` count from 1; the steps below subtract 1 wherever they index with them.
bool CPagePlacer::PlacePage(HANDLE spooledPage, DEVMODEW& devmode, DWORD pagesPerSide, DWORD page, DWORD cell,
                            RotationKind kind) {
    Placement placement = {spooledPage, devmode, pagesPerSide, page, cell, kind};
    const bool isPlaced = Place(placement);
    // The transform has to be read before the reset below wipes it out. Only the first page placed
    // in the preview pass records one.
    if (XFORM played; isPlaced && job_.IsPreviewPass() && !job_.PreviewPageTransform && GetWorldTransform(dc_, &played))
        job_.PreviewPageTransform = played;
    return ModifyWorldTransform(dc_, nullptr, MWT_IDENTITY) && isPlaced;
}

bool CPagePlacer::Place(Placement& page) {
    if (GeometryNeedsPageCount(settings_)) {
        if (job_.GetDocumentPageCount() == 0)
            return false;
        job_.Cells.PageCount = job_.PageCount;
        job_.Cells.Cells[page.CellNumber - 1].Orientation = page.Devmode.dmOrientation;
    }
    // Comes before ComputeCell, which hands these facts on to the corrections for several pages on
    // a side.
    page.Duplexer = ReadPlacementSettings(page);
    if (!ComputeCell(page))
        return false;
    if (IsScaledForPreview()) {
        page.Cell = job_.ScaleRectRounded(page.Cell);
        // A page without a border must not get one at the corner of the preview.
        if (!IsNoRectangle(page.Border))
            page.Border = job_.ScaleRectTruncated(page.Border);
    }
    page.ClipsToCell = IsScaledForPreview() || job_.PagesPerSheet > 1 || !settings_.LayoutByDevmode;
    // A page is turned into the cell that the device's corrections leave, and a scaled one keeps the clip of
    // the cell that they started from.
    const RECT laidOut = page.Cell;
    // Has to precede Turn, which anchors its rotation at the corners of the cell: a correction
    // made later would leave the turned page where the uncorrected cell was.
    ApplyDeviceCorrections(page);
    if (!Turn(page))
        return false;
    if (job_.IsScaling() && !job_.IsLayoutKind3()) {
        if (settings_.LayoutByDevmode)
            ClipToCell(page);
        else if (!ApplyScaling(page, laidOut))
            return false;
    }
    // The table takes the cell as it is before the two image area steps replace it.
    ReportCell(page);
    if (!settings_.AlternatePageMarks || page.Page % 2 == 0)
        FitToImageArea(page);
    CenterOnImageArea(page);
    ReportLastSheet(page);
    // ReportLastSheet may have changed the mark for the last sheet after ReportCell sent the
    // table, and ReportCell may have sent nothing, so the table goes out here in any case.
    job_.DriverEscape(ESC_SEND_CELL_TABLE);
    return (!settings_.FlipOrientation || FlipPage(page)) && Play(page);
}

DuplexerFacts CPagePlacer::ReadPlacementSettings(const Placement& page) {
    constexpr DWORD kAutomaticDuplex = 3;
    constexpr DWORD kLargestSmallTopMargin = 100;
    CPageSettings& settings = job_.PageSettings;
    DuplexerFacts facts;
    facts.IsInUse = settings.Read(page.Devmode, Keys::ManualDuplexEnabled) == kAutomaticDuplex &&
                    !(job_.Duplex && job_.AllOnOneSide) && !IsManualDuplexWithLeastMargins(settings_);
    facts.HasLargeTopMargin = settings.Read(page.Devmode, Keys::TopMarginAdjustment) > kLargestSmallTopMargin;
    // The orientation is kept in the job for the cells that follow, so the first cell of a side
    // has to be placed before the others.
    if (page.CellNumber == 1)
        job_.FirstCellOrientation = page.Devmode.dmOrientation;
    if (job_.MixedOrientation)
        facts.FirstCellOrientation = job_.FirstCellOrientation;
    return facts;
}

bool CPagePlacer::ComputeCell(Placement& page) {
    // The escape goes first because job_.PageGeometry is read for the request right after it.
    job_.DriverEscape(ESC_GET_PAGE_GEOMETRY);
    // A page beyond the last record gets a null PageSize instead of an entry past the end.
    const auto& sizes = job_.PageSizeRecords;
    const auto geometry = ComputeNupCell({.Settings = settings_,
                                          .Geometry = job_.PageGeometry,
                                          .Caps = DeviceCaps::Of(dc_),
                                          .PagesPerSide = page.PagesPerSide,
                                          .Cell = page.CellNumber - 1,
                                          .Rotation = page.Kind,
                                          .PageOrientation = page.Devmode.dmOrientation,
                                          .WithBorder = !job_.NoBorder,
                                          .IsScaling = job_.IsScaling(),
                                          .IsDriverNup = job_.PagesPerSheet != page.PagesPerSide,
                                          .PageSize = page.Page <= sizes.size() ? &sizes[page.Page - 1] : nullptr,
                                          .Duplexer = page.Duplexer});
    if (!geometry)
        return false;
    // From here on the result is kept twice: in the page for the next steps, and in the table for
    // the driver and for IsPostcard. A failed computation returns above and leaves the table as it
    // was.
    CellTable& table = job_.Cells;
    page.Sheet = geometry->Sheet;
    page.Cell = geometry->Cell;
    page.Border = geometry->Border;
    table.Rotated = page.Rotated = geometry->Rotated;
    table.FitScale = geometry->FitScale;
    table.PrintableWidth = page.Sheet.Printable.cx;
    table.PrintableHeight = page.Sheet.Printable.cy;
    table.PhysicalWidth = page.Sheet.Physical.cx;
    table.PhysicalHeight = page.Sheet.Physical.cy;
    return true;
}

// Place, ClipToCell and KeepInPrintableArea all ask this, so that the cell, the resolution and the
// printable area stay on the same scale. A new step that compares the cell with unscaled measures
// has to ask it too.
bool CPagePlacer::IsScaledForPreview() const {
    return settings_.LayoutKind == kLayoutKind5 && job_.IsPreviewPass() && !settings_.PreviewScalingOff;
}

bool CPagePlacer::Turn(Placement& page) {
    const RECT& cell = page.Cell;
    bool isUpsideDown = page.Kind == RotationKind::Half;
    if (page.Kind == RotationKind::Crosswise || page.Kind == RotationKind::CrosswiseHalf) {
        // A page of the other orientation needs a quarter turn exactly where its neighbours do not.
        isUpsideDown = page.Kind == RotationKind::Crosswise ? page.IsLandscape() : page.IsPortrait();
        // For Crosswise, a landscape page in an upright cell becomes turned and upside down and
        // gets the left turn, while a portrait one keeps its kind and gets the right turn below.
        // In a turned cell the flip makes the page upright: landscape then takes a half turn and
        // portrait none.
        page.Rotated = !page.Rotated;
        if (page.Rotated && isUpsideDown)
            page.Kind = RotationKind::Left;
    }
    if (!page.Rotated)
        return !isUpsideDown || TurnHalf(page);
    // The page is played at the origin with its sides exchanged, and the transform carries it into
    // place. A cell of {100, 200, 400, 600} gives {0, 0, 400, 300}; the left turn with the offset
    // (100, 600) takes the corner (400, 300) to (400, 200), the cell's upper right one. Half in a
    // turned cell ends in the right turn.
    page.TurnedCell = RECT{0, 0, HeightOf(cell), WidthOf(cell)};
    return page.Kind == RotationKind::Left ? SetRotation(page, RotationKind::Left, cell.left, cell.bottom)
                                           : SetRotation(page, RotationKind::Right, cell.right, cell.top);
}

// A tenth of a degree short of a half turn would take the corners of a page that fills its cell out of it. So the
// page turns about the middle of its cell, made as much smaller as keeps its corners in, and the cell still clips.
bool CPagePlacer::TurnHalf(Placement& page) {
    RECT& cell = page.Cell;
    // The clip is taken before the cell shrinks. ApplyScaling also reads it as the size that the
    // cell had.
    page.OwnClip = cell;
    const double cosine = -kAlmostHalf.eM11;
    const double sine = kAlmostHalf.eM12;
    const double width = WidthOf(cell);
    const double height = HeightOf(cell);
    // The turned page takes width * cosine + height * sine across, and likewise down. For 4000 by
    // 6000 that is about 4010.5 by 6007, so the width decides with a share of about 0.9974. The
    // margins of 5.2 and 7.8 are rounded up to 6 and 8, because rounding down would let corners
    // out.
    const double share = std::min(width / (width * cosine + height * sine), height / (height * cosine + width * sine));
    const LONG across = Truncate(std::ceil(width * (1 - share) / 2));
    const LONG down = Truncate(std::ceil(height * (1 - share) / 2));
    cell = {cell.left + across, cell.top + down, cell.right - across, cell.bottom - down};
    // These offsets make the middle of the cell the fixed point. The rotation takes middleX to
    // -middleX * cosine - middleY * sine, and adding middleX * (1 + cosine) + middleY * sine gives
    // middleX again; the same holds for middleY.
    const double middleX = (page.OwnClip->left + page.OwnClip->right) / 2.0;
    const double middleY = (page.OwnClip->top + page.OwnClip->bottom) / 2.0;
    return SetRotation(page, RotationKind::Half, static_cast<float>(middleX * (1 + cosine) + middleY * sine),
                       static_cast<float>(middleY * (1 + cosine) - middleX * sine));
}

bool CPagePlacer::SetRotation(Placement& page, RotationKind kind, float x, float y) {
    page.Rotation = kind == RotationKind::Left   ? kQuarterLeft
                    : kind == RotationKind::Half ? kAlmostHalf
                                                 : kQuarterRight;
    // The offset is multiplied on after the rotation, so x and y are device pixels that the turn
    // does not affect. The rotation stays in the page because ApplyScaling applies it anew for a
    // half turn.
    page.Transform.eDx = x;
    page.Transform.eDy = y;
    return SetWorldTransform(dc_, &page.Rotation) && ModifyWorldTransform(dc_, &page.Transform, MWT_RIGHTMULTIPLY);
}

bool CPagePlacer::ApplyScaling(Placement& page, const RECT& laidOut) {
    const LONG percent = settings_.ScalePercent;
    const SheetMetrics& sheet = page.Sheet;
    XFORM& transform = page.Transform;
    transform.eM11 = transform.eM22 = static_cast<float>(percent) / kFullScale;
    if (page.Kind == RotationKind::Half) {
        // The page keeps to the far corner of the cell that it had before it was made smaller for its turn.
        const RECT& cell = page.OwnClip.value_or(page.Cell);
        const LONG rest = kFullScale - percent;
        // At half size, a cell from 0 to 4000 gives a corner that runs from 2000 to 4000.
        const RECT corner = {Scale(cell.right, rest, kFullScale) + Scale(cell.left, percent, kFullScale),
                             Scale(cell.bottom, rest, kFullScale) + Scale(cell.top, percent, kFullScale), cell.right,
                             cell.bottom};
        page.ScaledClip = sheet.IsDeviceGeometry ? cell : corner;
        const double scale = transform.eM11;
        const double middleX = (cell.left + cell.right) / 2.0;
        const double middleY = (cell.top + cell.bottom) / 2.0;
        // Setting the rotation again drops the offset of TurnHalf, so this one has to do both
        // jobs: the second term cancels where the scaled turn takes the middle of the cell, and
        // the first puts the middle half a scaled width short of the right edge. The vertical
        // offset works the same way.
        transform.eDx = static_cast<float>(cell.right - scale * WidthOf(cell) / 2 +
                                           scale * (-kAlmostHalf.eM11 * middleX - kAlmostHalf.eM21 * middleY));
        transform.eDy = static_cast<float>(cell.bottom - scale * HeightOf(cell) / 2 +
                                           scale * (-kAlmostHalf.eM12 * middleX - kAlmostHalf.eM22 * middleY));
        return SetWorldTransform(dc_, &page.Rotation) && ModifyWorldTransform(dc_, &transform, MWT_RIGHTMULTIPLY);
    }
    page.ScaledClip = laidOut;
    if (sheet.IsDeviceGeometry) {
        // Above full scale the share turns negative. With 40 pixels between the device's offset
        // and its extension, half scale moves the page by 20, and one and a half times full scale
        // by -20.
        const float share = static_cast<float>(percent <= kFullScale ? percent : kFullScale - percent) / kFullScale;
        transform.eDx = share * (sheet.DeviceOffset.cx - sheet.Extension.cx);
        transform.eDy = share * (sheet.DeviceOffset.cy - sheet.Extension.cy);
    } else {
        page.ScaledClip.right -= kScaledClipInset;
        page.ScaledClip.bottom -= kScaledClipInset;
    }
    return SetWorldTransform(dc_, &transform);
}

// The paper itself has been scaled. Where the device could not take its width, the page overhangs.
void CPagePlacer::ClipToCell(Placement& page) {
    // Taken before the right edge moves, so that what overhangs is cut off at the cell. Play uses
    // this clip when there is one page on the sheet.
    page.ScaledClip = page.Cell;
    if (job_.PaperWidthClamped) {
        const LONG resolution = IsScaledForPreview() ? settings_.PreviewResolution : GetDeviceCaps(dc_, LOGPIXELSX);
        page.Cell.right = resolution * (job_.UnclampedPaperWidth / kTenthsOfMillimetrePerInch);
    }
}

void CPagePlacer::ApplyDeviceCorrections(Placement& page) {
    // With several pages on a side, ComputeNupCell has already applied the duplexer's corrections,
    // and a second shift here would add to them.
    if (settings_.LayoutByDevmode || page.PagesPerSide != 1)
        return;
    const RECT laidOut = page.Cell;
    const short orientation = page.Devmode.dmOrientation;
    // The two branches do not compete: IsInUse is false whenever IsManualDuplexWithLeastMargins
    // holds. A postcard from the duplexer gets no shift at all.
    if (page.Duplexer.IsInUse && !IsPostcard(job_.Cells, page.Devmode.dmPrintQuality)) {
        if (!job_.MixedOrientation && settings_.GeometryMode != kGeometryOfGdi)
            CorrectDuplexerPage(job_.PageGeometry, page.Duplexer.HasLargeTopMargin, orientation, page.Cell);
    } else if (IsManualDuplexWithLeastMargins(settings_)) {
        CorrectManualDuplexPage(job_.PageGeometry, orientation, page.Cell);
    }
    KeepInPrintableArea(page, laidOut);
}

// Where a correction pushes a page that was whole off the printable area, or out of its shape, the page shrinks
// into what is left of the corrected cell instead, in the shape it had. Half the tolerance of a shape is left to
// the turn of a side printed upside down, which shrinks the page again to the pixel.
void CPagePlacer::KeepInPrintableArea(Placement& page, const RECT& laidOut) const {
    RECT printable = page.Sheet.PrintableArea;
    // The cell was scaled in Place, so the area that it is compared with has to be scaled alike.
    if (IsScaledForPreview())
        printable = job_.ScaleRectRounded(printable);
    const SIZE shape = {WidthOf(laidOut), HeightOf(laidOut)};
    const RECT& cell = page.Cell;
    // A page that did not fit before the correction is left alone, as is one that is still inside
    // and nearly in shape.
    if (!LiesWithin(laidOut, printable) ||
        (LiesWithin(cell, printable) && DistortionOf(cell, shape) <= kMostDistortion / 2))
        return;
    const RECT room = {std::max(cell.left, printable.left), std::max(cell.top, printable.top),
                       std::min(cell.right, printable.right), std::min(cell.bottom, printable.bottom)};
    // Without a result the corrected cell stands as it is.
    if (const auto kept = ShrinkInto(room, shape, cell))
        page.Cell = *kept;
}

// Enlarges a borderless page evenly until it covers the overspray too.
void CPagePlacer::FitToImageArea(Placement& page) {
    constexpr LONG kThousand = 1000;
    job_.DriverEscape(ESC_GET_PAGE_GEOMETRY);
    if (job_.PageGeometry.ImageRectangle.right == 0 || !settings_.PageMarks)
        return;
    // The margins are in inches, and each axis has its own resolution.
    const SIZE area = {GetDeviceCaps(dc_, HORZRES), GetDeviceCaps(dc_, VERTRES)};
    const SIZE paper = {
        Truncate(area.cx - (settings_.ImageMarginRight + settings_.ImageMarginLeft) * GetDeviceCaps(dc_, LOGPIXELSX)),
        Truncate(area.cy - (settings_.ImageMarginBottom + settings_.ImageMarginTop) * GetDeviceCaps(dc_, LOGPIXELSY))};
    // Margins that use up the whole area leave the page as it was, and the divisions below never
    // see a zero.
    if (paper.cx <= 0 || paper.cy <= 0)
        return;
    // The larger ratio is used for both axes, so neither falls short and the proportions hold. For
    // an area of 5100 by 6720 and a paper of 5000 by 6400 the ratios are 1020 and 1050, and the
    // cell becomes 5250 by 6720.
    const LONG thousandths = std::max(Scale(area.cx, kThousand, paper.cx), Scale(area.cy, kThousand, paper.cy));
    page.Cell = {0, 0, Scale(paper.cx, thousandths, kThousand), Scale(paper.cy, thousandths, kThousand)};
    // GDI accepts a world transform only in the advanced graphics mode, so the mode is set first.
    // The identity then discards a turn or scaling set by the earlier steps.
    SetGraphicsMode(dc_, GM_ADVANCED);
    SetWorldTransform(dc_, &kIdentity);
}

void CPagePlacer::CenterOnImageArea(Placement& page) {
    job_.DriverEscape(ESC_GET_PAGE_GEOMETRY);
    const RECT& image = job_.PageGeometry.ImageRectangle;
    if (image.right == 0 || !settings_.CenterOnImageArea)
        return;
    const LONG percent = job_.IsScaling() ? settings_.ScalePercent : kFullScale;
    const auto scaled = [&](LONG length) { return Scale(length, percent, kFullScale); };
    RECT& clip = page.ScaledClip;
    SIZE frame = {job_.Cells.PhysicalWidth, job_.Cells.PhysicalHeight};
    if (job_.IsScaling()) {
        // Half of what scaling leaves free goes to either side: at half scale on a sheet 5000
        // pixels wide, the clip moves right by 1250.
        Move(clip, Scale(frame.cx, kFullScale - percent, 2 * kFullScale),
             Scale(frame.cy, kFullScale - percent, 2 * kFullScale));
        frame = {WidthOf(clip), HeightOf(clip)};
    }
    // The size is scaled in the cell itself, because the transform set at the end only moves the
    // page and replaces the one from ApplyScaling.
    page.Cell = {0, 0, scaled(WidthOf(page.Cell)), scaled(HeightOf(page.Cell))};
    Move(page.Cell, clip.left + scaled(GetDeviceCaps(dc_, PHYSICALOFFSETX)),
         clip.top + scaled(GetDeviceCaps(dc_, PHYSICALOFFSETY)));

    XFORM centring = kIdentity;
    // For a frame of 5000 and an image from 100 to 4700, this is (5000 - 4600) / 2 - 100 = 100,
    // which leaves 200 on both sides.
    centring.eDx = static_cast<float>((frame.cx - WidthOf(image)) / 2 - image.left);
    centring.eDy = static_cast<float>((frame.cy - HeightOf(image)) / 2 - image.top);
    SetGraphicsMode(dc_, GM_ADVANCED);
    SetWorldTransform(dc_, &centring);
}

void CPagePlacer::ReportCell(const Placement& page) {
    if ((!settings_.Watermark && !job_.IsLayoutKind3() && job_.PagesPerSheet == 1) || job_.GetDocumentPageCount() == 0)
        return;
    // A booklet of layout kind 3 reuses the first entry for whichever cell is placed; otherwise
    // the entry follows the cell.
    const DWORD entry = job_.IsLayoutKind3() && settings_.Booklet ? 0 : page.CellNumber - 1;
    job_.Cells.Cells[entry] = {static_cast<LONG>(page.Page), page.Cell, page.Devmode.dmOrientation, 0};
    job_.Cells.PageCount = job_.PageCount;
    job_.DriverEscape(ESC_SEND_CELL_TABLE);

    if (job_.IsLayoutKind3() && settings_.Watermark)
        StampPage(job_, page.Devmode, page.Page);
    if (settings_.LayoutKind != kLayoutKind1)
        return;
    if (page.Page == 2)
        job_.DriverEscape(ESC_GET_PAGE_GEOMETRY);
    if (settings_.Watermark && (StampTextNeedsUnicode(settings_) || job_.PageGeometry.FontProbe))
        OutputFontProbe(dc_, page.PagesPerSide, settings_.LayoutByDevmode || job_.Cells.Rotated);
}

void CPagePlacer::ReportLastSheet(const Placement& page) {
    if (!settings_.LastSheetReportOn || !settings_.LastSheetReportSupported)
        return;
    if (page.CellNumber == 1)
        job_.SheetFinishedCopy = false;
    // Cleared first, so that the early return below leaves the sheet marked as not the last.
    job_.Cells.LastSheet = FALSE;
    // With 4 pages on a sheet, page 6 has 4 pages on the sheets before it. The next sheet to print
    // is recognised by page 9, or in reverse order by page 4; 0 means that the first sheet,
    // printed last in reverse, has been reached.
    const DWORD pagesBefore = (page.Page - 1) / job_.PagesPerSheet * job_.PagesPerSheet;
    const DWORD pageOfNextSheet = job_.ReverseOrder ? pagesBefore : pagesBefore + job_.PagesPerSheet + 1;
    if (pageOfNextSheet != 0 && !job_.LacksPage(pageOfNextSheet))
        return;
    const bool countsCopies = job_.Collate && !settings_.DeviceCollates;
    // Several cells of one last sheet come through here, but only the first adds a finished copy;
    // the flag is cleared again at cell 1. With 3 collated copies, the mark is set when the count
    // reaches 3.
    if (countsCopies && !std::exchange(job_.SheetFinishedCopy, true))
        ++job_.FinishedCopies;
    job_.Cells.LastSheet = !countsCopies || job_.FinishedCopies == job_.Copies;
}

// The DC has been given the other orientation than the page was drawn for.
bool CPagePlacer::FlipPage(Placement& page) {
    RECT& cell = page.Cell;
    // Saved before the swaps below, since the clip has to stay in the sheet's own orientation.
    page.OwnClip =
        settings_.PaperSizeOverride ? RECT{0, 0, page.Sheet.Printable.cx + 1, page.Sheet.Printable.cy + 1} : cell;
    const bool isKind5 = settings_.LayoutKind == kLayoutKind5;
    if (!job_.IsLayoutKind4() || !page.IsPortrait())
        std::swap(cell.left, cell.top);
    if ((page.IsLandscape() && (job_.IsLayoutKind4() || isKind5)) || (page.IsPortrait() && isKind5))
        std::swap(cell.right, cell.bottom);
    // The left turn gives x' = y and y' = cell.right - x, with cell.right read after the swaps:
    // the cell's right edge lands on the top of the sheet. The call also replaces a rotation set
    // by Turn.
    return SetRotation(page, RotationKind::Left, 0, cell.right);
}

bool CPagePlacer::HasMillimetreMargins() const {
    return settings_.MillimetreMarginsOn && job_.IsLayoutKind4() && settings_.LayoutByDevmode;
}

void CPagePlacer::InsetByMargins(RECT& area) const {
    const auto pixels = [&](int resolutionIndex, double millimetres) {
        // At 600 dots per inch, 12.7 millimetres come to 300 pixels.
        return Truncate(GetDeviceCaps(dc_, resolutionIndex) * millimetres / kMillimetresPerInch);
    };
    area.left += pixels(LOGPIXELSX, settings_.MillimetreMarginLeft);
    area.top += pixels(LOGPIXELSY, settings_.MillimetreMarginTop);
    area.right -= pixels(LOGPIXELSX, settings_.MillimetreMarginRight);
    area.bottom -= pixels(LOGPIXELSY, settings_.MillimetreMarginBottom);
}

bool CPagePlacer::Play(Placement& page) {
    // A turned page leaves here, before the scaled clip, the poster and the millimetre margins are
    // considered.
    if (page.TurnedCell)
        return GdiPlayPageEMF(job_.SpoolHandle, page.SpooledPage, &*page.TurnedCell, &page.Border, page.Clip());
    if (job_.IsScaling() && job_.PagesPerSheet == 1)
        page.OwnClip = page.ScaledClip;
    else if (settings_.PosterPrinting)
        return DrawFramesAndPlay(page);
    if (HasMillimetreMargins()) {
        // The inset works on the clip in place, so a page without one first gets its cell. The
        // cell keeps its size: the margins cut the page and do not shrink it.
        if (!page.Clip())
            page.OwnClip = page.Cell;
        InsetByMargins(*page.Clip());
    }
    return GdiPlayPageEMF(job_.SpoolHandle, page.SpooledPage, &page.Cell, &page.Border, page.Clip());
}

bool CPagePlacer::DrawFramesAndPlay(Placement& page) {
    // The last sheet of the job is the last tile, not the first.
    const bool endsJob = job_.Cells.LastSheet == 1;
    // Does nothing unless the sheet was marked as the job's last, so that the tiles of earlier
    // sheets cause no extra escapes.
    const auto reportLastSheet = [&](BOOL isLast) {
        if (endsJob) {
            job_.Cells.LastSheet = isLast;
            job_.DriverEscape(ESC_SEND_CELL_TABLE);
        }
    };
    reportLastSheet(FALSE);
    const std::vector<LONG> tiles = job_.GetPosterTiles();
    // With no tile to print, the mark is put back as it was and the page counts as done.
    if (tiles.empty()) {
        reportLastSheet(TRUE);
        return true;
    }

    const auto deviceOffset = page.Sheet.IsDeviceGeometry ? std::optional(page.Sheet.DeviceOffset) : std::nullopt;
    const PosterGeometry poster(page.Cell, DeviceCaps::Of(dc_), deviceOffset, page.Devmode.dmOrientation,
                                job_.GetPosterGridSize());
    page.Cell = poster.Cell;
    page.Border = poster.Border;
    // The pen is created for the first poster page and then kept for later ones.
    if (!framePen_)
        framePen_.reset(CreatePen(PS_DASH, 0, RGB(0, 0, 1)));
    penSelection_.emplace(dc_, framePen_.get());
    brushSelection_.emplace(dc_, GetStockObject(NULL_BRUSH));

    bool isFirstSide = true;
    for (const LONG tile : tiles) {
        for (DWORD repetition = 0; repetition < RepetitionsOf(settings_); ++repetition) {
            // The first side uses the page that is already open, and the last one stays open for
            // the caller. Four tiles printed twice make 8 sides with 7 breaks between them.
            if (!std::exchange(isFirstSide, false) && !(job_.EndPage() && job_.StartPage()))
                return false;
            // Sent before the tile is played, and again for each repetition of the last tile.
            if (tile == tiles.back())
                reportLastSheet(TRUE);
            if (!PlayTile(page, poster.TransformOfTile(tile)))
                return false;
        }
    }
    return true;
}

bool CPagePlacer::PlayTile(Placement& page, const XFORM& transform) {
    RECT clip = page.Cell;
    if (HasMillimetreMargins())
        InsetByMargins(clip);
    // The tiles share one cell and one border, and only the transform selects the part that falls
    // on the sheet. If playing fails the reset here is skipped, and PlacePage makes up for it.
    return SetWorldTransform(dc_, &transform) &&
           GdiPlayPageEMF(job_.SpoolHandle, page.SpooledPage, &page.Cell, &page.Border, &clip) &&
           ModifyWorldTransform(dc_, nullptr, MWT_IDENTITY);
}
