// Changing values and states, and who is told: the pages' queue, the driver state, the conflict list.

#include <algorithm>
#include <bitset>

#include "common/guarded.h"
#include "uiplugin/engine/engine_owner.h"
#include "uiplugin/engine/feature_store.h"
#include "uiplugin/engine/record_access.h"

namespace {

// 0 for a kind that does not exist.
DWORD FlagOf(ChangeKind kind) {
    switch (kind) {
    // These four share one flag, so a queued record says that the options changed but not how.
    case ChangeKind::OptionAdded:
    case ChangeKind::OptionRemoved:
    case ChangeKind::OptionRestricted:
    case ChangeKind::OptionAvailable: return ChangeFlag::Options;
    case ChangeKind::DisplayState: return ChangeFlag::DisplayState;
    case ChangeKind::CurrentOption: return ChangeFlag::CurrentOption;
    case ChangeKind::Other: return ChangeFlag::Other;
    }
    return 0;
}

// An option remembers a conflict through a time in which it is unavailable. Answers the state that it gets.
OptionState TrackConflict(OptionInfo& record, OptionState wanted, bool clearConflict) {
    const bool wasAvailable = !IsUnavailable(record.State);
    const bool toConflict = wanted == OptionState::Conflict;
    // Going from unavailable straight to conflict does not count as becoming available, so the
    // conflict is noted below instead of being looked up.
    const bool becameAvailable = !wasAvailable && !IsUnavailable(wanted) && !toConflict;
    const bool becameUnavailable = wasAvailable && IsUnavailable(wanted);
    // An option in conflict that turns unavailable keeps WasConflict at 1. When it is then wanted
    // as Available, the answer is Conflict, unless clearConflict is set, which zeroes the mark and
    // lets Available through.
    const bool backToConflict = becameAvailable && record.WasConflict == 1 && !clearConflict;
    if (clearConflict)
        record.WasConflict = 0;
    else if (!becameAvailable && !becameUnavailable)
        record.WasConflict = toConflict;
    return backToConflict ? OptionState::Conflict : wanted;
}

// The shortcuts mirror whether these two options are offered, which their rules have to hear of.
bool StateTriggersRules(FeatureId feature, OptionId option) {
    return (feature == Feature::PrintQuality && option == Option::MaxDpiQuality) ||
           (feature == Feature::PrintColorAsGrayOptions && option == Option::BlackOnly);
}

bool IsPlace(ConflictPlace place) {
    return place <= ConflictPlace::Tail;
}

}  // namespace

EngineStatus CFeatureStore::NotifyChange(FeatureId feature, ChangeKind kind) {
    const DWORD flag = FlagOf(kind);
    if (!flag || !IsFeatureSupported(feature))
        return kFailure;
    return Guarded(kFailure, [&] {
        // Each feature has at most one queued record, which gathers flags: a new option followed
        // by a new display state gives one record with both. A null node means that the feature
        // was never queued or its record was taken out, so a new one goes to the end.
        auto*& node = pendingIndex_[feature];
        if (!node)
            node = ListAppend(pendingChanges_, ChangeRecord{feature, 0});
        if (!node)
            return kFailure;
        node->value.Flags |= flag;
        // The handler runs last, when the record is complete. It may take the record out of the
        // queue, so the node is not touched afterwards.
        if (driverState_)
            driverState_->NotifyHandlerOfChange(feature, kind);
        return kSuccess;
    });
}

int CFeatureStore::GetPendingChangeCount() {
    return pendingChanges_.GetCount();
}

const CNodeList<ChangeRecord>& CFeatureStore::GetPendingChanges() {
    // This is the live list, not a copy: further notifications change it while the caller holds
    // it.
    return pendingChanges_;
}

EngineStatus CFeatureStore::GetPendingChange(FeatureId feature, ChangeRecord& record) {
    const auto found = pendingIndex_.find(feature);
    // An index entry outlives its record, so a key with a null node also means that nothing is
    // pending.
    if (found == pendingIndex_.end() || !found->second)
        return kFailure;
    record = found->second->value;
    return kSuccess;
}

EngineStatus CFeatureStore::RemovePendingChange(FeatureId feature) {
    const auto found = pendingIndex_.find(feature);
    // The index entry is set to null along with the unlinking, so the next NotifyChange appends a
    // new record instead of writing to the unlinked node.
    return StatusOf(found != pendingIndex_.end() && pendingChanges_.Unlink(std::exchange(found->second, nullptr)));
}

