// The decisions at the start of a pass.

#include "common/guarded.h"
#include "printproc/devmode.h"
#include "printproc/emf/job_context.h"

namespace {

// In tenths of a millimetre: four by six inches.
constexpr SIZE kLargestSmallPaper = {1016, 1524};

// These programs put two-sided pages in reverse order themselves.
bool IsReversedByItsProgram(std::wstring_view document) {
    const size_t backslash = document.rfind(L'\\');
    if (backslash == std::wstring_view::npos)
        return EqualsNoCase(document, L"Corel Office Document") || EqualsNoCase(document, L"SlideShow1");
    const std::wstring_view file = document.substr(backslash + 1);
    const std::wstring_view extension = file.substr(std::min(file.rfind(L'.'), file.size()));
    return EqualsNoCase(extension, L".wpd") || EqualsNoCase(extension, L".shw");
}

void TakeSource(const DEVMODEW& page, LONG& source, LONG& medium) {
    if (page.dmDefaultSource >= kFirstMediumSource)
        medium = page.dmDefaultSource - kFirstMediumSource;
    else
        source = page.dmDefaultSource;
}

}  // namespace

bool CJobContext::SetupJobPass(HANDLE spool, HDC dc) {
    SpoolHandle = spool;
    PrinterDc = dc;
    FinishedCopies = 0;
    DEVMODEW* firstPage = PageDevmode(1);
    if (!firstPage || !SettleCopies(*firstPage))
        return false;
    FirstPagePaperSize = firstPage->dmPaperSize;
    FirstPageOrientation = LastSheetOrientation = firstPage->dmOrientation;

    DriverEscape(ESC_GET_JOB_SETTINGS);
    if (IsLayoutKind4() && JobSettings.SingleDeviceCopy && !JobSettings.DeviceCollates && CollateOf(JobDevmode) == 0)
        JobAttributes.dwDrvNumberOfCopies = 1;
    if (!ApplyJobAttributes())
        return false;
    CaptureSpecialPageSources();
    PrepareManualDuplex();
    if (BookletActive && !JobSettings.PaperSizeOverride) {
        JobSettings.PaperSizeOverride = JobSettings.PaperSizeForced = TRUE;
        JobSettings.PaperSize = JobDevmode.dmPaperSize;
    }
    ApplyScaleAndCoverRules();
    if ((JobSettings.PaperSizeOverride && !MeasurePages()) || !SurveyPages())
        return false;
    SettleLastSheetReport();
    AnnounceJob();

    SheetDevmode = firstPage;
    SheetDevmode->dmPrintQuality = JobDevmode.dmPrintQuality;
    SheetDevmode->dmYResolution = JobDevmode.dmYResolution;
    if (JobSettings.DeviceCollates == 1 && !JobSettings.ManualDuplex && LacksPage(2)) {
        Collate = true;
        SetCollate(JobDevmode, DMCOLLATE_TRUE);
        SetCollate(*SheetDevmode, DMCOLLATE_TRUE);
        ResetDC(*SheetDevmode);
    }
    FinishSheetDevmode(*SheetDevmode);
    return true;
}

// The first page's DEVMODE has the last word on copies and collation.
bool CJobContext::SettleCopies(DEVMODEW& firstPage) {
    const short earlierCollate = JobDevmode.dmFields & DM_COLLATE ? CollateOf(JobDevmode) : 0;
    const short earlierCopies = JobDevmode.dmFields & DM_COPIES ? JobDevmode.dmCopies : 0;
    if ((firstPage.dmFields & DM_COLLATE) && HasCollateField(JobDevmode)) {
        JobDevmode.dmFields |= DM_COLLATE;
        JobDevmode.dmCollate = CollateOf(firstPage);
    }
    if (!requestedCopies_) {
        const DEVMODEW& source = firstPage.dmFields & DM_COPIES ? firstPage : JobDevmode;
        const LONGLONG copies = LONGLONG{source.dmFields & DM_COPIES ? source.dmCopies : 1} * Handle.Copies;
        if (copies < 0 || copies > MAXSHORT) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        requestedCopies_ = static_cast<short>(copies);
    }
    Copies = JobDevmode.dmCopies = *requestedCopies_;
    JobDevmode.dmFields |= DM_COPIES;
    if (AsksForCollation(JobDevmode) && !SettleCollation(firstPage, earlierCollate == DMCOLLATE_TRUE))
        return false;

    const bool changed = attributesChangedDevmode_ || JobDevmode.dmCopies != earlierCopies ||
                         ((JobDevmode.dmFields & DM_COLLATE) && CollateOf(JobDevmode) != earlierCollate);
    return !changed || ReadJobAttributes();
}

