#include "uiplugin/engine/feature_snapshot_list.h"

#include <utility>

#include "common/guarded.h"

EngineStatus CFeatureSnapshotList::Capture(IFeatureStore* store) {
    if (!store)
        return kFailure;
    Clear();
    Guarded([&] {
        // The last device feature is the installation's, and no page changes it.
        for (FeatureId feature = Feature::FirstDevice; feature < Feature::LastDevice; ++feature) {
            FeatureSnapshot snapshot{.feature = feature};
            if (store->GetFeatureSnapshot(feature, snapshot.currentOption, snapshot.optionState, snapshot.displayState,
                                          snapshot.requester) != kFailure)
                snapshots_.push_back(snapshot);
        }
    });
    return kSuccess;
}

EngineStatus CFeatureSnapshotList::Restore(IFeatureStore* store) {
    if (!store)
        return kSuccess;
    for (const FeatureSnapshot& snapshot : std::exchange(snapshots_, {})) {
        store->SetCurrentOption(snapshot.feature, snapshot.currentOption, snapshot.optionState,
                                snapshot.requester == kUserRequester ? kUserRequester : 0, /*clearRequested*/ false,
                                /*force*/ true, /*noSelfCheck*/ true);
        store->SetFeatureState(snapshot.feature, snapshot.displayState);
    }
    return kSuccess;
}

EngineStatus CFeatureSnapshotList::Clear() {
    snapshots_.clear();
    return kSuccess;
}
