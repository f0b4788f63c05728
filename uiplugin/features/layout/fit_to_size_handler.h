#pragma once

#include "uiplugin/features/layout/layout_handler.h"
#include "uiplugin/features/paper/paper_notifications.h"

// In the order of the options of Feature::FitToOtherSizeChoice.
enum class ScalingKind { None, FitToPaper, Percentage };

struct PageScalingSetting {
    ScalingKind kind = ScalingKind::None;
    int percent = 100;
    int scaleToFit = 1;
    // Of the paper to fit onto, in micrometres.
    int width = 215900;
    int height = 279400;
    // 1 when that paper is one without borders. A ticket without it means the paper of that size that has them.
    int borderless = 0;
};

// S_FALSE for no scaling.
HRESULT GetPageScaling(const CPrintTicket& ticket, PageScalingSetting& setting);
HRESULT SetPageScaling(CPrintTicket& ticket, const PageScalingSetting& setting);

// Scaling by a percentage or onto another paper, as PageScaling; and the list of the papers to fit onto.
class CFitToSizeHandler : public CLayoutHandler {
public:
    HRESULT ReadPrintTicket(const CPrintTicket& ticket) override;
    HRESULT WritePrintTicket(CPrintTicket& ticket) override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
    // The first two texts may name Feature::Duplex and an option of it, with which the target is the paper itself.
    EngineStatus Commit(FeatureId feature, const char* data1, const char* data2, const char* data3) override;

protected:
    HRESULT Read(const CPrintTicket& ticket) override;
    HRESULT Write(CPrintTicket& ticket) override;
    LayoutCapabilities Describe() const override;

private:
    void SelectTargetOfSize(PaperOfSize target);
    bool MeasureTarget(PageScalingSetting& setting);
    EngineStatus AddTargetSize(const UserForm& form);
    EngineStatus AddTargetSizes(const UserFormMap& forms);
    EngineStatus SwitchOff();
};
