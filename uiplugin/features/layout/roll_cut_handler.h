#pragma once

#include "uiplugin/features/layout/layout_handler.h"

struct RollCutSetting {
    // At the paper's size, not at all.
    int cut = 0;
    // Off, On.
    int saveRoll = 0;
};

HRESULT GetRollCut(const CPrintTicket& ticket, RollCutSetting& setting);
HRESULT SetRollCut(CPrintTicket& ticket, const RollCutSetting& setting);

// Cutting and saving roll paper, as DocumentRollCut. Each of the two features has an instance, which maps both.
class CRollCutHandler : public CLayoutHandler {
protected:
    HRESULT Read(const CPrintTicket& ticket) override;
    HRESULT Write(CPrintTicket& ticket) override;
    LayoutCapabilities Describe() const override;
};
