#pragma once

#include "printproc/sequencers/sheet_sequencer.h"

// Prints the pages in another order than they were spooled in: in two passes for manual two-sided
// printing, by a table within each side, or from the last sheet to the first.
class CPageListSequencer : CSheetSequencer {
public:
    explicit CPageListSequencer(CJobContext& job) : CSheetSequencer(job) {}

    bool Run();

private:
    bool RunManualDuplex();
    bool PrintDuplexSide(DWORD firstPage, SheetPosition position);
    bool PrintNupSheet(const SheetPair& sheet);
    bool PadNupBlankBack();
    bool PrintReverseSheet(SheetPair sheet);
    bool PrintReverseSide(DWORD firstPage);
    bool PlayReversePage(DWORD page, bool notFirstCell, Repetition repetition);
    bool PadReverseBlankBack();

    // A side whose cells are filled in order, or by the n-up order table.
    bool PrintSide(DWORD firstPage, SheetPosition position);
    bool PlaySide(DWORD firstPage, DEVMODEW& devmode, SheetPosition position, Repetition repetition);
    std::span<const BYTE> GetNupOrderTable(const DEVMODEW& devmode) const;
    bool PlaceListCell(const DEVMODEW& sideDevmode, DWORD page, DWORD cell);
};
