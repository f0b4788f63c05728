#pragma once

#include "printproc/sequencers/sheet_sequencer.h"

// Prints two pages on each side so that the stack, folded in the middle, reads in order.
class CBookletSequencer : CSheetSequencer {
public:
    explicit CBookletSequencer(CJobContext& job) : CSheetSequencer(job) {}

    bool Run();

private:
    struct Sheet {
        // Two cells for each side, in the order in which they are printed.
        std::vector<DWORD> cells;
        // The page that gives the sheet its orientation.
        DWORD referencePage;
        SheetPosition position;
    };

    bool RunAutoDuplex();
    bool RunManualDuplex();
    SheetPosition GetSidePosition(const BookletSide& side) const;
    bool PrintBookletSheet(const Sheet& sheet);
    bool PlaySide(const Sheet& sheet, DWORD firstIndex, const DEVMODEW& reference, Repetition repetition);
    bool ReportWatermarkCells(const Sheet& sheet, DWORD index);
    RotationKind GetBookletRotationKind(const DEVMODEW& reference, const DEVMODEW& page, DWORD index) const;
    bool Exists(DWORD page) const { return page <= job_.PageCount; }
};
