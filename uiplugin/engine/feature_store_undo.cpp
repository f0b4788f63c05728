// The undo log, from which a rejected change is undone.

#include "uiplugin/engine/feature_store.h"

std::optional<FeatureSnapshot> CFeatureStore::ReadSnapshot(FeatureId feature) const {
    const auto* found = features_.Find(feature);
    if (!found)
        return std::nullopt;
    const FeatureEntry& entry = **found;
    FeatureSnapshot snapshot{.feature = feature, .currentOption = entry.info.Current};
    if (const OptionInfo* record = entry.options.Find(entry.info.Current))
        snapshot.optionState = record->State;
    snapshot.displayState = entry.ui ? entry.ui->DisplayState : WidgetState::Removed;
    snapshot.requester = entry.info.Requester;
    return snapshot;
}

// A snapshot looks each feature up, which makes the options that it put off; so does opening the log. What
// making them changes of a feature already passed is logged, as a copy taken then would have kept it.
EngineStatus CFeatureStore::OpenUndoLog() {
    undoLog_.logged.reset();
    undoLog_.open = true;
    for (FeatureId from = Feature::FirstDevice;;) {
        FeatureId deferred = Feature::LastDevice;
        for (const FeatureId feature : deferredOptions_) {
            if (feature >= from && feature < deferred)
                deferred = feature;
        }
        if (deferred == Feature::LastDevice)
            break;
        undoLog_.takenBelow = deferred;
        Find(deferred);
        from = deferred + 1;
    }
    undoLog_.takenBelow = Feature::LastDevice;
    return kSuccess;
}

void CFeatureStore::LogFirstChange(FeatureId feature) {
    const size_t index = feature - Feature::FirstDevice;
    if (undoLog_.logged[index])
        return;
    undoLog_.logged[index] = true;
    undoLog_.before[index] = ReadSnapshot(feature);
}

// A feature that was not logged has not changed since the log was opened.
std::vector<FeatureSnapshot> CFeatureStore::GetUndoLogSnapshots() const {
    std::vector<FeatureSnapshot> snapshots;
    if (!undoLog_.open)
        return snapshots;
    snapshots.reserve(kSnapshotCount);
    for (FeatureId feature = Feature::FirstDevice; feature < Feature::LastDevice; ++feature) {
        const size_t index = feature - Feature::FirstDevice;
        const auto snapshot = undoLog_.logged[index] ? undoLog_.before[index] : ReadSnapshot(feature);
        if (snapshot)
            snapshots.push_back(*snapshot);
    }
    return snapshots;
}

void CFeatureStore::CloseUndoLog() {
    undoLog_.open = false;
}
