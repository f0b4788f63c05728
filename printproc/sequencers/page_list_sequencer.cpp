#include "printproc/sequencers/page_list_sequencer.h"

bool CPageListSequencer::Run() {
    if (job_.GetDocumentPageCount() == 0)
        return false;
    if (settings_.ManualDuplex)
        return RunManualDuplex();
    if (!job_.HasNupOrder() && !job_.ReverseOrder)
        return false;
    const bool isPageByPage = !job_.HasNupOrder() && job_.PlayedPagesPerSheet == 1;
    return PrintSheets(
        BuildSheetPairs(job_.PageCount, job_.PagesPerSheet, duplex_, job_.ReverseOrder), !job_.ReverseOrder,
        [&](const SheetPair& sheet) { return isPageByPage ? PrintReverseSheet(sheet) : PrintNupSheet(sheet); });
}

bool CPageListSequencer::RunManualDuplex() {
    return PrintBothPasses(
        [&](PassOrder order) { return BuildManualDuplexList(job_.PageCount, job_.PagesPerSheet, order); },
        [&](DWORD firstPage) { return GetSheetPosition(firstPage, true); },
        [&](DWORD firstPage, SheetPosition position) { return PrintDuplexSide(firstPage, position); });
}

bool CPageListSequencer::PrintDuplexSide(DWORD firstPage, SheetPosition position) {
    return firstPage > job_.PageCount ? PrintBlankSide(firstPage) : PrintSide(firstPage, position);
}

bool CPageListSequencer::PrintNupSheet(const SheetPair& sheet) {
    const auto positionOf = [&](DWORD firstPage) {
        // Without an order table, the last sheet's tray is for the last side only.
        const SheetPosition position = GetSheetPosition(firstPage, duplex_);
        return position == SheetPosition::Last && !job_.HasNupOrder() ? GetSheetPosition(firstPage, false) : position;
    };
    if (!PrintSide(sheet.front, positionOf(sheet.front)))
        return false;
    if (sheet.back <= job_.PageCount)
        return PrintSide(sheet.back, positionOf(sheet.back));
    return job_.HasNupOrder() ? PadNupBlankBack() : PadReverseBlankBack();
}

bool CPageListSequencer::PadNupBlankBack() {
    // Collated copies together are more than one side.
    const bool isLongJob = job_.Collate && job_.Copies > 1;
    const bool mayLeaveOut = job_.PageCount <= job_.PagesPerSheet && !NextCopyNeedsOwnSheet() &&
                             (isLongJob ? settings_.NoTrailingBlankBack : settings_.OneSideSimplex);
    return !duplex_ || sheetDevmode_.dmDuplex == DMDUP_SIMPLEX || mayLeaveOut || EmitBlankSide();
}

// In reverse order the short sheet comes first, and the next front, of this copy or the next, must not land on its
// back. A document of one side has no next front in its copy.
bool CPageListSequencer::PadReverseBlankBack() {
    const bool mayLeaveOut = job_.PageCount <= job_.PagesPerSheet && !NextCopyNeedsOwnSheet();
    return !duplex_ || sheetDevmode_.dmDuplex == DMDUP_SIMPLEX || mayLeaveOut || EmitBlankSide();
}

bool CPageListSequencer::PrintReverseSheet(SheetPair sheet) {
    if (sheet.back > job_.PageCount)
        return PrintReverseSide(sheet.front) && PadReverseBlankBack();
    if (job_.PagesPerSheet == 1 && !settings_.PaperSizeOverride) {
        const DEVMODEW* front = job_.PageDevmode(sheet.front);
        const DEVMODEW* back = job_.PageDevmode(sheet.back);
        if (!front || !back)
            return false;
        // A change of paper makes two sheets of the pair, which are then in reverse order themselves.
        if (front->dmPaperSize != back->dmPaperSize)
            std::swap(sheet.front, sheet.back);
    }
    return PrintReverseSide(sheet.front) && PrintReverseSide(sheet.back);
}

// Each page is a GDI page; a driver that fills the cells itself gets blank ones for the rest of a side.
bool CPageListSequencer::PrintReverseSide(DWORD firstPage) {
    job_.ClearCellTable();
    const DWORD pages = std::min(job_.PagesPerSheet, job_.PageCount - firstPage + 1);
    for (DWORD page = firstPage; page < firstPage + pages; ++page) {
        if (!ForEachRepetition(
                [&](Repetition repetition) { return PlayReversePage(page, page != firstPage, repetition); }))
            return false;
    }
    const bool endsJob = job_.PageCount == pages && settings_.OneSideSimplex && job_.Copies == 1;
    DEVMODEW* devmode = job_.PageDevmode(firstPage);
    if (!devmode || (!endsJob && !job_.EmitBlankPages(job_.PagesPerSheet - pages)))
        return false;
    FinishPendingBlankBack(*devmode);
    return true;
}

