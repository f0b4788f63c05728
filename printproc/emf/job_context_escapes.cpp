// What the job context asks of the render side and tells it.

#include "printproc/devmode.h"
#include "printproc/emf/job_context.h"
#include "printproc/emf/page_marks.h"

namespace {

template <typename Block>
bool GetBlock(HDC dc, int code, Block& block) {
    return ExtEscape(dc, code, 0, nullptr, sizeof block, reinterpret_cast<char*>(&block)) > 0;
}

template <typename Block>
bool SendBlock(HDC dc, int code, const Block& block) {
    return ExtEscape(dc, code, sizeof block, reinterpret_cast<const char*>(&block), 0, nullptr) > 0;
}

void SetDefaultWatermark(WatermarkDefinition& watermark) {
    constexpr LONG kRenderValues[] = {52, 150, 0, 1};
    CopyText(watermark.Name, L" [none]");
    CopyText(watermark.Text, L" [none]");
    CopyText(watermark.Font, L"Courier");
    std::ranges::copy(kRenderValues, watermark.RenderValues);
    watermark.Style = 0;
    watermark.Color = RGB(192, 192, 192);
    watermark.SecondRenderValue = 0;
}

using Block = JobSettingsBlock;

// Fields in none of these lists keep their values when an escape fails.
constexpr BOOL Block::*kOffByDefault[] = {&Block::PageBorders,
                                          &Block::Rotate180,
                                          &Block::PaperSizeOverride,
                                          &Block::PaperSizeForced,
                                          &Block::Watermark,
                                          &Block::WatermarkFirstPageOnly,
                                          &Block::SpecialPages,
                                          &Block::BackCoverEnabled,
                                          &Block::DeviceGeometry,
                                          &Block::CountPagesForGeometry,
                                          &Block::MinimizeMargins,
                                          &Block::ManualDuplex,
                                          &Block::ForceReinsertSource,
                                          &Block::BackRotationSense,
                                          &Block::InputBinFaceUp,
                                          &Block::OutputBinFaceUp,
                                          &Block::DropManualDuplexForOneSide,
                                          &Block::ReinsertSourceReserved,
                                          &Block::InvertDuplexOrder,
                                          &Block::DeviceCollates,
                                          &Block::SpeedMechActive,
                                          &Block::OneSideSimplex,
                                          &Block::NoTrailingBlankBack,
                                          &Block::RotationAllowed,
                                          &Block::JobSummaryWanted,
                                          &Block::PreviewOn,
                                          &Block::PosterPrinting,
                                          &Block::FrontCoverEnabled,
                                          &Block::LastPageEnabled,
                                          &Block::LastSheetReportOn,
                                          &Block::LastSheetReportSupported,
                                          &Block::FlipOrientation};
constexpr LONG Block::*kSources[] = {&Block::FirstPageSource,  &Block::OtherPagesSource, &Block::LastPageSource,
                                     &Block::FrontCoverSource, &Block::BackCoverSource,  &Block::ReinsertSource,
                                     &Block::AlternateSource};
constexpr LONG Block::*kMedia[] = {&Block::FirstPageMedia, &Block::OtherPagesMedia, &Block::LastPageMedia,
                                   &Block::FrontCoverMedia, &Block::BackCoverMedia};

void TakePreviewOptions(const PreviewOptionsBlock& options, JobSettingsBlock& settings) {
    settings.RepeatCount = options.RepeatCount;
    settings.RepeatMode = options.RepeatMode;
    settings.Mirror = options.Mirror;
    settings.PreviewOn = options.PreviewOn;
    settings.SpeedMechActive = options.SpeedMechActive;
    settings.JobSummaryWanted = options.JobSummaryWanted;
    settings.RotationAllowed = options.RotationAllowed;
    settings.OneSideSimplex = options.OneSideSimplex;
    settings.NoTrailingBlankBack = options.NoTrailingBlankBack;
    settings.PageMarks = options.PageMarks;
    settings.RenderFlag101 = options.RenderFlag101;
    settings.CenterOnImageArea = options.CenterOnImageArea;
    settings.ImageMarginLeft = options.ImageMarginLeft;
    settings.ImageMarginTop = options.ImageMarginTop;
    settings.RenderValue1910 = options.RenderValue1910;
    settings.MillimetreMarginsOn = options.MillimetreMarginsOn;
    settings.AlternatePageMarks = options.AlternatePageMarks;
}

}  // namespace

