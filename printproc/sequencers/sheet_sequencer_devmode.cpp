// The DEVMODE of a side, and the marks in it that the render side reads.

#include "printproc/devmode.h"
#include "printproc/driver_files.h"
#include "printproc/emf/page_settings.h"
#include "printproc/sequencers/sheet_sequencer.h"

namespace {

// The marks that a side's DEVMODE gets, as the page settings tell them apart.
enum MarkKind : DWORD { kPageSideMark = 1, kPreviewPageMark, kRepetitionMark, kSingleRepetitionMark };

}  // namespace

// The side rules edit the DEVMODE first, then the repetition marks are added, and the DC is reset
// only if either changed something. The paper limits are checked last, on the paper that the rules
// have settled on.
bool CSheetSequencer::PreparePageDevmode(DWORD page, bool notFirstCell, DEVMODEW& devmode, SheetPosition position,
                                         Repetition repetition) {
    // The neighbour is the one in print order: in a reversed job of 10 pages, page 10 has none and
    // page 9 is compared with page 10.
    const bool isFirstInOrder = page == (job_.ReverseOrder ? job_.GetDocumentPageCount() : 1);
    const DEVMODEW* previous = isFirstInOrder ? nullptr : job_.PageDevmode(job_.ReverseOrder ? page + 1 : page - 1);
    if (!isFirstInOrder && !previous)
        return false;

    // The rules run once for a side, at its first cell and first repetition. Other cells share the
    // DC that was set up then.
    bool changed = repetition.index == 0 && !notFirstCell && ApplySideRules(page, devmode, previous, position);
    if (!MarkRepetitionEdges(devmode, repetition, changed))
        return false;
    if (changed) {
        TakeSheetValues(devmode);
        if (!EnsureSingleRepetition(devmode, changed))
            return false;
        ResetDC(devmode);
    }
    return HandleOversize(devmode);
}

// `previous` is null for the page that is first in print order.
bool CSheetSequencer::ApplySideRules(DWORD page, DEVMODEW& devmode, const DEVMODEW* previous, SheetPosition position) {
    // Keeps the first two-sided mode met in the job, which TakeSheetValues later gives to the
    // other two-sided pages.
    if (devmode.dmDuplex != DMDUP_SIMPLEX && savedDuplex_ == 0)
        savedDuplex_ = devmode.dmDuplex;
    bool changed = DevmodeChanged(previous, &devmode) || IsOtherPaperLoaded(devmode);
    // Cleared only after IsOtherPaperLoaded has read it, or the reset due after a cover or blank
    // side would be lost.
    coverIsLoaded_ = false;
    // Without a previous page the DEVMODE is compared with itself, so the first page shows no
    // change of paper.
    const DEVMODEW& before = previous ? *previous : devmode;
    // Joined with |= and not ||, because each rule also edits the DEVMODE and must run even when a
    // change is already known.
    changed |= ApplyPaperSize(devmode, before);
    changed |= ApplyMediaTypeOverride(devmode);
    changed |= ApplyFormSourceOverride(devmode);
    if (settings_.ManualDuplex && settings_.SpecialPages)
        changed |= ApplyManualDuplexPositionSource(devmode, position);
    else if (settings_.ManualDuplex)
        changed |= ApplyManualDuplexSource(devmode, before, changed);
    else if (settings_.SpecialPages)
        changed |= ApplyPositionSource(devmode, position);
    changed |= ApplyMediumInSource(devmode, before);

    if (IsOnDuplexMedium(devmode)) {
        // The flag stays set until FinishPendingBlankBack emits the back and puts the sheet's and
        // the page's DEVMODE to simplex.
        job_.PendingBlankBack = changed = true;
        sheetDevmode_.dmDuplex = DMDUP_HORIZONTAL;
    }
    if (job_.EditsAllowed() && settings_.FlipOrientation) {
        FlipOrientation(devmode);
        changed = true;
    }
    // With PageMarks alone, a page prepared again in a row, as for its next copy, is not marked
    // twice. Pages count from 1, so the initial 0 matches none.
    if (job_.EditsAllowed() &&
        (settings_.AlternatePageMarks == 1 || (settings_.PageMarks == 1 && page != lastMarkedPage_))) {
        lastMarkedPage_ = page;
        changed |= MarkPageSide(devmode, page);
    }
    if (settings_.PreviewOn == 1)
        changed |= MarkPreviewPage(devmode);
    return changed;
}

