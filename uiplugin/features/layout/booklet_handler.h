#pragma once

#include "uiplugin/features/layout/layout_handler.h"

struct DocumentBindingSetting {
    // None, Booklet.
    int kind = 0;
    // Bound on the left edge, on the right edge.
    int layout = 0;
};

HRESULT GetDocumentBinding(const CPrintTicket& ticket, DocumentBindingSetting& setting);
HRESULT SetDocumentBinding(CPrintTicket& ticket, const DocumentBindingSetting& setting);

// The booklet and its edge, as DocumentBinding.
class CBookletHandler : public CLayoutHandler {
protected:
    HRESULT Read(const CPrintTicket& ticket) override;
    HRESULT Write(CPrintTicket& ticket) override;
    LayoutCapabilities Describe() const override;
};
