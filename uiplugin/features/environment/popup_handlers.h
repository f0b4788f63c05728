#pragma once

// The "Do not show this message again" boxes. Each is a feature: option 1 shows the message, 2 does not.

#include <vector>

#include "common/printer_access.h"
#include "uiplugin/engine/feature_handler.h"

// What the two handlers have in common.
class CPopupHandlerBase : public CFeatureHandler {
protected:
    // The flags are the user's, so the printer is only read.
    HANDLE OwnPrinter() const { return services_->GetPrinterHandle(); }
    EngineStatus ShowAgain(HANDLE printer, FeatureId popup);
};

// Serves the pop-ups that the product's table FDT6334 lists.
class CPopupSettingsHandler final : public CPopupHandlerBase {
public:
    EngineStatus Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) override;
    EngineStatus Initialize() override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
    EngineStatus Commit(FeatureId feature, const char*, const char*, const char*) override;

private:
    EngineStatus LoadPopupIds();
    EngineStatus ResetPopups();
    EngineStatus QueryPopup(const FeatureId* popup, LONG* answer) const;

    IProductDbQuery* query_ = nullptr;
    std::vector<FeatureId> popupIds_;
};

// Serves the margin mode, and the one pop-up that warns of minimized margins.
class CMarginModeHandler final : public CPopupHandlerBase {
public:
    EngineStatus Initialize() override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
    EngineStatus OnControlCommand(FeatureId feature) override;
    EngineStatus QueryOptionText(FeatureId feature, const char* data1, const char* data2, const char* data3,
                                 LONG& result) override;
};
