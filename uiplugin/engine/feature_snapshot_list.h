#pragma once

#include <vector>

#include "common/contracts/feature_store.h"

// The device features as they were before a change, with which a rejected change is undone.
class CFeatureSnapshotList {
public:
    EngineStatus Capture(IFeatureStore* store);
    // Only once for each capture.
    EngineStatus Restore(IFeatureStore* store);
    EngineStatus Clear();

private:
    struct FeatureSnapshot {
        FeatureId feature;
        OptionId currentOption = 0;
        OptionState optionState = OptionState::Available;
        WidgetState displayState = {};
        DWORD requester = 0;
    };

    std::vector<FeatureSnapshot> snapshots_;
};
