#pragma once

#include "uiplugin/engine/feature_handler.h"

// Keeps a choice between "default" and "adjusted" in step with the amount that a slider sets, and shows
// the button to that slider only while there is an adjustment.
class CLinkedOptionsHandler final : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
    EngineStatus OnControlCommand(FeatureId feature) override;

private:
    bool IsAtDefault(FeatureId feature) const;
    void Follow(FeatureId leader, FeatureId follower, FeatureId control);
};
