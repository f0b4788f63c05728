#pragma once

#include <array>

#include "uiplugin/engine/feature_handler.h"
#include "uiplugin/features/color/color_transform.h"

// Paints the sample picture of the advanced colour dialog as the seven sliders would change it.
class CColorAdjustHandler final : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
    EngineStatus OnControlCommand(FeatureId feature) override;
    EngineStatus DrawControl(FeatureId control, HWND window, HMODULE presentationModule) override;

private:
    OptionId& ValueOf(FeatureId feature) { return values_[feature - Feature::Brightness]; }
    void UpdatePreview(HWND window);

    CColorTransform transform_;
    HWND pictureWindow_ = nullptr;
    std::array<OptionId, Feature::Black - Feature::Brightness + 1> values_ = {};
};
