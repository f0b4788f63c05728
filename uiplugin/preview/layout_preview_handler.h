#pragma once

#include "uiplugin/engine/feature_handler.h"

// Paints the picture of the sheet on the settings pages. A click on it swaps portrait and landscape.
class CLayoutPreviewHandler : public CFeatureHandler {
public:
    EngineStatus OnControlCommand(FeatureId feature) override;
    EngineStatus DrawControl(FeatureId control, HWND window, HMODULE presentationModule) override;

protected:
    // A request without a window is for the last one. Null when there has been none.
    HWND TakeControlWindow(HWND window);
    HMODULE ResourceModule() const { return services_ ? services_->GetResourceModule() : nullptr; }

private:
    HWND controlWindow_ = nullptr;
};
