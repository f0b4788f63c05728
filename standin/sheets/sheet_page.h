#pragma once

#include "common/owners.h"
#include "standin/sheets/common_sheets.h"

namespace standin {

// One tab of the sheet. `link` is its way back to the callback that added it.
class SheetPage : Pinned {
public:
    virtual ~SheetPage() = default;

    // What to hand to PropertySheetW. It points into this object.
    virtual PROPSHEETPAGEW Describe() = 0;

    PSPINFO link = {};
};

}  // namespace standin