// Collation costs a playback for each copy, so it is dropped where it changes nothing.
bool CJobContext::SettleCollation(DEVMODEW& firstPage, bool wasCollated) {
    const DWORD driverPages = JobAttributes.dwDrvNumberOfPagesPerSide;
    bool collates = driverPages <= 1 && wasCollated;
    if (Copies > 1) {
        if (!Guarded([&] { GetDocumentPageCount(); }))
            return true;
        if (PageCount == 0)
            return false;
        collates = PageCount > driverPages;
    }
    if (!collates) {
        SetCollate(JobDevmode, DMCOLLATE_FALSE);
        SetCollate(firstPage, DMCOLLATE_FALSE);
    }
    return true;
}

bool CJobContext::ApplyJobAttributes() {
    PagesPerSheet = JobAttributes.dwJobNumberOfPagesPerSide;
    DriverPagesPerSheet = JobAttributes.dwDrvNumberOfPagesPerSide;
    DeviceCopies = std::max<DWORD>(JobAttributes.dwDrvNumberOfCopies, 1);
    Copies = JobAttributes.dwJobNumberOfCopies;
    if (Copies == 0)
        return false;

    TerminateFormName(JobDevmode);
    BannerForm = FormNameOf(JobDevmode).find(L"Banner") != std::wstring_view::npos;
    Collate = AsksForCollation(JobDevmode);
    Duplex = AsksForDuplex(JobDevmode);
    DuplexKind = Duplex ? EdgeOf(JobDevmode.dmDuplex) : DuplexEdge::None;
    if (Duplex && !JobSettings.ManualDuplex)
        JobSettings.ForceReinsertSource = FALSE;
    SettleReverseOrder();
    if (!SettleLayout())
        return false;
    if (!(Copies > 1 && Collate) && !Guarded([&] { GetDocumentPageCount(); }))
        return false;
    if (!DropNeedlessManualDuplex())
        return false;
    const bool optimizesColor = JobAttributes.dwColorOptimization == 1 && !Duplex && PagesPerSheet == 1;
    EndPageOptimization = optimizesColor ? EMF_PP_COLOR_OPTIMIZATION : 0;
    return true;
}

void CJobContext::SettleReverseOrder() {
    const bool driverReverses = JobAttributes.dwDrvPageOrderFlags & REVERSE_PRINT;
    ReverseOrder = ((JobAttributes.dwJobPageOrderFlags & REVERSE_PRINT) != 0) != driverReverses;
    if (Handle.Devmode && Handle.Devmode->dmDuplex > DMDUP_SIMPLEX &&
        IsReversedByItsProgram(Handle.DocumentName.View()))
        ReverseOrder = false;
    if (Duplex ? JobSettings.InvertDuplexOrder && driverReverses : JobSettings.InvertSimplexOrder)
        ReverseOrder = !ReverseOrder;
    if (JobSettings.ForceReinsertSource && !driverReverses)
        ReverseOrder = !ReverseOrder;
}