// The page before in the document need not be what the DC was last set up for. In a booklet, pages of
// the other orientation are turned in their cells.
bool CSheetSequencer::IsOtherPaperLoaded(const DEVMODEW& devmode) const {
    return coverIsLoaded_ || (!settings_.Booklet && devmode.dmOrientation != job_.LoadedOrientation) ||
           (job_.PagesPerSheet == 1 && devmode.dmPaperSize != job_.LoadedPaperSize);
}

bool CSheetSequencer::ApplyPaperSize(DEVMODEW& devmode, const DEVMODEW& previous) {
    if (settings_.PaperSizeOverride) {
        const auto target = static_cast<short>(settings_.PaperSize);
        // Only the first visit reports a change; on a further copy the old size already equals the
        // target.
        return std::exchange(devmode.dmPaperSize, target) != target;
    }
    if (WantsScaledPaper(devmode))
        return ScalePaper(devmode);
    if (job_.PagesPerSheet == 1)
        return false;

    const bool changesPaper = devmode.dmPaperSize != previous.dmPaperSize;
    if (changesPaper)
        devmode.dmPaperSize = job_.FirstPagePaperSize;
    const bool turnsSheet =
        settings_.LayoutByDevmode && TurnsSheetForCells(job_.PlayedPagesPerSheet) && job_.EditsAllowed();
    // The set remembers which DEVMODEs were turned, as a second copy would otherwise turn the
    // sheet back. The rule still reports a change each time, so the DC is reset.
    if (turnsSheet && job_.TurnedForCells.insert(&devmode).second)
        ToggleOrientation(devmode);
    return changesPaper || turnsSheet;
}

// Printers that lay out by DEVMODE enlarge a page by printing it on larger paper from the roll.
bool CSheetSequencer::WantsScaledPaper(const DEVMODEW& devmode) const {
    // SetCustomPaper leaves a paper size of 0, so the test for 0 also keeps a page from being
    // enlarged again on its next copy.
    return job_.IsScaling() && devmode.dmPaperSize != 0 && settings_.LayoutByDevmode && !job_.IsLayoutKind3();
}

bool CSheetSequencer::ScalePaper(DEVMODEW& devmode) {
    const UniquePrinter printer =
        job_.EditsAllowed() ? OpenPrinterByName(job_.Handle.PrinterName.Get()) : UniquePrinter();
    if (!printer)
        return false;
    const SIZE form = GetFormSizeByIndex(printer.get(), sheetDevmode_, devmode.dmPaperSize)
                          .value_or(SIZE{sheetDevmode_.dmPaperWidth, sheetDevmode_.dmPaperLength});
    const float factor = static_cast<float>(settings_.ScalePercent) / kFullScale;
    const auto scaled = [&](LONG length) {
        // DEVMODE lengths are shorts, hence the cap. With a factor of 1.5, 2100 by 2970 becomes
        // 3150 by 4455, while 29700 would be 44550 and is held at 32767.
        return static_cast<short>(std::min<LONG>(Truncate(length * factor), MAXSHORT));
    };
    SetCustomPaper(devmode, scaled(form.cx), scaled(form.cy));
    return true;
}

void CSheetSequencer::SetCustomPaper(DEVMODEW& devmode, short width, short length) {
    const auto widest = static_cast<short>(settings_.MaxPaperWidth);
    // A maximum of 0 means no limit. The unclamped width is written only when the clamp applies,
    // so it may be read only while PaperWidthClamped is set.
    job_.PaperWidthClamped = widest != 0 && width > widest;
    if (job_.PaperWidthClamped)
        job_.UnclampedPaperWidth = std::exchange(width, widest);
    devmode.dmPaperSize = 0;
    devmode.dmPaperWidth = width;
    devmode.dmPaperLength = length;
    devmode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
}

