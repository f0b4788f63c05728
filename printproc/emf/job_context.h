#pragma once

#include <windows.h>

#include <optional>
#include <unordered_set>
#include <vector>

#include "common/contracts/render_escapes.h"
#include "platform/emf_spool.h"
#include "printproc/emf/job_settings.h"
#include "printproc/emf/page_settings.h"
#include "printproc/placement/cell_geometry.h"
#include "printproc/processor_handle.h"
#include "printproc/sequencers/page_lists.h"

// Null for a page that is missing or has no valid DEVMODE. Pages may share one; it is edited in place.
DEVMODEW* GetPageDevmode(HANDLE spool, DWORD page);

// All that is known and decided about one EMF job: the spooler's attributes, the render side's
// settings, and what follows from both. It is set up afresh for each pass over the pages.
class CJobContext : Pinned {
public:
    CJobContext(PrintProcessorHandle& handle, DEVMODEW& jobDevmode);

    bool ReadJobAttributes();
    bool SetupJobPass(HANDLE spool, HDC dc);

    // Counting waits for the whole job to be spooled, so this answers 0 unless the job needs the count.
    DWORD GetDocumentPageCount();
    bool MeasurePages();
    bool ExceedsPaperLimits(const DEVMODEW& devmode) const;
    short ChooseDuplexMode(short orientation, bool cellsTurned) const;
    bool IsNupCellRotated() const;
    void ClearCellTable();
    // For the preview's resolution, during the first playback.
    RECT ScaleRectRounded(const RECT& area) const;
    RECT ScaleRectTruncated(const RECT& area) const;

    bool IsValidPagesPerSheet() const;
    bool IsLayoutKind3() const { return JobSettings.LayoutKind == kLayoutKind3; }
    bool IsLayoutKind4() const { return JobSettings.LayoutKind == kLayoutKind4; }
    bool IsLayoutKindAnyBut3() const;
    bool IsScaling() const;
    bool HasNupOrder() const { return PagesPerSheet != 1 && JobSettings.NupOrder != 0; }
    bool IsPreviewPass() const { return JobSettings.PreviewOn == 1 && FirstPlayback; }
    // The edits that the preview pass made to the pages' DEVMODEs are still there in the print pass.
    bool EditsAllowed() const { return !JobSettings.PreviewOn || FirstPlayback; }
    bool IsPaperPass() const { return !JobSettings.PreviewOn || !FirstPlayback; }
    LONG GetPosterGridSize() const;
    // The selected tiles, in the order in which they are printed.
    std::vector<LONG> GetPosterTiles() const;

    // The spool file.
    DEVMODEW* PageDevmode(DWORD page) const { return GetPageDevmode(SpoolHandle, page); }
    HANDLE PageHandle(DWORD page) const { return GdiGetPageHandle(SpoolHandle, page, nullptr); }
    // True only when the document ends before the page; a page that cannot be read is not lacking.
    bool LacksPage(DWORD page) const { return !PageHandle(page) && GetLastError() == ERROR_NO_MORE_ITEMS; }
    bool ResetDC(DEVMODEW& devmode);
    // Gives a page's DEVMODE the job's quality, copies and collation first.
    // The job's print quality, resolution, copies and collation.
    void GiveJobValues(DEVMODEW& devmode) const;
    void ResetDCWithJobValues(DEVMODEW& devmode);
    bool StartPage() const { return Note(!hasLostOutput_ && GdiStartPageEMF(SpoolHandle)); }
    bool EndPage() const { return Note(GdiEndPageEMF(SpoolHandle, EndPageOptimization)); }
    // After a reset or a blank side has failed, what follows would come out on the wrong paper, side or
    // number of times: no further page starts, and the job fails.
    bool HasLostOutput() const { return hasLostOutput_; }
    // Stops at the first failure.
    bool EmitBlankPages(DWORD count) const;
    // More than one when the driver lays out the side itself.
    DWORD GdiPagesPerSide() const { return PlayedPagesPerSheet == 1 ? PagesPerSheet : 1; }

    // The render side.
    int DriverEscape(int code);
    bool QueryJobSettings();
    bool QueryPreviewOptions();
    bool QueryPageGeometry();
    bool SendJobSummary();
    bool SendCellTable();
    void SetEscapeDefaults();
    // Null stands for the first page's DEVMODE.
    bool MarkMixedOrientation(DEVMODEW* devmode);