bool CFeatureStore::IsBeingChangedByUser(FeatureId feature) const {
    return driverState_ && driverState_->GetChangedFeature() == feature;
}

void CFeatureStore::MarkChanged(FeatureId feature) {
    if (driverState_)
        Guarded([&] { driverState_->MarkFeatureChanged(feature); });
}

EngineStatus CFeatureStore::ReportToSnapshot(FeatureId feature, OptionId option) {
    // An option that merely opens an editor is no value to compare, so it is passed over and
    // counts as success.
    if (!driverState_ || !IsDeviceFeature(feature) || OpensEditor(feature, option))
        return kSuccess;
    return Guarded(kFailure, [&] { return driverState_->UpdateSnapshotDifference(feature, option); });
}

EngineStatus CFeatureStore::SetCurrentOption(FeatureId feature, OptionId option, OptionState state, DWORD requester,
                                             bool clearRequested, bool force, bool noSelfCheck) {
    // Must come before the first write, since the undo log keeps the feature as it was before its
    // change.
    LogChange(feature);
    FeatureInfo* info = FindInfo(feature);
    if (!info)
        return kFailure;
    if (!info->FeatureState)
        return kSuccess;
    // A locked feature keeps its option but is still marked as changed.
    if (IsLocked(feature)) {
        MarkChanged(feature);
        return kSuccess;
    }
    // Stops rules from overriding the feature that the user is changing. The caller sees success,
    // and noSelfCheck lifts the guard.
    if (!noSelfCheck && IsBeingChangedByUser(feature))
        return kSuccess;
    if (IsUnavailable(state))
        return kFailure;

    // Taken before SetOptionState, whose handlers may change the store. The info pointer stays
    // good across them because entries live as long as the store.
    const OptionId old = info->Current;
    SetOptionState(feature, option, state, false);
    // Looked up only now, because handlers may have added or removed options, and so that it shows
    // the new state when old and new are the same option.
    const OptionInfo* oldRecord = FindOption(feature, old);
    // Without force, the current option gives way only if it is unavailable. With Current 3
    // available, option 5 and no force, 3 stays current, yet 5 gets its state and, if there is a
    // requester, becomes the requested option.
    const bool replaces = force || (oldRecord && IsUnavailable(oldRecord->State));
    ReportToSnapshot(feature, replaces ? option : old);
    if (replaces) {
        // Previous never takes an option that opens an editor from here, so going back leads to a
        // real choice.
        if (!OpensEditor(feature, old))
            info->Previous = old;
        info->Current = option;
    }
    // A forced selection of the same option is no change in itself, but ForceChanged or
    // alwaysNotify_ makes it count. This has to be worked out before ForceChanged is reset below.
    const bool changed = (force ? old != option : replaces) || info->ForceChanged || alwaysNotify_;

    info->Requester = requester;
    // Clearing wins over a requester. A selection with requester 0 leaves Requested alone, which
    // is how RestoreRequested can later undo what a rule chose.
    if (clearRequested)
        info->Requested = 0;
    else if (requester)
        info->Requested = option;
    if (replaces)
        NotifyChange(feature, ChangeKind::CurrentOption);
    UpdateConflict(feature, option);
    info->ForceChanged = 0;
    // Comes last, so that the driver state finds the value, requester and conflict list already
    // updated.
    if (changed)
        MarkChanged(feature);
    return kSuccess;
}

// Sets the user's choice without the checks of SetCurrentOption for a lock, for availability or
// for a change in progress. It neither marks the feature as changed nor updates the conflict list.
EngineStatus CFeatureStore::SetCurrentOptionDirect(FeatureId feature, OptionId option, bool force) {
    LogChange(feature);
    FeatureInfo* info = FindInfo(feature);
    if (!info)
        return kFailure;
    ReportToSnapshot(feature, option);
    // Choosing the current option again returns kFailure and leaves the record as it is, though
    // the snapshot has been told by then.
    if (info->Current == option && !force)
        return kFailure;
    if (!OpensEditor(feature, info->Current))
        info->Previous = info->Current;
    info->Current = info->Requested = option;
    info->Requester = kUserRequester;

    // A choice made in a link is the user's choice of its source too.
    const FeatureUiInfo* ui = FindUi(feature);
    if (ui && ui->SoftLink && HasOption(ui->SoftLinkFeatureId, option)) {
        // Only the requester of the source changes, not its option, but a snapshot holds the
        // requester too, so it has to be logged.
        LogChange(ui->SoftLinkFeatureId);
        FindInfo(ui->SoftLinkFeatureId)->Requester = kUserRequester;
    }
    NotifyChange(feature, ChangeKind::CurrentOption);
    return kSuccess;
}

