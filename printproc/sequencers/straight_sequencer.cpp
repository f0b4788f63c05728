#include "printproc/sequencers/straight_sequencer.h"

#include "printproc/failure_cause.h"

bool CStraightSequencer::Run() {
    if (settings_.SpecialPages && job_.GetDocumentPageCount() == 0)
        return RefuseJob();
    const auto firstPageOf = [&](DWORD sheet) { return sheet * job_.PagesPerSheet * (duplex_ ? 2 : 1) + 1; };
    return PrintCopies({Cover::Front, Cover::Back, [&](DWORD sheet) { return !job_.LacksPage(firstPageOf(sheet)); },
                        [&](DWORD sheet) { return PrintSheet(firstPageOf(sheet)); }});
}

bool CStraightSequencer::PrintSheet(DWORD firstPage) {
    const DWORD fullSide = job_.PagesPerSheet;
    const auto onFront = PrintSide(firstPage);
    if (!onFront || !duplex_)
        return onFront.has_value();
    const auto onBack = *onFront == fullSide ? PrintSide(firstPage + fullSide) : 0;
    if (!onBack)
        return false;
    return *onBack == fullSide || PadBlankBack(firstPage + *onFront + *onBack - 1, *onBack == 0);
}

std::optional<DWORD> CStraightSequencer::PrintSide(DWORD firstPage) {
    job_.ClearCellTable();
    std::optional<DWORD> played;
    ForEachRepetition([&](Repetition repetition) { return (played = PlaySide(firstPage, repetition)).has_value(); });
    return played;
}

std::optional<DWORD> CStraightSequencer::PlaySide(DWORD firstPage, Repetition repetition) {
    DEVMODEW* devmode = nullptr;
    DWORD played = 0;
    for (; played < job_.PagesPerSheet; ++played) {
        const DWORD page = firstPage + played;
        const HANDLE spooledPage = job_.PageHandle(page);
        if (!spooledPage && GetLastError() == ERROR_NO_MORE_ITEMS)
            break;
        if (!spooledPage)
            return std::nullopt;
        if (played == 0) {
            devmode = job_.PageDevmode(page);
            if (!devmode || !PreparePageDevmode(page, false, *devmode, GetSheetPosition(page, duplex_), repetition))
                return std::nullopt;
        }
        if (!PlayCell(spooledPage, *devmode, page, played + 1))
            return std::nullopt;
    }
    if (played == 0)
        return played;

    const bool driverFillsCells = job_.PlayedPagesPerSheet == 1;
    if (!driverFillsCells && job_.MixedOrientation && repetition.index == 0)
        job_.MarkMixedOrientation(devmode);
    if (!(driverFillsCells ? job_.EmitBlankPages(job_.PagesPerSheet - played) : job_.EndPage()))
        return std::nullopt;
    FinishPendingBlankBack(*devmode);
    return played;
}

bool CStraightSequencer::PlayCell(HANDLE spooledPage, const DEVMODEW& sideDevmode, DWORD page, DWORD cell) {
    const bool isOwnGdiPage = job_.PlayedPagesPerSheet == 1;
    if ((isOwnGdiPage || cell == 1) && !job_.StartPage())
        return false;
    DEVMODEW* devmode = job_.PageDevmode(page);
    return devmode &&
           placer_.PlacePage(spooledPage, *devmode, job_.PlayedPagesPerSheet, page, isOwnGdiPage ? 1 : cell,
                             GetRotationKind(sideDevmode, *devmode, BaseRotationKind())) &&
           (!isOwnGdiPage || job_.EndPage());
}

// For a two-sided sheet on which the document has ended.
bool CStraightSequencer::PadBlankBack(DWORD lastPage, bool backIsEmpty) {
    const bool fitsOneSide = lastPage <= job_.PagesPerSheet;
    if (!job_.IsPaperPass() || (fitsOneSide && !NextCopyNeedsOwnSheet()))
        return true;
    const bool pads = backIsEmpty && (!settings_.NoTrailingBlankBack || NextCopyNeedsOwnSheet());
    DEVMODEW* devmode = job_.PageDevmode(lastPage);
    return devmode && ForEachRepetition([&](Repetition repetition) {
               return MarkBlankRepetition(*devmode, repetition) &&
                      (!pads || job_.EmitBlankPages(job_.GdiPagesPerSide()));
           });
}
