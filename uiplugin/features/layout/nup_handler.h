#pragma once

#include "uiplugin/features/layout/layout_handler.h"

struct DocumentNUpSetting {
    int pagesPerSheet = 1;
    // RightBottom, BottomRight, LeftBottom, BottomLeft.
    int direction = 0;
    bool borders = false;
};

// A count that the printer does not have is read, and answers E_FAIL; it is written as 1.
HRESULT GetDocumentNUp(const CPrintTicket& ticket, DocumentNUpSetting& setting);
HRESULT SetDocumentNUp(CPrintTicket& ticket, const DocumentNUpSetting& setting);

// Pages per sheet and their order, as DocumentNUp.
class CNupHandler : public CLayoutHandler {
protected:
    HRESULT Read(const CPrintTicket& ticket) override;
    HRESULT Write(CPrintTicket& ticket) override;
    LayoutCapabilities Describe() const override;
};