bool CSheetSequencer::ApplyMediaTypeOverride(DEVMODEW& devmode) const {
    // The page's own source is passed back in, so only the medium can differ.
    if (settings_.MediaTypeOverride <= 0 ||
        !SetFeed(devmode, {devmode.dmDefaultSource, static_cast<DWORD>(settings_.MediaTypeOverride)}))
        return false;
    devmode.dmFields |= DM_MEDIATYPE;
    return true;
}

bool CSheetSequencer::ApplyFormSourceOverride(DEVMODEW& devmode) const {
    // Replaces only the request to choose the tray by form; a page that names another source keeps
    // it.
    if (settings_.FormSourceOverride <= 0 || devmode.dmDefaultSource != DMBIN_FORMSOURCE)
        return false;
    devmode.dmFields |= DM_DEFAULTSOURCE;
    devmode.dmDefaultSource = static_cast<short>(settings_.FormSourceOverride);
    return true;
}

bool CSheetSequencer::IsOnDuplexMedium(const DEVMODEW& devmode) const {
    const auto medium = static_cast<LONG>(MediaTypeOf(devmode));
    // Only one-sided pages count, since two-sided ones get a back anyway. The medium is read after
    // the overrides have been applied.
    return devmode.dmDuplex == DMDUP_SIMPLEX && settings_.DuplexMediaEnabled &&
           (medium == settings_.DuplexMediaType1 || medium == settings_.DuplexMediaType2);
}

void CSheetSequencer::FlipOrientation(DEVMODEW& devmode) {
    // Each DEVMODE is flipped once, however many copies visit it.
    if (!job_.Flipped.insert(&devmode).second)
        return;
    // The flip starts from the full width, not the clamped one, or the new length would come out
    // short. SetCustomPaper then clamps the new width afresh.
    if (job_.PaperWidthClamped)
        SetCustomPaper(devmode, devmode.dmPaperLength, job_.UnclampedPaperWidth);
    else
        ToggleOrientation(devmode);
}

void CSheetSequencer::TakeSheetValues(DEVMODEW& devmode) {
    if (settings_.PaperSizeOverride)
        job_.LastSheetOrientation = devmode.dmOrientation;
    devmode.dmPrintQuality = sheetDevmode_.dmPrintQuality;
    devmode.dmYResolution = sheetDevmode_.dmYResolution;
    // Where pages share sheet-wide settings, the sheet decides the duplex mode. Otherwise a
    // one-sided page stays so, and a two-sided one takes the job's first two-sided mode: after a
    // long-edge page 1, a short-edge page 4 is bound on the long edge too.
    if (settings_.Booklet || job_.PagesPerSheet != 1 || settings_.SpecialPages)
        devmode.dmDuplex = sheetDevmode_.dmDuplex;
    else if (devmode.dmDuplex != DMDUP_SIMPLEX && savedDuplex_ != 0)
        devmode.dmDuplex = savedDuplex_;
    SetCollate(devmode, CollateOf(job_.JobDevmode));
}

// From the first page that the printer cannot take, the job is fitted to the target paper.
bool CSheetSequencer::HandleOversize(DEVMODEW& devmode) {
    if (paperLimitHandled_ || !job_.ExceedsPaperLimits(devmode))
        return true;
    devmode.dmPaperSize = static_cast<short>(settings_.PaperSize);
    if (!settings_.PaperSizeOverride) {
        // From here on ApplyPaperSize puts the target paper on the sides that follow, so this step
        // is needed only once in a job.
        settings_.PaperSizeOverride = settings_.PaperSizeForced = TRUE;
        // Measuring gives every page the copies of the whole job.
        const short chunk = sheetDevmode_.dmCopies;
        const bool isMeasured = job_.MeasurePages();
        sheetDevmode_.dmCopies = chunk;
        if (!isMeasured)
            return false;
    }
    // The caller may have reset the DC already, but with the paper that was too large.
    ResetDC(devmode);
    paperLimitHandled_ = true;
    return true;
}