EngineStatus CFeatureStore::SetOptionState(FeatureId feature, OptionId option, OptionState state, bool clearConflict) {
    LogChange(feature);
    OptionInfo* record = FindOption(feature, option);
    // An option that the feature lacks is not an error as long as the feature itself is supported.
    if (!record)
        return StatusOf(IsFeatureSupported(feature));
    if (IsLocked(feature)) {
        // For a locked feature, only a conflict on its current option gets through; any other
        // request is dropped and reported as success.
        if (state != OptionState::Conflict || option != CurrentOptionOr(feature, option))
            return kSuccess;
        record->IconId = 0;
        if (driverState_)
            driverState_->SetLockedConflict(true);
    }

    const OptionState old = record->State;
    // Worked out from the wanted state before TrackConflict replaces it. An unavailable option
    // stays unavailable when a conflict is wanted, but TrackConflict still remembers the conflict
    // for when the option returns.
    const bool applies = !(IsUnavailable(old) && state == OptionState::Conflict);
    state = TrackConflict(*record, state, clearConflict);
    if (applies) {
        record->State = state;
        NotifyChange(feature,
                     state == OptionState::Available ? ChangeKind::OptionAvailable : ChangeKind::OptionRestricted);
        // Reads the state from the record, so it must follow the write above.
        UpdateConflict(feature, option);
    }
    if (old != state && StateTriggersRules(feature, option))
        MarkChanged(feature);
    return kSuccess;
}

EngineStatus CFeatureStore::SetFeatureState(FeatureId feature, WidgetState state) {
    LogChange(feature);
    FeatureUiInfo* ui = FindUi(feature);
    // A supported feature without a UI record gives kNotFound, while for an unsupported one there
    // is nothing to do, which counts as success.
    if (!ui)
        return IsFeatureSupported(feature) ? kNotFound : kSuccess;
    // A locked feature can still be removed. Other states are ignored for it, again with success.
    if (!IsLocked(feature) || state == WidgetState::Removed) {
        ui->DisplayState = state;
        NotifyChange(feature, ChangeKind::DisplayState);
    }
    return kSuccess;
}

// Handlers hear of each step and may add or remove options, so both walks go by position.
EngineStatus CFeatureStore::ResetToDefaults(FeatureId exceptFeature) {
    EngineStatus result = kFailure;
    for (int position = 0; const auto* found = features_.ValueAt(position); ++position) {
        const FeatureId feature = found->key;
        FeatureInfo& info = found->value->info;
        if (feature == exceptFeature || !found->value->ui)
            continue;
        LogChange(feature);
        const bool keepsOption = info.UiDataStore == kKeptInRegistry;
        // Each feature that is off its default overwrites the result, so the last of them decides
        // the status.
        if (info.Current != info.Default)
            result = ReportToSnapshot(feature, keepsOption ? info.Current : info.Default);
        if (!keepsOption) {
            info.Previous = std::exchange(info.Current, info.Default);
            info.Requester = 0;
            NotifyChange(feature, ChangeKind::CurrentOption);
        }
        // Also done for features that keep their option: their display state and option states
        // still go back.
        ResetStates(feature);
    }

    OptionId paperGroup = 0;
    GetDefaultOption(Feature::PaperGroup, paperGroup);
    // The default paper group becomes the discriminator of the paper sizes: a default of 2 sets it
    // to 2 and has the size list read again. With 0 the sizes are left as they are.
    if (paperGroup != 0) {
        SetFeatureDiscriminator(Feature::PaperSize, paperGroup);
        NotifyChange(Feature::PaperSize, ChangeKind::OptionAdded);
    }
    return result;
}

void CFeatureStore::ResetStates(FeatureId feature) {
    // Needs a feature with an entry and a UI record, which the caller has checked.
    FeatureEntry& entry = *Find(feature);
    if (entry.ui->DisplayState != entry.ui->DefaultDisplayState) {
        entry.ui->DisplayState = entry.ui->DefaultDisplayState;
        NotifyChange(feature, ChangeKind::DisplayState);
    }
    for (int position = 0; OptionInfo* record = entry.options.ValueAddressAt(position); ++position) {
        if (record->State == record->LoadedState)
            continue;
        record->State = record->LoadedState;
        // The icon follows the state, so an option loaded in conflict gets its conflict icon back
        // and any other loses its icon.
        record->IconId = record->State == OptionState::Conflict ? kConflictIcon : 0;
        NotifyChange(feature, ChangeKind::DisplayState);
    }
}