    PrintProcessorHandle& Handle;
    DEVMODEW& JobDevmode;
    // The first page's DEVMODE, which is the reference for the pass.
    DEVMODEW* SheetDevmode = nullptr;
    HANDLE SpoolHandle = nullptr;
    HDC PrinterDc = nullptr;

    ATTRIBUTE_INFO_3 JobAttributes = {};
    JobSettingsBlock JobSettings = {};
    PreviewOptionsBlock PreviewOptions = {};
    PageGeometryInfo PageGeometry = {};
    JobSummary Summary = {};
    CellTable Cells = {};

    DWORD PagesPerSheet = 1;
    DWORD DriverPagesPerSheet = 1;
    // The cells that the processor fills on each GDI page.
    DWORD PlayedPagesPerSheet = 1;
    DWORD Copies = 1;
    // The most copies that the device makes of what it is sent once; at least 1.
    DWORD DeviceCopies = 1;
    DWORD PageCount = 0;
    DWORD BookletSheets = 0;
    DWORD EndPageOptimization = 0;
    bool ReverseOrder = false;
    bool NoBorder = true;
    bool Duplex;
    DuplexEdge DuplexKind = DuplexEdge::None;
    bool AllOnOneSide = false;
    bool Collate;
    bool BookletActive = false;
    bool BannerForm = false;
    bool MixedOrientation = false;
    bool LargeCustomPaper = false;
    PassOrder FirstPassOrder = PassOrder::OddAscending;
    PassOrder SecondPassOrder = PassOrder::OddAscending;
    short FirstPageOrientation = DMORIENT_PORTRAIT;
    short FirstPagePaperSize = 0;
    std::vector<PageSizeRecord> PageSizeRecords;
    // Until the preview has been shown.
    bool FirstPlayback = true;
    // With which the preview pass played its first page: the preview shows the sheets turned back by it.
    std::optional<XFORM> PreviewPageTransform;

    // What the sequencers and the placer keep from sheet to sheet.
    short LastSheetOrientation = DMORIENT_PORTRAIT;
    short FirstCellOrientation = DMORIENT_PORTRAIT;
    bool PendingBlankBack = false;
    bool MiddleSourceApplied = false;
    bool SecondPassFlag = false;
    bool PaperWidthClamped = false;
    short UnclampedPaperWidth = 0;
    DWORD FinishedCopies = 0;
    bool SheetFinishedCopy = false;
    // A DEVMODE is prepared again for every copy, and may serve many pages, but is turned only once.
    std::unordered_set<const DEVMODEW*> TurnedForCells;
    std::unordered_set<const DEVMODEW*> Flipped;
    // Unpacked and packed once for each distinct block that the pages carry.
    CPageSettings PageSettings;
    // Of the DEVMODE that the DC was last reset with.
    short LoadedOrientation = 0;
    short LoadedPaperSize = 0;
    short LoadedSource = 0;
    DWORD LoadedMediaType = 0;

private:
    bool Note(bool succeeded) const {
        hasLostOutput_ |= !succeeded;
        return succeeded;
    }

    bool SettleCopies(DEVMODEW& firstPage);
    bool SettleCollation(DEVMODEW& firstPage, bool wasCollated);
    bool ApplyJobAttributes();
    void SettleReverseOrder();
    bool SettleLayout();
    bool DropNeedlessManualDuplex();
    void CaptureSpecialPageSources();
    void PrepareManualDuplex();
    void ComputePassOrders(bool firstPassDirection, bool secondPassDirection);
    void ApplyScaleAndCoverRules();
    bool SurveyPages();
    void SettleLastSheetReport();
    void AnnounceJob();
    void FinishSheetDevmode(DEVMODEW& devmode);
    void ResetDCForSheetPaper(DEVMODEW& devmode);
    bool NeedsPageCount() const;
    PageSizes MeasurePage(DEVMODEW& devmode);

    short jobPrintQuality_;
    // Kept from the first pass, whose sequencer leaves other counts in the DEVMODEs.
    std::optional<short> requestedCopies_;
    bool attributesChangedDevmode_ = false;
    LONG repeatModeAtQuery_ = 0;

    mutable bool hasLostOutput_ = false;
};
