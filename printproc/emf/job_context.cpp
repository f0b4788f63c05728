// What the job context knows of the spool file and the device.

#include "printproc/emf/job_context.h"

#include "common/guarded.h"
#include "printproc/devmode.h"
#include "printproc/failure_cause.h"

namespace {

// Stands in for the job's print quality when no display DC can be made.
constexpr short kQualityWithoutDisplay = 600;
constexpr LONG kLeastScale = 25;
constexpr LONG kGreatestScale = 400;
constexpr LONGLONG kMicrometresPerInch = 25400;

template <typename Change>
RECT ForEachEdge(const RECT& area, Change change) {
    return {change(area.left), change(area.top), change(area.right), change(area.bottom)};
}

// The length of the paper that a page needs along one axis. A borderless page runs over both edges by its
// overspray, which needs no paper: a device that puts it into the offsets has it taken off twice, and one that
// adds it to the page's size without an offset has `overspray` taken off.
LONGLONG PaperMicrometres(LONG pixels, LONG resolution, LONG offset, short scalePercent, bool isBorderless,
                          float oversprayInches) {
    // A scale of zero or less, as in a DEVMODE that sets none, counts as full size.
    LONG percent = scalePercent > 0 ? scalePercent : kFullScale;
    if (isBorderless && offset == 0 && oversprayInches > 0)
        pixels = std::max(0L, pixels - Truncate(oversprayInches * resolution));
    // This replaces the DEVMODE's scale. With 5000 pixels and an offset of 50, 4900 of 5000 gives
    // 98 percent; at 600 dots per inch the effective resolution becomes 612, and the paper needed
    // shrinks from 211666 to 207516 micrometres.
    if (isBorderless && offset != 0 && pixels > 0)
        percent = Scale(pixels - 2 * offset, kFullScale, pixels);
    const LONG effectiveResolution = percent > 0 ? Scale(resolution, kFullScale, percent) : resolution;
    // The constant is 64 bits wide, so the product does not overflow; in 32 bits it would from
    // about 84,500 pixels on.
    return effectiveResolution > 0 ? pixels * kMicrometresPerInch / effectiveResolution : 0;
}

}  // namespace

// Pages count from 1; page 0, a failed lookup and a DEVMODE that is too short all give null. The
// result points at the spool file's DEVMODE, not a copy, so callers must not free it, and what
// they write stays there for later lookups.
DEVMODEW* GetPageDevmode(HANDLE spool, DWORD page) {
    DEVMODEW* devmode = nullptr;
    return page != 0 && GdiGetDevmodeForPage(spool, page, &devmode, nullptr) && IsValidDevmode(devmode) ? devmode
                                                                                                        : nullptr;
}

