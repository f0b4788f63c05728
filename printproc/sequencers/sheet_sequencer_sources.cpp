// Trays and media by a sheet's position, covers, the turning over of the stack, and blank sides.

#include "printproc/devmode.h"
#include "printproc/sequencers/sheet_sequencer.h"

namespace {

// Sources are 16-bit numbers, whatever else their field in the settings holds.
bool SetSource(DEVMODEW& devmode, LONG source) {
    return std::exchange(devmode.dmDefaultSource, static_cast<short>(source)) != static_cast<short>(source);
}

// The size of the sheet, a custom one included.
struct SheetPaper {
    static SheetPaper Of(const DEVMODEW& devmode) {
        return {devmode.dmPaperSize, devmode.dmPaperWidth, devmode.dmPaperLength, devmode.dmFields & kFields};
    }
    void GiveTo(DEVMODEW& devmode) const {
        devmode.dmPaperSize = size;
        devmode.dmPaperWidth = width;
        devmode.dmPaperLength = length;
        devmode.dmFields = (devmode.dmFields & ~kFields) | fields;
    }

    static constexpr DWORD kFields = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    short size;
    short width;
    short length;
    DWORD fields;
};

}  // namespace

CSheetSequencer::Feed CSheetSequencer::FeedOf(SheetPosition position) const {
    const auto feed = [](LONG source, LONG medium) {
        return Feed{static_cast<short>(source), static_cast<DWORD>(medium)};
    };
    switch (position) {
    case SheetPosition::First: return feed(settings_.FirstPageSource, settings_.FirstPageMedia);
    case SheetPosition::Last: return feed(settings_.LastPageSource, settings_.LastPageMedia);
    default: return feed(settings_.OtherPagesSource, settings_.OtherPagesMedia);
    }
}

bool CSheetSequencer::SetFeed(DEVMODEW& devmode, Feed feed) {
    const DWORD earlierMedium = MediaTypeOf(devmode);
    SetMediaType(devmode, feed.medium);
    return SetSource(devmode, feed.source) || MediaTypeOf(devmode) != earlierMedium;
}

bool CSheetSequencer::TakeMediumFromSource(DEVMODEW& devmode) const {
    if (devmode.dmDefaultSource <= kFirstMediumSource)
        return false;
    SetMediaType(devmode, devmode.dmDefaultSource - kFirstMediumSource);
    SetSource(devmode, settings_.OtherPagesSource);
    return true;
}

bool CSheetSequencer::ApplyMediumInSource(DEVMODEW& devmode, const DEVMODEW& previous) {
    if (!TakeMediumFromSource(devmode))
        return false;
    if (job_.IsLayoutKindAnyBut3() && MediaTypeOf(devmode) != MediaTypeOf(previous))
        ResetDC(devmode);
    return true;
}

// The tray for the turned-over sheets may have to stay free during the first pass.
bool CSheetSequencer::AvoidReinsertSource(DEVMODEW& devmode) const {
    if (!settings_.ReinsertSourceReserved || !firstPass_ ||
        devmode.dmDefaultSource != static_cast<short>(settings_.ReinsertSource))
        return false;
    SetSource(devmode, settings_.AlternateSource);
    return true;
}

// The tray that layout kind 4 demands for a side of a manual two-sided job.
std::optional<short> CSheetSequencer::ForcedSource(bool alternateAllowed) const {
    if (job_.IsLayoutKind4() && settings_.ForceReinsertSource)
        return static_cast<short>(settings_.ReinsertSource);
    if (job_.IsLayoutKind4() && alternateAllowed && !firstPass_ && !turningOver_)
        return static_cast<short>(settings_.AlternateSource);
    return std::nullopt;
}

bool CSheetSequencer::ApplyForcedSource(DEVMODEW& devmode, bool alternateAllowed) {
    const auto source = ForcedSource(alternateAllowed);
    if (!source)
        return false;
    devmode.dmDefaultSource = *source;
    ResetDC(devmode);
    return true;
}