bool CJobContext::SettleLayout() {
    BookletActive = JobSettings.Booklet && (Duplex || JobSettings.ManualDuplex);
    if (JobSettings.Booklet) {
        PagesPerSheet = BookletActive ? 2 : 1;
        DriverPagesPerSheet = 1;
    }
    if (!BookletActive)
        JobSettings.Booklet = 0;
    PlayedPagesPerSheet = DriverPagesPerSheet == 1 ? PagesPerSheet : 1;
    NoBorder = PlayedPagesPerSheet == 1 || !JobSettings.PageBorders;
    return PagesPerSheet != 0 && DriverPagesPerSheet != 0 && IsValidPagesPerSheet() &&
           (!HasNupOrder() || (JobSettings.NupOrder >= 1 && JobSettings.NupOrder <= kLastNupOrder));
}

bool CJobContext::DropNeedlessManualDuplex() {
    if (!JobSettings.ManualDuplex || !JobSettings.DropManualDuplexForOneSide || BookletActive)
        return true;
    if (GetDocumentPageCount() == 0)
        return false;
    JobSettings.ManualDuplex = PageCount > PagesPerSheet;
    // What is printed by hand on two sides is two-sided only in its DEVMODE: dropped, it is a one-sided job, whose
    // copies and orders need no backs.
    if (!JobSettings.ManualDuplex) {
        JobDevmode.dmDuplex = DMDUP_SIMPLEX;
        Duplex = false;
        DuplexKind = DuplexEdge::None;
        SettleReverseOrder();
    }
    return true;
}

// Applications ask for a first page from another tray by giving it a DEVMODE of its own.
void CJobContext::CaptureSpecialPageSources() {
    const DEVMODEW* first = PageDevmode(1);
    const DEVMODEW* second = PageDevmode(2);
    if (!first || !second)
        return;
    JobSettingsBlock& settings = JobSettings;
    const bool differ =
        first->dmDefaultSource != second->dmDefaultSource || MediaTypeOf(*first) != MediaTypeOf(*second);
    if (!settings.SpecialPages) {
        if (!differ || !Duplex || !ReverseOrder || BookletActive)
            return;
        settings.SpecialPages = TRUE;
        settings.FirstPageSource = settings.OtherPagesSource;
        settings.FirstPageMedia = settings.OtherPagesMedia;
    }
    if (differ)
        TakeSource(*first, settings.FirstPageSource, settings.FirstPageMedia);
    TakeSource(*second, settings.OtherPagesSource, settings.OtherPagesMedia);
}

void CJobContext::PrepareManualDuplex() {
    if (!JobSettings.ManualDuplex)
        return;
    const bool driverReverses = JobAttributes.dwDrvPageOrderFlags & REVERSE_PRINT;
    ReverseOrder = JobAttributes.dwJobPageOrderFlags & REVERSE_PRINT;
    ComputePassOrders(!JobSettings.InputBinFaceUp,
                      !driverReverses && !JobSettings.ForceReinsertSource && !JobSettings.OutputBinFaceUp);
    if (Collate)
        DeviceCopies = 1;
}

void CJobContext::ComputePassOrders(bool firstPassDirection, bool secondPassDirection) {
    const bool evenFirst = JobSettings.EvenSidesFirst;
    if (!evenFirst && !JobSettings.InvertDuplexOrder)
        ReverseOrder = !ReverseOrder;
    // With their direction flag set, odd sides go up and even sides down.
    const auto orderOf = [&](bool even, bool direction) {
        if (even)
            return direction != ReverseOrder ? PassOrder::EvenDescending : PassOrder::EvenAscending;
        return direction != ReverseOrder ? PassOrder::OddAscending : PassOrder::OddDescending;
    };
    FirstPassOrder = orderOf(evenFirst, firstPassDirection);
    SecondPassOrder = orderOf(!evenFirst, secondPassDirection);
}

void CJobContext::ApplyScaleAndCoverRules() {
    if (IsScaling() && (PagesPerSheet != 1 || JobSettings.PaperSizeOverride))
        JobSettings.ScalePercent = kFullScale;
    if (!JobSettings.SpecialPages)
        JobSettings.FrontCoverEnabled = JobSettings.BackCoverEnabled = FALSE;
}