CJobContext::CJobContext(PrintProcessorHandle& handle, DEVMODEW& jobDevmode)
    : Handle(handle), JobDevmode(jobDevmode), PageSettings(handle.PrinterName.Get()) {
    const UniqueDC display(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
    // The display DC is only tested for existence. The quality is remembered here, before
    // ReadJobAttributes may replace the one in the DEVMODE, and that call does not update it.
    jobPrintQuality_ = display ? JobDevmode.dmPrintQuality : kQualityWithoutDisplay;
    // Must come before the duplex test below, which takes any value but DMDUP_SIMPLEX as duplex: a
    // zero with DM_DUPLEX set would otherwise turn duplex on.
    if (JobDevmode.dmDuplex == 0)
        JobDevmode.dmDuplex = DMDUP_SIMPLEX;
    Duplex = AsksForDuplex(JobDevmode);
    Collate = AsksForCollation(JobDevmode);
}

bool CJobContext::ReadJobAttributes() {
    if (!Guarded(FALSE, [&] { return GetJobAttributes(Handle.PrinterName.Get(), &JobDevmode, &JobAttributes); }))
        return false;
    // The attributes override the DEVMODE only when colour optimization is on and a resolution
    // really differs. The flag records that the job's DEVMODE no longer matches what was
    // submitted.
    if (JobAttributes.dwColorOptimization && (JobAttributes.dmPrintQuality != JobDevmode.dmPrintQuality ||
                                              JobAttributes.dmYResolution != JobDevmode.dmYResolution)) {
        JobDevmode.dmPrintQuality = JobAttributes.dmPrintQuality;
        JobDevmode.dmYResolution = JobAttributes.dmYResolution;
        attributesChangedDevmode_ = true;
    }
    return true;
}

// Counting waits until the whole job is spooled, so it is asked for only when a setting depends on
// the total. A new feature that uses PageCount has to be added here, or it will see 0.
bool CJobContext::NeedsPageCount() const {
    const JobSettingsBlock& settings = JobSettings;
    return settings.SpecialPages || settings.Booklet || settings.Watermark || settings.ManualDuplex ||
           settings.PaperSizeOverride || settings.SpeedMechActive || settings.JobSummaryWanted || settings.PreviewOn ||
           GeometryNeedsPageCount(settings) || HasNupOrder() || ReverseOrder || Copies > 1 ||
           (IsLayoutKind3() && settings.PageBorders && PagesPerSheet != 1);
}

DWORD CJobContext::GetDocumentPageCount() {
    // Zero means not yet counted, so the spool file is asked once and the number is kept. When no
    // setting needs the count, 0 is returned, which does not mean that the document is empty.
    if (PageCount == 0 && NeedsPageCount())
        PageCount = GdiGetPageCount(SpoolHandle);
    return PageCount;
}

bool CJobContext::ResetDC(DEVMODEW& devmode) {
    // The loaded values are recorded before the reset and stay recorded even if it fails.
    LoadedOrientation = devmode.dmOrientation;
    LoadedPaperSize = devmode.dmPaperSize;
    LoadedSource = devmode.dmDefaultSource;
    LoadedMediaType = MediaTypeOf(devmode);
    const bool isReset = Note(GdiResetDCEMF(SpoolHandle, &devmode));
    // The advanced mode is set again after each reset, also after a failed one, because the result
    // of the reset is tested last.
    return SetGraphicsMode(PrinterDc, GM_ADVANCED) && isReset;
}

// Resolution, copies and collation come from the job, whatever a page's own DEVMODE says. The
// collate field is skipped in a DEVMODE too short to hold it.
void CJobContext::GiveJobValues(DEVMODEW& devmode) const {
    devmode.dmPrintQuality = JobDevmode.dmPrintQuality;
    devmode.dmYResolution = JobDevmode.dmYResolution;
    devmode.dmCopies = JobDevmode.dmCopies;
    SetCollate(devmode, CollateOf(JobDevmode));
}

void CJobContext::ResetDCWithJobValues(DEVMODEW& devmode) {
    GiveJobValues(devmode);
    ResetDC(devmode);
}

// A count of 0 succeeds without output; the first page that fails to start or end stops the loop.
bool CJobContext::EmitBlankPages(DWORD count) const {
    for (; count > 0; --count) {
        if (!StartPage() || !EndPage())
            return false;
    }
    return true;
}

bool CJobContext::MeasurePages() {
    if (GetDocumentPageCount() == 0)
        return RefuseJob();
    // By now the pages' DEVMODEs hold the target paper instead of their own.
    if (!EditsAllowed() && !PageSizeRecords.empty())
        return true;
    // Starts from empty records, one for each page, so page 1 is element 0.
    PageSizeRecords.assign(PageCount, {});
    // A page whose DEVMODE is, byte for byte, that of the page measured before it measures the same, and
    // leaves the DC as that one did: only a page that differs is measured, as few pages of a job do.
    const DEVMODEW* measured = nullptr;
    for (DWORD page = 1; page <= PageCount; ++page) {
        DEVMODEW* devmode = PageDevmode(page);
        if (!devmode)
            return false;
        PageSizeRecord& record = PageSizeRecords[page - 1];
        // Done before the comparison, so that pages which differ only in these job-wide values
        // still count as the same.
        GiveJobValues(*devmode);
        if (measured && IsSameDevmode(*measured, *devmode)) {
            // The record of the page just before. If pages 5, 6 and 7 match, 6 copies 5 and 7
            // copies 6. Page 1 never gets here, because nothing has been measured yet.
            record = PageSizeRecords[page - 2];
            continue;
        }
        measured = devmode;
        record.PaperSize = devmode->dmPaperSize;
        record.Own = MeasurePage(*devmode);
        const short orientation = devmode->dmOrientation;
        // Both orientations are measured, so the page can later be turned without another reset.
        // The DEVMODE gets its orientation back, as it is the spool file's own and is compared
        // with the next page's, but the DC stays loaded with the turned one.
        ToggleOrientation(*devmode);
        record.OtherOrientation = MeasurePage(*devmode);
        devmode->dmOrientation = orientation;
    }
    return true;
}

PageSizes CJobContext::MeasurePage(DEVMODEW& devmode) {
    // The reset comes first, since the device's capabilities are read from the DC and describe
    // whatever was loaded last.
    ResetDCWithJobValues(devmode);
    SheetMetrics sheet = SheetMetrics::FromGdi(DeviceCaps::Of(PrinterDc), 1);
    if (WantsDeviceGeometry(JobSettings))
        QueryPageGeometry();
    // Geometry from the device replaces the values that GDI reported, before the sizes are
    // returned.
    if (UsesDeviceGeometry(JobSettings, PageGeometry))
        sheet.UseDeviceGeometry(PageGeometry);
    return {sheet.Printable, sheet.Physical};
}

bool CJobContext::ExceedsPaperLimits(const DEVMODEW& devmode) const {
    SIZE limit = {JobSettings.PaperWidthLimit, JobSettings.PaperLengthLimit};
    // A zero in either direction switches the whole check off.
    if (limit.cx == 0 || limit.cy == 0)
        return false;
    // The limits are given for portrait, so they are swapped to match the DC of a landscape page.
    if (devmode.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(limit.cx, limit.cy);
    const DeviceCaps caps = DeviceCaps::Of(PrinterDc);
    const bool isBorderless = JobSettings.PageMarks == 1;
    // The overspray is given for the portrait page.
    float across = JobSettings.ImageMarginLeft + JobSettings.ImageMarginRight;
    float down = JobSettings.ImageMarginTop + JobSettings.ImageMarginBottom;
    if (devmode.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(across, down);
    return PaperMicrometres(caps.Physical.cx, caps.Resolution.cx, caps.Offset.x, devmode.dmScale, isBorderless,
                            across) > limit.cx ||
           PaperMicrometres(caps.Physical.cy, caps.Resolution.cy, caps.Offset.y, devmode.dmScale, isBorderless, down) >
               limit.cy;
}

short CJobContext::ChooseDuplexMode(short orientation, bool cellsTurned) const {
    if (!Duplex)
        return DMDUP_SIMPLEX;
    if (BookletActive)
        return DMDUP_HORIZONTAL;
    // Turning the sheet for its cells cancels a landscape orientation: landscape with a turned
    // sheet is upright again, as is portrait without one.
    const bool isTurned = TurnsSheetForCells(PagesPerSheet) && (!IsLayoutKindAnyBut3() || cellsTurned);
    const bool isUpright = (orientation == DMORIENT_PORTRAIT) != isTurned;
    // An upright sheet gets DMDUP_VERTICAL and any other DMDUP_HORIZONTAL; a nonzero
    // BackRotationSense swaps the two.
    return isUpright != (JobSettings.BackRotationSense != 0) ? DMDUP_VERTICAL : DMDUP_HORIZONTAL;
}

bool CJobContext::IsNupCellRotated() const {
    // Settles the cases that need no device query; the others depend on the sheet that the DC
    // holds now.
    if (!TurnsSheetForCells(PlayedPagesPerSheet) || JobSettings.LayoutByDevmode)
        return false;
    const SheetMetrics sheet = SheetMetrics::FromGdi(DeviceCaps::Of(PrinterDc), PlayedPagesPerSheet);
    return AreCellsTurned(sheet, CellGrid(sheet, PlayedPagesPerSheet));
}

void CJobContext::ClearCellTable() {
    // Without a watermark the table is left as it is, so its old entries remain.
    if (!JobSettings.Watermark)
        return;
    Cells.PrintableWidth = Cells.PrintableHeight = Cells.PhysicalWidth = Cells.PhysicalHeight = 0;
    Cells.PageCount = 0;
    Cells.FitScale = 0;
    Cells.Rotated = FALSE;
    std::ranges::fill(Cells.Cells, CellEntry{});
}

RECT CJobContext::ScaleRectTruncated(const RECT& area) const {
    // A print quality may also be one of the negative classes, such as "draft".
    const LONG resolution = jobPrintQuality_ > 0 ? jobPrintQuality_ : GetDeviceCaps(PrinterDc, LOGPIXELSX);
    // Scales only during the first playback. With a quality of 600 and a preview resolution of
    // 150, an edge at 4800 moves to 1200. An unusable resolution leaves the area unchanged and
    // avoids a division by zero.
    if (!FirstPlayback || resolution <= 0)
        return area;
    return ForEachEdge(area, [&](LONG edge) { return Scale(edge, JobSettings.PreviewResolution, resolution); });
}

RECT CJobContext::ScaleRectRounded(const RECT& area) const {
    return FirstPlayback ? ForEachEdge(ScaleRectTruncated(area), [](LONG edge) { return Truncate(edge + 0.5); }) : area;
}

bool CJobContext::IsValidPagesPerSheet() const {
    // An empty sheet will do, because only whether the grid has any columns matters here.
    return CellGrid({}, PlayedPagesPerSheet).cx != 0;
}

bool CJobContext::IsLayoutKindAnyBut3() const {
    return JobSettings.LayoutKind >= kLayoutKind1 && JobSettings.LayoutKind <= kLayoutKind5 && !IsLayoutKind3();
}

bool CJobContext::IsScaling() const {
    const LONG percent = JobSettings.ScalePercent;
    // From 25 to 400 percent, except full size. A value outside that range counts as no scaling
    // and is not pulled to the nearest limit.
    return percent >= kLeastScale && percent <= kGreatestScale && percent != kFullScale;
}

LONG CJobContext::GetPosterGridSize() const {
    constexpr LONG kLeastGrid = 2;
    const LONG code = JobSettings.PosterGrid;
    // Codes 1, 2 and 3 give grids of 3, 4 and 5 tiles a side; any other code gives 2.
    return code >= 1 && code <= 3 ? kLeastGrid + code : kLeastGrid;
}

std::vector<LONG> CJobContext::GetPosterTiles() const {
    std::vector<LONG> tiles;
    // Runs from the last tile to the first, so the result is in descending order: in a grid of 3 a
    // side the indexes go from 8 to 0, and with tiles 0 and 4 marked the list is 4, 0. It is empty
    // when no tile is marked.
    for (LONG tile = GetPosterGridSize() * GetPosterGridSize() - 1; tile >= 0; --tile) {
        if (JobSettings.PosterTiles[tile] == 1)
            tiles.push_back(tile);
    }
    return tiles;
}