int CJobContext::DriverEscape(int code) {
    switch (code) {
    case ESC_GET_JOB_SETTINGS: return QueryJobSettings();
    case ESC_GET_PAGE_GEOMETRY: return QueryPageGeometry();
    case ESC_SEND_JOB_SUMMARY: return SendJobSummary();
    case ESC_SEND_CELL_TABLE: return SendCellTable();
    case ESC_GET_PREVIEW_OPTIONS: return QueryPreviewOptions();
    case ESC_BEGIN_WATERMARK:
    case ESC_WATERMARK_FAILED: ExtEscape(PrinterDc, code, 0, nullptr, 0, nullptr); return 0;
    default: return 0;
    }
}

bool CJobContext::QueryJobSettings() {
    if (!GetBlock(PrinterDc, ESC_GET_JOB_SETTINGS, JobSettings))
        SetEscapeDefaults();
    repeatModeAtQuery_ = JobSettings.RepeatMode;
    return true;
}

bool CJobContext::QueryPreviewOptions() {
    PreviewOptions = {};
    const bool isAnswered = GetBlock(PrinterDc, ESC_GET_PREVIEW_OPTIONS, PreviewOptions);
    PreviewOptions.ColorTool = FALSE;
    TakePreviewOptions(PreviewOptions, JobSettings);
    repeatModeAtQuery_ = JobSettings.RepeatMode;
    if (!isAnswered)
        SetEscapeDefaults();
    return true;
}

bool CJobContext::QueryPageGeometry() {
    return GetBlock(PrinterDc, ESC_GET_PAGE_GEOMETRY, PageGeometry);
}

bool CJobContext::SendJobSummary() {
    if (GetDocumentPageCount() == 0)
        return false;
    const JobSettingsBlock& settings = JobSettings;
    const DWORD covers = settings.SpecialPages ? !!settings.FrontCoverEnabled + !!settings.BackCoverEnabled : 0;
    Summary.RepeatMode = settings.RepeatMode;
    Summary.PreviewOn = settings.PreviewOn;
    Summary.PreviewResolution = settings.PreviewResolution;
    Summary.SpeedMechActive = settings.SpeedMechActive;
    Summary.Copies = Copies;
    Summary.JobSummaryWanted = settings.JobSummaryWanted;
    Summary.ManualDuplex = settings.ManualDuplex;
    Summary.FirstPageOrientation = FirstPageOrientation;
    Summary.SheetCount = (DivideRoundingUp(PageCount, 2 * PagesPerSheet) + covers) * Copies;
    Summary.SecondPassFlag = SecondPassFlag;
    Summary.LargeCustomPaper = LargeCustomPaper;
    Summary.PageCount = PageCount;
    Summary.JobId = Handle.JobId;
    return SendBlock(PrinterDc, ESC_SEND_JOB_SUMMARY, Summary);
}

bool CJobContext::SendCellTable() {
    return SendBlock(PrinterDc, ESC_SEND_CELL_TABLE, Cells);
}

void CJobContext::SetEscapeDefaults() {
    JobSettingsBlock& settings = JobSettings;
    for (const auto flag : kOffByDefault)
        settings.*flag = FALSE;
    for (const auto source : kSources)
        settings.*source = JobDevmode.dmDefaultSource;
    for (const auto medium : kMedia)
        settings.*medium = MediaTypeOf(JobDevmode);
    settings.NupOrder = settings.PaperWidthLimit = settings.PaperLengthLimit = settings.PosterGrid = 0;
    settings.LayoutKind = kLayoutKind1;
    const DWORD ordersLeftToUs = JobAttributes.dwJobPageOrderFlags ^ JobAttributes.dwDrvPageOrderFlags;
    settings.Booklet = ordersLeftToUs & BOOKLET_PRINT ? kBoundLeft : 0;
    settings.PaperSize = JobDevmode.dmPaperSize;
    settings.ScalePercent = kFullScale;
    settings.GeometryMode = kGeometryOfDevice;
    settings.EvenSidesFirst = TRUE;
    std::ranges::fill(settings.PosterTiles, TRUE);
    SetDefaultWatermark(settings.WatermarkDetails);
}

bool CJobContext::MarkMixedOrientation(DEVMODEW* devmode) {
    PageMarks marks(Handle.PrinterName.Get(), devmode ? devmode : PageDevmode(1));
    return marks.Write(Keys::MixedOrientation, true) && marks.Save();
}
