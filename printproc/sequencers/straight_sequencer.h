#pragma once

#include "printproc/sequencers/sheet_sequencer.h"

// Prints the pages in the order in which they were spooled, without waiting for the end of the job.
class CStraightSequencer : CSheetSequencer {
public:
    explicit CStraightSequencer(CJobContext& job) : CSheetSequencer(job) {}

    bool Run();

private:
    bool PrintSheet(DWORD firstPage);
    // Answers how many pages the side got, which is fewer than it holds where the document ends.
    std::optional<DWORD> PrintSide(DWORD firstPage);
    std::optional<DWORD> PlaySide(DWORD firstPage, Repetition repetition);
    bool PlayCell(HANDLE spooledPage, const DEVMODEW& sideDevmode, DWORD page, DWORD cell);
    bool PadBlankBack(DWORD lastPage, bool backIsEmpty);
};
