#include "uiplugin/engine/feature_snapshot_list.h"

#include <utility>

#include "common/guarded.h"

EngineStatus CFeatureSnapshotList::Capture(CFeatureStore* store) {
    if (!store)
        return kFailure;
    Clear();
    Guarded([&] {
        store->OpenUndoLog();
        captured_ = store;
    });
    return kSuccess;
}

EngineStatus CFeatureSnapshotList::Restore(CFeatureStore* store) {
    if (!store)
        return kSuccess;
    CFeatureStore* captured = std::exchange(captured_, nullptr);
    if (!captured)
        return kSuccess;
    // Taken whole before the first is set back, as setting one may change others.
    const std::vector<FeatureSnapshot> snapshots = captured->GetUndoLogSnapshots();
    captured->CloseUndoLog();
    for (const FeatureSnapshot& snapshot : snapshots) {
        store->SetCurrentOption(snapshot.feature, snapshot.currentOption, snapshot.optionState,
                                snapshot.requester == kUserRequester ? kUserRequester : 0, /*clearRequested*/ false,
                                /*force*/ true, /*noSelfCheck*/ true);
        store->SetFeatureState(snapshot.feature, snapshot.displayState);
    }
    return kSuccess;
}

EngineStatus CFeatureSnapshotList::Clear() {
    if (captured_)
        std::exchange(captured_, nullptr)->CloseUndoLog();
    return kSuccess;
}