bool CSheetSequencer::ApplyPositionSource(DEVMODEW& devmode, SheetPosition position) {
    const Feed feed = FeedOf(position);
    const bool needsResetFirst = position == SheetPosition::Other
                                     ? !std::exchange(job_.MiddleSourceApplied, true)
                                     : feed.source == devmode.dmDefaultSource && feed.medium != MediaTypeOf(devmode);
    if (needsResetFirst && job_.IsLayoutKindAnyBut3())
        ResetDC(devmode);
    return SetFeed(devmode, feed);
}

bool CSheetSequencer::ApplyManualDuplexSource(DEVMODEW& devmode, const DEVMODEW& previous, bool changed) {
    changed |= ApplyMediumInSource(devmode, previous);
    if (!turningOver_)
        ApplyForcedSource(devmode, !settings_.ReinsertSourceReserved);
    else if (job_.IsPaperPass())
        changed |= SetSource(devmode, settings_.ReinsertSource);
    changed |= AvoidReinsertSource(devmode);
    // A side of the second pass is fed from the turned-over stack: it needs no reset while the DC feeds from
    // there, and a reset must not lead back to the page's own tray.
    const bool takesStack = !firstPass_ && job_.IsPaperPass();
    const short source = takesStack ? static_cast<short>(settings_.ReinsertSource) : devmode.dmDefaultSource;
    changed |= !turningOver_ && IsOtherFeedLoaded({source, MediaTypeOf(devmode)});
    if (changed && takesStack)
        SetSource(devmode, settings_.ReinsertSource);
    return changed;
}

// The side's tray and medium replace the page's own, and call for a reset only where the DC has others.
bool CSheetSequencer::ApplyManualDuplexPositionSource(DEVMODEW& devmode, SheetPosition position) {
    Feed feed = FeedOf(position);
    if (!firstPass_)
        feed.source = static_cast<short>(settings_.ReinsertSource);
    bool changed = SetFeed(devmode, feed);
    changed |= AvoidReinsertSource(devmode);
    // A forced tray is loaded at once, without the rest of the side's setup.
    const bool isForced = ApplyForcedSource(devmode, true);
    return turningOver_ ? changed : isForced || IsOtherFeedLoaded({devmode.dmDefaultSource, MediaTypeOf(devmode)});
}

// A pass of manual two-sided printing goes through every other side, and each of its sides is a sheet that
// may come from a tray of its own: what the DC was last set up for may be another side's tray and medium.
bool CSheetSequencer::IsOtherFeedLoaded(Feed feed) const {
    return feed.source != job_.LoadedSource || feed.medium != job_.LoadedMediaType;
}

// It is the render side that waits for the user: the second pass is played at once.
void CSheetSequencer::PrepareSecondPass(SheetPosition position) {
    firstPass_ = false;
    turningOver_ = true;
    if (settings_.SpecialPages ? ApplyManualDuplexPositionSource(sheetDevmode_, position)
                               : ApplyManualDuplexSource(sheetDevmode_, sheetDevmode_, false))
        ResetDC(sheetDevmode_);
    job_.SecondPassFlag = true;
    job_.DriverEscape(ESC_SEND_JOB_SUMMARY);
    turningOver_ = false;
}