bool CSheetSequencer::MarkPageSide(DEVMODEW& devmode, DWORD page) {
    // With alternate marks, page 3 is plain and page 4 oversprayed; with PageMarks alone every
    // page is oversprayed.
    const bool isPlain = settings_.AlternatePageMarks == 1 && page % 2 == 1;
    const auto mark = [&](PageMarks& marks) {
        if (marks.Read(Keys::OversprayPage) == !isPlain && marks.Read(Keys::PlainMediaPage) == isPlain)
            return MarkOutcome::Untouched;
        return MarkedOrFailed(marks.Write(Keys::OversprayPage, !isPlain) &&
                              marks.Write(Keys::PlainMediaPage, isPlain) && marks.Save());
    };
    // A failed mark counts as no change and does not stop the job, unlike the repetition marks
    // below.
    return job_.PageSettings.Mark(devmode, {kPageSideMark, isPlain}, mark) == MarkOutcome::Marked;
}

bool CSheetSequencer::MarkPreviewPage(DEVMODEW& devmode) {
    const auto mark = [](PageMarks& marks) {
        if (marks.Read(Keys::PreviewPageSuppressed))
            return MarkOutcome::Untouched;
        return MarkedOrFailed(marks.Write(Keys::PreviewPage, true) && marks.Save());
    };
    return job_.PageSettings.Mark(devmode, {kPreviewPageMark}, mark) == MarkOutcome::Marked;
}

// Answers whether it succeeded, as do the next three.
bool CSheetSequencer::MarkRepetition(DEVMODEW& devmode, bool first) {
    const bool repeats = settings_.RepeatMode == 1;
    const DWORD count = RepetitionsOf(settings_);
    const auto mark = [&](PageMarks& marks) {
        marks.Write(Keys::FirstRepetition, repeats && first);
        return MarkedOrFailed(marks.Write(Keys::RepetitionEnabled, repeats) && marks.Write(Keys::RepeatCount, count) &&
                              marks.Save());
    };
    // The key carries every value that is written, so marks with different contents are told
    // apart.
    return job_.PageSettings.Mark(devmode, {kRepetitionMark, repeats, repeats && first, count}, mark) !=
           MarkOutcome::Failed;
}

bool CSheetSequencer::MarkRepetitionEdges(DEVMODEW& devmode, Repetition repetition, bool& changed) {
    // Of four repetitions only 0 and 3 are marked: the first may set FirstRepetition, the last
    // clears it, and those between keep the DC as it is. A single play needs no mark.
    if (repetition.count <= 1 || (repetition.index != 0 && repetition.index + 1 < repetition.count))
        return true;
    changed = true;
    return MarkRepetition(devmode, repetition.index == 0);
}

bool CSheetSequencer::EnsureSingleRepetition(DEVMODEW& devmode, bool& changed) {
    // With repeating off, a count other than 1 left in the DEVMODE is overwritten.
    if (settings_.RepeatMode != 0)
        return true;
    const auto mark = [](PageMarks& marks) {
        if (marks.Read(Keys::RepeatCount) == 1)
            return MarkOutcome::Untouched;
        return MarkedOrFailed(marks.Write(Keys::RepeatCount, 1) && marks.Save());
    };
    const MarkOutcome outcome = job_.PageSettings.Mark(devmode, {kSingleRepetitionMark}, mark);
    changed |= outcome != MarkOutcome::Untouched;
    return outcome != MarkOutcome::Failed;
}

bool CSheetSequencer::MarkBlankRepetition(DEVMODEW& devmode, Repetition repetition) {
    bool changed = false;
    // Unlike for a page, the single count is ensured even when nothing else changed, so it can
    // itself cause the reset.
    if (!MarkRepetitionEdges(devmode, repetition, changed) || !EnsureSingleRepetition(devmode, changed))
        return false;
    if (changed)
        ResetDC(devmode);
    return true;
}
