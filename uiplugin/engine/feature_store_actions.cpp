// Carrying out the actions of constraint rules. An action that fails midway is not undone.

#include "common/guarded.h"
#include "uiplugin/engine/constraint_action.h"
#include "uiplugin/engine/engine_owner.h"
#include "uiplugin/engine/feature_store.h"

// Splits the actions in two. The cases listed here check for the option themselves or work without
// one, and the rest go to ApplyToPresentOption, which relies on the option being there. The
// priority counts only for the actions that go through Outranks; the others act whatever ran
// before.
EngineStatus CFeatureStore::ApplyConstraintActions(FeatureId feature, OptionId option, ActionType type, bool force,
                                                   DWORD priority) {
    const FeatureInfo* info = FindInfo(feature);
    if (!info)
        return kFailure;
    switch (type) {
    case ActionType::EnableAndSelect: return EnableAndSelect(feature, option, force, priority);
    case ActionType::SelectAndDisable: return SelectAndDisable(feature, option, force, priority);
    // SetFeatureState answers kNotFound for a supported feature without a UI record, and the
    // comparison folds that into a plain failure.
    case ActionType::RemoveFeature: return StatusOf(SetFeatureState(feature, WidgetState::Removed) == kSuccess);
    case ActionType::HideFeature: return StatusOf(SetFeatureState(feature, WidgetState::Hidden) == kSuccess);
    case ActionType::SelectAsUser:
        // When the option is missing, the current one is selected again in the user's name, so
        // that it becomes the requested option.
        return HasOption(feature, option) ? OfferAndSelect(feature, option, force, kUserRequester)
                                          : Select(feature, CurrentOptionOr(feature, option), force, kUserRequester);
    case ActionType::RestoreRequested:
        // Always forced: the flag says whether the request is then forgotten.
        return RestoreRequested(feature, force);
    case ActionType::SelectDefault:
        return HasOption(feature, info->Default) ? SelectRanked(feature, info->Default, force, priority) : kFailure;
    case ActionType::SetDiscriminator: return SetFeatureDiscriminator(feature, option);
    // Changes nothing in the store; it only queues the feature so that its options are read again.
    case ActionType::RefreshOptions: return NotifyChange(feature, ChangeKind::OptionAdded);
    default:
        return HasOption(feature, option) ? ApplyToPresentOption(feature, option, type, force, priority) : kFailure;
    }
}

EngineStatus CFeatureStore::ApplyToPresentOption(FeatureId feature, OptionId option, ActionType type, bool force,
                                                 DWORD priority) {
    switch (type) {
    case ActionType::Select:
        if (AreMessagesSuppressed() || IsUserChoiceRespected(feature))
            return kFailure;
        // Comes before the ranks are compared, so the option stays available even when
        // SelectRanked turns the selection down.
        SetOptionState(feature, option, OptionState::Available);
        return SelectRanked(feature, option, force, priority);
    case ActionType::MakeUnavailable: return SetOptionState(feature, option, OptionState::Unavailable);
    case ActionType::MarkConflict: return SetOptionState(feature, option, OptionState::Conflict);
    case ActionType::RemoveOption: return RemoveOption(feature, option);
    case ActionType::MakeAvailable: return SetOptionState(feature, option, OptionState::Available);
    case ActionType::Constrain: return SetOptionState(feature, option, OptionState::Constrained);
    // Unlike MakeAvailable, this also drops the remembered conflict, so an option that was
    // unavailable does not come back in conflict.
    case ActionType::ClearConflict: return SetOptionState(feature, option, OptionState::Available, true);
    // Requester 0 with the clear flag leaves the feature with neither a requester nor a requested
    // option.
    case ActionType::SelectAndForget: return OfferAndSelect(feature, option, force, 0, true);
    case ActionType::SelectAlways: return AreMessagesSuppressed() ? kFailure : OfferAndSelect(feature, option, force);
    case ActionType::SelectUnlessUserSet:
        return IsUserChoiceRespected(feature) ? kFailure : OfferAndSelect(feature, option, force);
    default: return kFailure;
    }
}