// A cover is a blank sheet from a tray of its own. A booklet's one cover goes round it.
void CSheetSequencer::PrintCover(Cover cover, DWORD copies) {
    const bool isFront = cover == Cover::Front;
    const bool isWanted = isFront ? settings_.FrontCoverEnabled : settings_.BackCoverEnabled && !settings_.Booklet;
    if (!settings_.SpecialPages || !isWanted || !job_.Handle.WaitWhilePaused())
        return;
    DEVMODEW& devmode = sheetDevmode_;
    if (settings_.PaperSizeOverride)
        devmode.dmPaperSize = static_cast<short>(settings_.PaperSize);
    else if (!isFront)
        devmode.dmPaperSize = job_.FirstPagePaperSize;
    if (job_.IsLayoutKindAnyBut3())
        ResetDC(devmode);
    if (!HandleOversize(devmode))
        return;

    const LONG ownSource = isFront ? settings_.FrontCoverSource : settings_.BackCoverSource;
    SetSource(devmode, settings_.ManualDuplex && !firstPass_ ? settings_.ReinsertSource : ownSource);
    SetMediaType(devmode, isFront ? settings_.FrontCoverMedia : settings_.BackCoverMedia);
    AvoidReinsertSource(devmode);
    const bool onDuplexMedium = IsOnDuplexMedium(devmode);
    if (onDuplexMedium)
        devmode.dmDuplex = DMDUP_HORIZONTAL;
    ResetDC(devmode);
    coverIsLoaded_ = true;
    job_.ClearCellTable();

    // Among collated copies a cover is multiplied with its chunk.
    if (job_.Collate && copies == 1)
        return PrintCoverSheet(onDuplexMedium);
    while (copies > 0) {
        ApplyCopyChunk(copies);
        PrintCoverSheet(onDuplexMedium);
    }
}

void CSheetSequencer::PrintCoverSheet(bool onDuplexMedium) {
    for (int side = duplex_ ? 2 : 1; side > 0; --side) {
        EmitBlankSide();
        job_.PendingBlankBack = onDuplexMedium;
        FinishPendingBlankBack(sheetDevmode_);
    }
}

bool CSheetSequencer::PrintBlankSide(DWORD page) {
    DEVMODEW* lastPage = job_.PageDevmode(page - 1);
    if (!lastPage)
        return false;
    if (const auto source = ForcedSource(!settings_.ReinsertSourceReserved); source && SetSource(*lastPage, *source))
        ResetDC(*lastPage);
    PrepareBlankSide(page);
    // The DC is left with the blank side's tray, which the next side must not inherit.
    coverIsLoaded_ = true;
    job_.ClearCellTable();
    job_.DriverEscape(ESC_SEND_CELL_TABLE);

    // The marks go to the last page's DEVMODE, and a reset with it must not change the blank side's paper,
    // which may be the paper the document is fitted to, nor, but where the tray is forced on it, its tray.
    const Feed ownFeed = {lastPage->dmDefaultSource, MediaTypeOf(*lastPage)};
    const SheetPaper ownPaper = SheetPaper::Of(*lastPage);
    const ScopeExit restore([&] {
        SetFeed(*lastPage, ownFeed);
        ownPaper.GiveTo(*lastPage);
    });
    SheetPaper::Of(sheetDevmode_).GiveTo(*lastPage);
    if (!job_.IsLayoutKind4())
        SetFeed(*lastPage, {sheetDevmode_.dmDefaultSource, MediaTypeOf(sheetDevmode_)});
    return ForEachRepetition([&](Repetition repetition) {
        return job_.StartPage() && MarkBlankRepetition(*lastPage, repetition) && job_.EndPage() &&
               job_.EmitBlankPages(job_.GdiPagesPerSide() - 1);
    });
}

void CSheetSequencer::PrepareBlankSide(DWORD page) {
    DEVMODEW& devmode = sheetDevmode_;
    bool changed = settings_.SpecialPages;
    if (settings_.SpecialPages) {
        // A blank side is the back of the last sheet. In the second pass that sheet is among the turned-over
        // ones, and a sheet from another tray would leave it behind in theirs.
        Feed feed = FeedOf(page <= 2 * job_.PagesPerSheet ? SheetPosition::First : SheetPosition::Last);
        if (settings_.ManualDuplex && !firstPass_)
            feed.source = static_cast<short>(settings_.ReinsertSource);
        SetFeed(devmode, feed);
    }
    if (!settings_.PaperSizeOverride && WantsScaledPaper(devmode)) {
        changed |= ScalePaper(devmode);
    } else {
        devmode.dmPaperSize =
            settings_.PaperSizeOverride ? static_cast<short>(settings_.PaperSize) : job_.FirstPagePaperSize;
        changed = true;
    }
    changed |= TakeMediumFromSource(devmode);
    changed |= AvoidReinsertSource(devmode);
    if (changed)
        ResetDC(devmode);
}