EngineStatus CFeatureStore::UpdateConflict(FeatureId feature, OptionId option, ConflictPlace place) {
    OptionId current = 0;
    if (!IsPlace(place) || GetCurrentOption(feature, current) != kSuccess)
        return kFailure;
    // Only the current option can put a feature on the list, so a state change of another option
    // leaves the list alone.
    if (current != option)
        return kSuccess;
    const OptionInfo* record = FindOption(feature, option);
    return record && record->State == OptionState::Conflict ? AddConflict(feature, option, place)
                                                            : RemoveConflict(feature);
}

EngineStatus CFeatureStore::AddConflict(FeatureId feature, OptionId option, ConflictPlace place) {
    if (!IsDeviceFeature(feature) || !IsPlace(place))
        return kFailure;
    // Keeps the list to one entry per feature. One that is already listed keeps its place and its
    // option, and the call succeeds.
    if (FindConflict(feature))
        return kSuccess;
    return StatusOf(Guarded([&] {
        conflicts_.insert(place == ConflictPlace::Head ? conflicts_.begin() : conflicts_.end(), {feature, option});
    }));
}

EngineStatus CFeatureStore::RemoveConflict(FeatureId feature) {
    if (!IsDeviceFeature(feature))
        return kFailure;
    const bool removed = std::erase_if(conflicts_, [&](const auto& conflict) { return conflict.Feature == feature; });
    // kNothingQueued tells a feature that was not listed from an id that is no device feature.
    return removed ? kSuccess : kNothingQueued;
}

const ConflictEntry* CFeatureStore::FindConflict(FeatureId feature) const {
    const auto found = std::ranges::find(conflicts_, feature, &ConflictEntry::Feature);
    // Points into the vector, so it holds only until the next conflict is added or removed.
    return found != conflicts_.end() ? &*found : nullptr;
}

EngineStatus CFeatureStore::ClearConflicts() {
    conflicts_.clear();
    return kSuccess;
}

EngineStatus CFeatureStore::EnumerateConflicts(const std::function<void(FeatureId, OptionId)>& visit) {
    if (!visit)
        return kFailure;
    std::bitset<Feature::LastDevice - Feature::FirstDevice + 1> visited;
    const auto mark = [&](const ConflictEntry& conflict) { return visited[conflict.Feature - Feature::FirstDevice]; };
    for (;;) {
        // Searches from the front each time, because a visit may change the vector and invalidate
        // iterators. If visiting A removes B and puts C at the head, C comes next and B is never
        // visited.
        const auto next = std::ranges::find_if_not(conflicts_, mark);
        if (next == conflicts_.end())
            return kSuccess;
        // Marked before the visit, since the entry may be gone afterwards. The mark also keeps a
        // feature that is removed and listed again from being visited twice.
        mark(*next) = true;
        visit(next->Feature, next->Option);
    }
}

EngineStatus CFeatureStore::AddConflictSource(FeatureId sourceFeature, FeatureId feature) {
    return StatusOf(Guarded([&] {
        auto& sources = conflictSources_[feature];
        // A source is kept once however many of its rules cause the conflict, in the order in
        // which sources first appeared.
        if (std::ranges::find(sources, sourceFeature) == sources.end())
            sources.push_back(sourceFeature);
    }));
}

EngineStatus CFeatureStore::ForEachConflictSource(FeatureId feature, OptionId option,
                                                  const std::function<void(FeatureId, OptionId, FeatureId)>& visit) {
    if (!visit)
        return kFailure;
    const auto found = conflictSources_.find(feature);
    if (found == conflictSources_.end())
        return kNothingQueued;
    const auto& sources = found->second;
    // Goes by index and rereads the size, so sources that the visitor adds for this feature are
    // visited too.
    for (size_t index = 0; index < sources.size(); ++index) {
        // Looked up again for each source, because a visit may settle the conflict or remove the
        // option; the remaining sources are then skipped.
        const OptionInfo* record = FindOption(feature, option);
        if (record && record->State == OptionState::Conflict)
            visit(feature, option, sources[index]);
    }
    return kSuccess;
}