EngineStatus CFeatureStore::RecordFeatureValue(FeatureId feature, DWORD priority) {
    // The resolution follows every rule, whatever ran before.
    if (feature == Feature::Resolution || !IsFeatureSupported(feature))
        return kFailure;
    // A later record replaces the earlier one. Resolution never gets one, so Outranks lets every
    // priority through for it.
    return StatusOf(Guarded([&] { changePriorities_[feature] = priority; }));
}

EngineStatus CFeatureStore::ClearChangeMap() {
    changePriorities_.clear();
    return kSuccess;
}

bool CFeatureStore::Outranks(FeatureId feature, DWORD priority) const {
    const auto recorded = changePriorities_.find(feature);
    // The lower number wins and a tie loses: with 5 on record, 3 passes while 5 and 7 are refused.
    // A feature without a record accepts any priority.
    return recorded == changePriorities_.end() || priority < recorded->second;
}

bool CFeatureStore::AreMessagesSuppressed() const {
    return driverState_ && driverState_->AreMessagesSuppressed();
}

bool CFeatureStore::IsUserChoiceRespected(FeatureId feature) {
    const FeatureInfo* info = FindInfo(feature);
    // Needs a feature that has an info record, which ApplyConstraintActions has checked before any
    // action runs.
    return info->RespectUserSelection && info->Requester;
}

EngineStatus CFeatureStore::Select(FeatureId feature, OptionId option, bool force, DWORD requester,
                                   bool clearRequested) {
    // The last argument keeps the self check on, so a rule does not replace the option of the
    // feature that the user is changing right now.
    return SetCurrentOption(feature, option, OptionState::Available, requester, clearRequested, force, false);
}

EngineStatus CFeatureStore::OfferAndSelect(FeatureId feature, OptionId option, bool force, DWORD requester,
                                           bool clearRequested) {
    // SetCurrentOption can return early, for instance while the user is changing the feature.
    // Setting the state here offers the option even then.
    SetOptionState(feature, option, OptionState::Available);
    return Select(feature, option, force, requester, clearRequested);
}

EngineStatus CFeatureStore::SelectRanked(FeatureId feature, OptionId option, bool force, DWORD priority) {
    if (!Outranks(feature, priority))
        return kFailure;
    // Recorded before the selection, because handlers that run inside Select may apply further
    // rules to this feature and must meet this priority.
    RecordFeatureValue(feature, priority);
    return Select(feature, option, force);
}

EngineStatus CFeatureStore::EnableAndSelect(FeatureId feature, OptionId option, bool force, DWORD priority) {
    if (!Outranks(feature, priority))
        return kFailure;
    // The priority is recorded only when the feature was not enabled yet. For an enabled feature
    // the option is selected without a record, and the next rule is compared with whatever stood
    // there before.
    if (GetFeatureState(feature) != WidgetState::Enabled &&
        SetFeatureState(feature, WidgetState::Enabled) == kSuccess) {
        SetOptionState(feature, option, OptionState::Available);
        RecordFeatureValue(feature, priority);
    }
    if (HasOption(feature, option))
        Select(feature, option, force);
    return kSuccess;
}

EngineStatus CFeatureStore::SelectAndDisable(FeatureId feature, OptionId option, bool force, DWORD priority) {
    if (!Outranks(feature, priority))
        return kFailure;
    // The selection stands even if the call then fails: a feature that is already disabled gets
    // the option but returns kFailure, and no priority is recorded.
    if (HasOption(feature, option))
        Select(feature, option, force);
    if (GetFeatureState(feature) == WidgetState::Disabled ||
        SetFeatureState(feature, WidgetState::Disabled) != kSuccess)
        return kFailure;
    RecordFeatureValue(feature, priority);
    return kSuccess;
}

EngineStatus CFeatureStore::RestoreRequested(FeatureId feature, bool clearRequested) {
    const FeatureInfo* info = FindInfo(feature);
    // With Requested 7 no longer among the options and Default 1, option 1 is selected. Unless the
    // request is to be cleared, selecting as the user also writes 1 into Requested.
    const OptionId option = HasOption(feature, info->Requested) ? info->Requested : info->Default;
    return HasOption(feature, option) ? Select(feature, option, true, kUserRequester, clearRequested) : kFailure;
}
