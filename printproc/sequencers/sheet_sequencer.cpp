// Copies, and the small steps that every sheet takes.

#include "printproc/sequencers/sheet_sequencer.h"

CSheetSequencer::CSheetSequencer(CJobContext& job)
    : job_(job), settings_(job.JobSettings), sheetDevmode_(*job.SheetDevmode), placer_(job), duplex_(job.Duplex) {}

bool CSheetSequencer::PrintCopies(const Stack& stack) {
    return job_.Collate ? PrintCollated(stack) : PrintUncollated(stack);
}

bool CSheetSequencer::PrintCollated(const Stack& stack) {
    for (DWORD remaining = job_.Copies; remaining > 0;) {
        ApplyCopyChunk(remaining);
        PrintCover(stack.before, 1);
        for (DWORD sheet = 0; stack.hasSheet(sheet); ++sheet) {
            if (!job_.Handle.WaitWhilePaused() || !stack.printSheet(sheet))
                return false;
        }
        PrintCover(stack.after, 1);
    }
    return true;
}

bool CSheetSequencer::PrintUncollated(const Stack& stack) {
    PrintCover(stack.before, job_.Copies);
    for (DWORD sheet = 0; stack.hasSheet(sheet); ++sheet) {
        for (DWORD remaining = job_.Copies; remaining > 0;) {
            if (!job_.Handle.WaitWhilePaused())
                return false;
            ApplyCopyChunk(remaining);
            if (!stack.printSheet(sheet))
                return false;
        }
    }
    PrintCover(stack.after, job_.Copies);
    return true;
}

// Leaves to the device as many of the remaining copies as it can make.
void CSheetSequencer::ApplyCopyChunk(DWORD& remaining) {
    const DWORD chunk = std::min(remaining, job_.DeviceCopies);
    ResetDCWithCopies(chunk);
    remaining -= chunk;
    copiesFollow_ = remaining > 0;
}

bool CSheetSequencer::ResetDCWithCopies(DWORD copies) {
    const DWORD fields = sheetDevmode_.dmFields;
    if ((fields & DM_COPIES) && sheetDevmode_.dmCopies == static_cast<short>(copies))
        return true;
    sheetDevmode_.dmFields |= DM_COPIES;
    sheetDevmode_.dmCopies = static_cast<short>(copies);
    const bool isReset = job_.ResetDC(sheetDevmode_);
    sheetDevmode_.dmFields = fields;
    return isReset;
}

// A page's DEVMODE still holds the application's copies, which the device must not make again.
void CSheetSequencer::ResetDC(DEVMODEW& devmode) {
    devmode.dmCopies = sheetDevmode_.dmCopies;
    job_.ResetDC(devmode);
}

// The tiles of a poster are repeated by the placer.
DWORD CSheetSequencer::GetSheetRepetitions() const {
    return settings_.PosterPrinting ? 1 : RepetitionsOf(settings_);
}

bool CSheetSequencer::ForEachRepetition(const std::function<bool(Repetition)>& play) const {
    const DWORD count = GetSheetRepetitions();
    for (DWORD index = 0; index < count; ++index) {
        if (!play({index, count}))
            return false;
    }
    return true;
}

bool CSheetSequencer::NextCopyNeedsOwnSheet() const {
    return copiesFollow_ && duplex_ && sheetDevmode_.dmDuplex != DMDUP_SIMPLEX;
}

bool CSheetSequencer::EmitBlankSide() {
    job_.ClearCellTable();
    return ForEachRepetition([&](Repetition) { return job_.EmitBlankPages(job_.GdiPagesPerSide()); });
}

// A medium that only the duplexer can feed has been printed two-sided, and needs its back.
void CSheetSequencer::FinishPendingBlankBack(DEVMODEW& devmode) {
    if (!std::exchange(job_.PendingBlankBack, false))
        return;
    job_.EmitBlankPages(job_.GdiPagesPerSide());
    sheetDevmode_.dmDuplex = devmode.dmDuplex = DMDUP_SIMPLEX;
    ResetDC(devmode);
}

RotationKind CSheetSequencer::BaseRotationKind() const {
    return settings_.Rotate180 && settings_.RotationAllowed ? RotationKind::Half : RotationKind::Left;
}

RotationKind CSheetSequencer::ManualDuplexRotationKind() const {
    return IsBackRotated() ? RotationKind::Half : RotationKind::Left;
}

// The user always puts the sheets back the same way, so the binding edge is made by turning the first pass.
bool CSheetSequencer::IsBackRotated() const {
    if (!settings_.RotationAllowed)
        return false;
    const bool isUpright = (job_.FirstPageOrientation == DMORIENT_PORTRAIT) != IsTurnedForCells();
    const bool turnsForBinding = firstPass_ && !settings_.Booklet && isUpright != (settings_.BackRotationSense != 0);
    return turnsForBinding != (settings_.Rotate180 != 0);
}

// A sheet of two or six cells reads turned, unless the cells that this processor fills on it are not turned. A sheet
// that its DEVMODE turns, and one of layout kind 3, is taken as turned whichever way its cells lie.
bool CSheetSequencer::IsTurnedForCells() const {
    if (!TurnsSheetForCells(job_.PagesPerSheet))
        return false;
    const bool fillsOwnCells = job_.PlayedPagesPerSheet == job_.PagesPerSheet;
    return settings_.LayoutByDevmode || !job_.IsLayoutKindAnyBut3() || !fillsOwnCells || job_.IsNupCellRotated();
}

RotationKind CSheetSequencer::GetRotationKind(const DEVMODEW& reference, const DEVMODEW& page, RotationKind base) {
    if (page.dmOrientation == reference.dmOrientation)
        return base;
    return base == RotationKind::Left ? RotationKind::Crosswise : RotationKind::CrosswiseHalf;
}

DWORD CSheetSequencer::FirstPageOfLastSheet() const {
    const DWORD pagesPerSheet = 2 * job_.PagesPerSheet;
    return (job_.PageCount - 1) / pagesPerSheet * pagesPerSheet + 1;
}

SheetPosition CSheetSequencer::GetSheetPosition(DWORD firstPageOfSide, bool duplex) const {
    if (!settings_.SpecialPages)
        return SheetPosition::Other;
    if (firstPageOfSide <= job_.PagesPerSheet * (duplex ? 2 : 1))
        return SheetPosition::First;
    const bool isLast =
        duplex ? firstPageOfSide >= FirstPageOfLastSheet() : firstPageOfSide + job_.PagesPerSheet > job_.PageCount;
    return isLast && settings_.LastPageEnabled ? SheetPosition::Last : SheetPosition::Other;
}
