#pragma once

#include "uiplugin/engine/feature_store.h"

// The device features as they were before a change, with which a rejected change is undone. The store's undo
// log keeps them, so a capture copies nothing.
class CFeatureSnapshotList {
public:
    EngineStatus Capture(CFeatureStore* store);
    // Only once for each capture.
    EngineStatus Restore(CFeatureStore* store);
    EngineStatus Clear();

private:
    // Whose undo log holds the capture; null when there is none.
    CFeatureStore* captured_ = nullptr;
};
