#include "printproc/sequencers/booklet_sequencer.h"

#include "printproc/failure_cause.h"

namespace {

constexpr DWORD kCellsPerSide = 2;

bool IsOnOutermostSheet(const BookletSide& side) {
    return std::ranges::min(side) <= 2;
}

}  // namespace

bool CBookletSequencer::Run() {
    if (job_.GetDocumentPageCount() == 0)
        return RefuseJob();
    return settings_.ManualDuplex ? RunManualDuplex() : RunAutoDuplex();
}

bool CBookletSequencer::RunAutoDuplex() {
    job_.BookletSheets = BookletSheetCount(job_.PageCount);
    const auto printSheet = [&](DWORD index) {
        const auto [first, second] =
            ComposeSheet(job_.PageCount, index, settings_.Booklet, job_.DuplexKind, job_.ReverseOrder);
        return PrintBookletSheet({{first[0], first[1], second[0], second[1]},
                                  index == 0 ? 1 : std::min(first[0], job_.PageCount),
                                  GetSidePosition(first)});
    };
    return PrintCopies(
        {Cover::Front, Cover::Back, [&](DWORD index) { return index < job_.BookletSheets; }, printSheet});
}

bool CBookletSequencer::RunManualDuplex() {
    return PrintBothPasses(
        [&](PassOrder order) { return BuildManualDuplexSheets(job_.PageCount, settings_.Booklet, order); },
        [&](const BookletSide& side) { return GetSidePosition(side); },
        [&](const BookletSide& side, SheetPosition position) {
            const DWORD reference = IsOnOutermostSheet(side) ? 1 : std::min(side[0], job_.PageCount);
            return PrintBookletSheet({{side[0], side[1]}, reference, position});
        });
}

SheetPosition CBookletSequencer::GetSidePosition(const BookletSide& side) const {
    if (IsOnOutermostSheet(side))
        return SheetPosition::First;
    const DWORD middlePage = BookletSheetCount(job_.PageCount) * kCellsPerSide;
    const bool isInnermost = std::ranges::min(side) + 1 >= middlePage;
    return isInnermost && settings_.LastPageEnabled ? SheetPosition::Last : SheetPosition::Other;
}

bool CBookletSequencer::PrintBookletSheet(const Sheet& sheet) {
    const DEVMODEW* reference = job_.PageDevmode(sheet.referencePage);
    if (!reference)
        return false;
    const bool leavesOutInside = job_.PageCount == 1 && settings_.OneSideSimplex && !NextCopyNeedsOwnSheet();
    for (DWORD index = 0; index < sheet.cells.size(); index += kCellsPerSide) {
        job_.ClearCellTable();
        if (leavesOutInside && !Exists(sheet.cells[index]) && !Exists(sheet.cells[index + 1]))
            continue;
        if (!ForEachRepetition([&](Repetition repetition) { return PlaySide(sheet, index, *reference, repetition); }))
            return false;
    }
    return true;
}

bool CBookletSequencer::PlaySide(const Sheet& sheet, DWORD firstIndex, const DEVMODEW& reference,
                                 Repetition repetition) {
    if (!job_.StartPage())
        return false;
    bool isPrepared = false;
    for (DWORD index = firstIndex; index < firstIndex + kCellsPerSide; ++index) {
        const DWORD page = sheet.cells[index];
        if (!Exists(page))
            continue;
        const HANDLE spooledPage = job_.PageHandle(page);
        DEVMODEW* devmode = job_.PageDevmode(page);
        if (!spooledPage || !devmode)
            return false;
        // Also when the first cell is blank: that side needs its paper and tray like any other.
        if (!std::exchange(isPrepared, true) && !PreparePageDevmode(page, false, *devmode, sheet.position, repetition))
            return false;
        if (!ReportWatermarkCells(sheet, index) ||
            !placer_.PlacePage(spooledPage, *devmode, kCellsPerSide, page, index - firstIndex + 1,
                               GetBookletRotationKind(reference, *devmode, index)))
            return false;
        if (job_.MixedOrientation)
            job_.MarkMixedOrientation(devmode);
    }
    return job_.EndPage();
}

bool CBookletSequencer::ReportWatermarkCells(const Sheet& sheet, DWORD index) {
    if (!settings_.Watermark || !job_.IsLayoutKind3())
        return true;
    if (settings_.ManualDuplex)
        std::ranges::copy(sheet.cells, job_.Cells.BookletPages);
    const bool isFollowedByBlank = index + 1 < sheet.cells.size() && !Exists(sheet.cells[index + 1]);
    if (index == 0 || !Exists(sheet.cells[index - 1]) || (isFollowedByBlank && !job_.ReverseOrder))
        return true;
    const DEVMODEW* previous = job_.PageDevmode(sheet.cells[index - 1]);
    if (previous)
        job_.Cells.BookletWatermarkOrientation = previous->dmOrientation;
    return previous != nullptr;
}

RotationKind CBookletSequencer::GetBookletRotationKind(const DEVMODEW& reference, const DEVMODEW& page,
                                                       DWORD index) const {
    if (settings_.ManualDuplex)
        return GetRotationKind(reference, page, ManualDuplexRotationKind());
    const bool isUpsideDown = job_.DuplexKind == DuplexEdge::Long && index >= kCellsPerSide;
    return GetRotationKind(reference, page, isUpsideDown ? RotationKind::Right : RotationKind::Left);
}