bool CPageListSequencer::PlayReversePage(DWORD page, bool notFirstCell, Repetition repetition) {
    SheetPosition position = GetSheetPosition(page, duplex_);
    if (position == SheetPosition::Last && page != job_.PageCount)
        position = SheetPosition::Other;
    if (!job_.StartPage())
        return false;
    const HANDLE spooledPage = job_.PageHandle(page);
    DEVMODEW* devmode = job_.PageDevmode(page);
    return spooledPage && devmode && PreparePageDevmode(page, notFirstCell, *devmode, position, repetition) &&
           placer_.PlacePage(spooledPage, *devmode, 1, page, 1, BaseRotationKind()) && job_.EndPage();
}

bool CPageListSequencer::PrintSide(DWORD firstPage, SheetPosition position) {
    DEVMODEW* devmode = job_.PageDevmode(firstPage);
    if (!devmode)
        return false;
    job_.ClearCellTable();
    return ForEachRepetition(
        [&](Repetition repetition) { return PlaySide(firstPage, *devmode, position, repetition); });
}

bool CPageListSequencer::PlaySide(DWORD firstPage, DEVMODEW& devmode, SheetPosition position, Repetition repetition) {
    if (!PreparePageDevmode(firstPage, false, devmode, position, repetition))
        return false;
    // Only now is the DC set up for the side's own sheet, which may be of the paper that the pages are fitted to.
    const auto order = job_.HasNupOrder() ? GetNupOrderTable(devmode) : std::span<const BYTE>();
    if (job_.HasNupOrder() && order.empty())
        return false;
    const bool driverFillsCells = job_.PlayedPagesPerSheet == 1;
    for (DWORD cell = 1; cell <= job_.PagesPerSheet; ++cell) {
        const DWORD page = firstPage + (order.empty() ? cell : order[cell - 1]) - 1;
        if ((driverFillsCells || cell == 1) && !job_.StartPage())
            return false;
        if (page <= job_.PageCount && !PlaceListCell(devmode, page, driverFillsCells ? 1 : cell))
            return false;
        if ((driverFillsCells || cell == job_.PagesPerSheet) && !job_.EndPage())
            return false;
    }
    if (!settings_.ManualDuplex)
        FinishPendingBlankBack(devmode);
    return true;
}

// The two tables of 2-up and 6-up are for cells that lie across and cells that lie down, as the pages read: the
// sheet's grid, turned when the pages are turned in their cells.
std::span<const BYTE> CPageListSequencer::GetNupOrderTable(const DEVMODEW& side) const {
    // A sheet that its DEVMODE turned for the cells still holds pages of the orientation they were spooled in.
    const bool isSheetTurned = job_.TurnedForCells.contains(&side);
    const short orientation = side.dmOrientation;
    const bool isPortrait = (orientation == DMORIENT_PORTRAIT) != isSheetTurned;
    const bool isLandscape = (orientation == DMORIENT_LANDSCAPE) != isSheetTurned;
    const bool areCellsTurned = job_.IsNupCellRotated();
    bool variant = isPortrait;
    if (job_.PagesPerSheet == 2 && settings_.LayoutByDevmode) {
        variant = !isPortrait;
    } else if (job_.PagesPerSheet == 2) {
        variant = !job_.IsLayoutKindAnyBut3() || areCellsTurned ? isPortrait : isLandscape;
    } else if (job_.PagesPerSheet == 6 && !job_.IsLayoutKind3()) {
        const bool isTwoSidedTabloid =
            isPortrait && side.dmDuplex != DMDUP_SIMPLEX && sheetDevmode_.dmPaperSize == DMPAPER_TABLOID;
        variant = job_.IsLayoutKindAnyBut3() && (areCellsTurned ? !isLandscape : isLandscape || isTwoSidedTabloid);
    }
    return FindNupOrderTable(job_.PagesPerSheet, settings_.NupOrder, variant);
}

bool CPageListSequencer::PlaceListCell(const DEVMODEW& sideDevmode, DWORD page, DWORD cell) {
    const HANDLE spooledPage = job_.PageHandle(page);
    DEVMODEW* devmode = job_.PageDevmode(page);
    const RotationKind base = settings_.ManualDuplex ? ManualDuplexRotationKind() : BaseRotationKind();
    return spooledPage && devmode &&
           placer_.PlacePage(spooledPage, *devmode, job_.PlayedPagesPerSheet, page, cell,
                             GetRotationKind(sideDevmode, *devmode, base));
}