bool CJobContext::SurveyPages() {
    bool hasPortrait = false;
    bool hasLandscape = false;
    LargeCustomPaper = MixedOrientation = false;
    for (DWORD page = 1; page <= PageCount && !(LargeCustomPaper && MixedOrientation); ++page) {
        const DEVMODEW* devmode = PageDevmode(page);
        if (!devmode)
            return false;
        LargeCustomPaper |= devmode->dmPaperSize == 0 && devmode->dmPaperWidth > kLargestSmallPaper.cx &&
                            devmode->dmPaperLength > kLargestSmallPaper.cy;
        hasPortrait |= devmode->dmOrientation == DMORIENT_PORTRAIT;
        hasLandscape |= devmode->dmOrientation == DMORIENT_LANDSCAPE;
        MixedOrientation = hasPortrait && hasLandscape;
    }
    if (MixedOrientation)
        MarkMixedOrientation(nullptr);
    return true;
}

void CJobContext::SettleLastSheetReport() {
    if (JobSettings.LastSheetReportOn != 1 || JobSettings.LastSheetReportSupported != 1)
        return;
    JobSettings.LastSheetReportOn = JobSettings.PosterPrinting || !LacksPage(2);
    std::ranges::fill(Summary.LastSheetReport, JobSettings.LastSheetReportOn);
}

void CJobContext::AnnounceJob() {
    const JobSettingsBlock& settings = JobSettings;
    if (settings.ManualDuplex || settings.SpeedMechActive || settings.LastSheetReportSupported || LargeCustomPaper ||
        settings.JobSummaryWanted || repeatModeAtQuery_ == 1 || settings.PreviewOn == 1) {
        SecondPassFlag = false;
        Cells.FirstPlayback = FirstPlayback;
        Summary.AfterPreview = !FirstPlayback;
        DriverEscape(ESC_SEND_JOB_SUMMARY);
    }
}

void CJobContext::FinishSheetDevmode(DEVMODEW& devmode) {
    AllOnOneSide = LacksPage(BookletActive ? 2 : PagesPerSheet + 1);
    if (AllOnOneSide && !BookletActive && !JobSettings.DeviceCollates)
        DeviceCopies = 1;

    if (JobSettings.ManualDuplex) {
        devmode.dmCopies = static_cast<short>(DeviceCopies);
        if (JobSettings.OneSideSimplex)
            devmode.dmDuplex = DMDUP_SIMPLEX;
    } else if (IsLayoutKind4() && Duplex && AllOnOneSide && JobSettings.OneSideSimplex) {
        devmode.dmDuplex = JobDevmode.dmDuplex = DMDUP_SIMPLEX;
        if (JobSettings.GeometryMode == kGeometryOfDevice)
            JobSettings.GeometryMode = 0;
    } else if (!Duplex) {
        // The job's DEVMODE has the last word: the pages of a job printed by hand on two sides still ask for both.
        devmode.dmDuplex = DMDUP_SIMPLEX;
    } else if (!AllOnOneSide) {
        if (TurnsSheetForCells(PlayedPagesPerSheet))
            ResetDCForSheetPaper(devmode);
        if (PagesPerSheet != 1)
            devmode.dmDuplex = ChooseDuplexMode(devmode.dmOrientation, IsNupCellRotated());
        DuplexKind = EdgeOf(devmode.dmDuplex);
    }
    ResetDC(devmode);
    if (IsLayoutKind4())
        DriverEscape(ESC_GET_PREVIEW_OPTIONS);
}

// The cells are those of the paper that the sides are printed on, which may be the one the pages are fitted to.
void CJobContext::ResetDCForSheetPaper(DEVMODEW& devmode) {
    const short ownPaper = devmode.dmPaperSize;
    if (JobSettings.PaperSizeOverride)
        devmode.dmPaperSize = static_cast<short>(JobSettings.PaperSize);
    ResetDC(devmode);
    devmode.dmPaperSize = ownPaper;
}
