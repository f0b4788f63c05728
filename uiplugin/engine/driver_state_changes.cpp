// What follows from a user's change: rules, conflicts, queued changes, and whether anything is left to apply.

#include <algorithm>

#include "common/text.h"
#include "uiplugin/engine/driver_state.h"

namespace {

// The FeatureState with which a feature's changes reach its handler and the rules.
constexpr DWORD kFeatureActive = 3;
// Ends rules that trigger one another without end.
constexpr int kMostChanges = 200;

constexpr DWORD kConflictWindow = 216;
constexpr wchar_t kConflictContainer[] = L"Feature unavailable";
constexpr DWORD kSettingsUnsavedText = 25005;
// The option that holds the text of a line of that message.
constexpr OptionId kLineText = 1;

// The options of Feature::SettingsChanged.
constexpr OptionId kUnchanged = 1;
constexpr OptionId kChanged = 2;

// What these controls do happens inside a dialog, and is no change to roll back.
bool GetControlCommitFlag(FeatureId control) {
    constexpr FeatureId kDialogOnlyControl = 6551;
    constexpr FeatureId kNeverCommit[] = {Feature::PaperGroup, Feature::PaperTreeAccept, Feature::MediaTreeAccept,
                                          kDialogOnlyControl};
    return (control < Feature::FirstCustomFormControl || control > Feature::LastCustomFormControl) &&
           std::ranges::count(kNeverCommit, control) == 0;
}

void Invalidate(HWND window, bool erase) {
    if (RECT client; window && GetClientRect(window, &client))
        InvalidateRect(window, &client, erase);
}

void SetLine(IFeatureStore& store, FeatureId line, std::wstring_view text) {
    OptionInfo record{};
    CopyText(record.DisplayText, text);
    CopyText(record.OptionName, text);
    store.AddOption(line, kLineText, record);
}

}  // namespace

IFeatureHandler* CDriverState::ListenerOf(FeatureId feature) const {
    const FeatureRecord* record = GetFeatureRecord(feature);
    return record && record->state == kFeatureActive ? record->handler : nullptr;
}

void CDriverState::StartChange(FeatureId feature) {
    if (constraintManager_) {
        constraintManager_->ClearChangeMap();
        constraintManager_->StartChange();
    }
    changeCount_ = 0;
    changedFeature_ = feature;
}

bool CDriverState::GetCommitFlag(FeatureId feature) {
    bool opensEditor = false;
    store_->IsUserDefinedOption(feature, store_->CurrentOptionOr(feature, 0), opensEditor);
    return !opensEditor && GetControlCommitFlag(feature);
}

EngineStatus CDriverState::CanCommitControl(FeatureId control, DWORD flags) {
    if (!GetControlCommitFlag(control) || !(flags & kCaptureSnapshot))
        return kSuccess;
    return Guarded(kFailure, [&] { return snapshotList_.Capture(store_.get()); });
}

EngineStatus CDriverState::OnFeatureChanged(FeatureId feature, bool commit) {
    if (store_)
        store_->SetLinkTracking(commit);
    StartChange(feature);
    if (ListenerOf(feature)) {
        // The change heads the list of conflicts, so any further entry is a feature that it clashes with.
        if (commit && GetCommitFlag(feature)) {
            store_->ClearConflicts();
            store_->AddConflict(feature, store_->CurrentOptionOr(feature, 0), ConflictPlace::Head);
        }
        OnControlCommand(feature);
        MarkFeatureChanged(feature);
        ProcessQueuedMessage();
    }
    InvalidateControls();
    return kSuccess;
}

EngineStatus CDriverState::OnProgramChange(FeatureId feature) {
    const bool isNested = std::exchange(isProgramChange_, true);
    const ScopeExit changed([&] { isProgramChange_ = isNested; });
    return OnFeatureChanged(feature, true);
}

EngineStatus CDriverState::MarkFeatureChanged(FeatureId feature) {
    if (feature != Feature::SettingsChanged && changeCount_ < kMostChanges)
        ++changeCount_;
    if (changeCount_ < kMostChanges)
        EvaluateConstraints(feature);
    return kSuccess;
}

EngineStatus CDriverState::ApplyWithdrawals() {
    if (!hasRules_)
        return kFailure;
    StartChange(0);
    return constraintManager_->ApplyWithdrawals();
}

EngineStatus CDriverState::EvaluateConstraints(FeatureId feature) {
    return constraintManager_ ? constraintManager_->ApplyConstraints(feature) : kFailure;
}

EngineStatus CDriverState::QueueFeatureMessage(FeatureId feature, OptionId value, DWORD action, DWORD source) {
    if (action > MessageAction::Last || std::ranges::count(messageQueue_, feature, &QueuedFeatureMessage::feature) > 0)
        return kFailure;
    const bool hasValue =
        source == MessageSource::GivenValue || (source == MessageSource::PreviousOption && store_ &&
                                                (store_->GetPreviousOption(feature, value) == kSuccess ||
                                                 store_->GetDefaultOption(feature, value) == kSuccess));
    return StatusOf(hasValue && Guarded([&] { messageQueue_.push_back({feature, value, action}); }));
}

// Takes one message; the change that it makes takes the next.
void CDriverState::ProcessQueuedMessage() {
    if (messageQueue_.empty())
        return;
    const auto [feature, value, action] = messageQueue_.back();
    messageQueue_.pop_back();
    if (action != MessageAction::SetOption)
        return;
    store_->SetCurrentOptionDirect(feature, value);
    if (OptionState state{};
        store_->GetOptionState(feature, value, state) == kSuccess && state == OptionState::Unavailable)
        store_->SetOptionState(feature, value, OptionState::Available);
    OnFeatureChanged(feature, true);
}

EngineStatus CDriverState::ResolveConstraintConflicts(FeatureId feature, bool& conflict, bool commit, bool quiet) {
    if (!store_)
        return kFailure;
    const ScopeExit clearConflicts([&] { store_->ClearConflicts(); });
    if (!commit || !GetCommitFlag(feature))
        return kSuccess;
    const bool resolved = Guarded([&] {
        const auto conflicts = CollectConflicts();
        const bool clashes = conflicts.size() > 1;
        if (clashes) {
            Guarded([&] { ReportConflicts(conflicts, quiet); });
            RollBack();
        }
        store_->DrainLinkOptions(clashes);
        snapshotList_.Clear();
        conflict = clashes;
    });
    store_->SetLinkTracking(false);
    lockedConflict_ = false;
    return StatusOf(resolved);
}

// The rules first add the features that cause the listed conflicts, and take out those that no longer hold.
std::vector<ConflictEntry> CDriverState::CollectConflicts() {
    if (constraintManager_) {
        store_->EnumerateConflicts([&](FeatureId feature, OptionId option) {
            constraintManager_->CollectConflicts(feature, option, store_.get());
        });
    }
    std::vector<ConflictEntry> conflicts;
    store_->EnumerateConflicts([&](FeatureId feature, OptionId option) { conflicts.push_back({feature, option}); });
    return conflicts;
}

void CDriverState::ReportConflicts(const std::vector<ConflictEntry>& conflicts, bool quiet) {
    for (FeatureId line = Feature::FirstConflictLine; line <= Feature::LastConflictLine; ++line)
        store_->RemoveOption(line, kLineText);
    if (quiet)
        return;
    for (const FeatureId heading : {Feature::ConflictHeading1, Feature::ConflictHeading2})
        SetLine(*store_, heading, GetFeatureText(heading));
    FeatureId line = Feature::FirstConflictEntry;
    for (const auto& [feature, option] : conflicts) {
        const std::wstring texts[] = {GetFeatureText(feature), L":", GetOptionText(feature, option)};
        if (line + std::size(texts) > Feature::LastConflictLine + 1)
            break;
        for (const std::wstring& text : texts)
            SetLine(*store_, line++, text);
    }
    if (!lockedConflict_)
        ShowMessage(kConflictWindow, kConflictContainer);
}

void CDriverState::RollBack() {
    SetActionsEnabled(false);
    const ScopeExit enableActions([&] { SetActionsEnabled(true); });
    snapshotList_.Restore(store_.get());
    InvalidateControls();
}

std::wstring CDriverState::GetFeatureText(FeatureId feature) {
    DWORD id = 0;
    store_->GetFeatureStringId(feature, id);
    return LoadText(id);
}

std::wstring CDriverState::GetOptionText(FeatureId feature, OptionId option) {
    if (DWORD id = 0; store_->GetOptionStringId(feature, option, id) == kSuccess && id != 0)
        return LoadText(id);
    wchar_t text[kOptionTextSize] = {};
    store_->GetOptionText(feature, option, text);
    return text;
}

EngineStatus CDriverState::SetLockedConflict(bool lockedConflict) {
    lockedConflict_ = lockedConflict;
    return kSuccess;
}

EngineStatus CDriverState::SetMessagesSuppressed(bool suppressed) {
    messagesSuppressed_ = suppressed;
    return kSuccess;
}

EngineStatus CDriverState::Apply() {
    CNodeList<FeatureId> saved;
    if (store_)
        store_->GetSavedFeatureList(saved);
    ForEachHandler(kFailure, [&](IFeatureHandler& handler) {
        for (const FeatureId feature : saved) {
            OptionId defaultOption = 0;
            store_->GetDefaultOption(feature, defaultOption);
            if (store_->CurrentOptionOr(feature, defaultOption) != defaultOption)
                handler.OnApply();
        }
        return kSuccess;
    });
    // The sheet closes all the same, and the DEVMODE keeps what it held.
    if (plugin_ && sheetParameters_ && plugin_->SyncPublicDevmode(sheetParameters_) != kSuccess) {
        if (!std::exchange(hasToldUnsaved_, true))
            TellUser(kSettingsUnsavedText);
        return kFailure;
    }
    return kSuccess;
}

EngineStatus CDriverState::OnControlAction(FeatureId feature) {
    WithHandlerOf(feature, [&](auto& handler) { return handler.OnControlAction(feature); });
    return kSuccess;
}

EngineStatus CDriverState::OnControlCommand(FeatureId feature) {
    changedFeature_ = feature;
    WithHandlerOf(feature, [&](auto& handler) { return handler.OnControlCommand(feature); });
    return kSuccess;
}

EngineStatus CDriverState::OnControlFocus(FeatureId feature) {
    if (ListenerOf(feature))
        WithHandlerOf(feature, [&](auto& handler) { return handler.OnControlFocus(feature); });
    return kSuccess;
}

EngineStatus CDriverState::GetFeatureHelpId(FeatureId feature, DWORD& id) {
    if (store_)
        store_->GetFeatureHelpId(feature, id);
    return StatusOf(store_.get());
}

EngineStatus CDriverState::DrawControl(FeatureId control, HWND window, HMODULE presentationModule) {
    if (window) {
        if (control == Feature::LayoutPreview || control == Feature::ColorSample)
            previewWindow_ = window;
        else if (control == Feature::PaperSizeText)
            paperSizeTextWindow_ = window;
        else if (control >= Feature::FirstPosterTile && control <= Feature::LastPosterTile)
            tileWindows_[control - Feature::FirstPosterTile] = window;
    }
    return WithHandlerOf(control,
                         [&](auto& handler) { return handler.DrawControl(control, window, presentationModule); });
}

void CDriverState::InvalidateControls() {
    Invalidate(previewWindow_, false);
    Invalidate(paperSizeTextWindow_, true);
    for (const HWND tile : tileWindows_)
        Invalidate(tile, true);
}

EngineStatus CDriverState::CommitSnapshot() {
    return Guarded(kFailure, [&] {
        snapshot_.clear();
        snapshotDifferences_.clear();
        for (FeatureId feature = Feature::PaperSize; store_ && feature <= Feature::LastDevice; ++feature) {
            if (OptionId option = 0; store_->GetCurrentOption(feature, option) == kSuccess)
                snapshot_[feature] = option;
        }
        return ShowWhetherChanged();
    });
}

OptionId CDriverState::SnapshotOf(FeatureId feature) const {
    const auto found = snapshot_.find(feature);
    return found != snapshot_.end() ? found->second : 0;
}

EngineStatus CDriverState::UpdateSnapshotDifference(FeatureId feature, OptionId option) {
    if (feature == Feature::LastActivePage || feature == Feature::ShortcutModified || snapshot_.empty())
        return kSuccess;
    return Guarded(kFailure, [&] {
        if (option == SnapshotOf(feature))
            snapshotDifferences_.erase(feature);
        else
            snapshotDifferences_.insert(feature);
        return ShowWhetherChanged();
    });
}

// A match clears the differences of all features: the caller's feature, a shortcut, stands for them.
EngineStatus CDriverState::CompareWithSnapshot(FeatureId feature, OptionId option) {
    OptionId applied = SnapshotOf(feature);
    if (applied == 0 && store_)
        store_->GetDefaultOption(feature, applied);
    return Guarded(kFailure, [&] {
        if (option == applied)
            snapshotDifferences_.clear();
        else
            snapshotDifferences_.insert(feature);
        return ShowWhetherChanged();
    });
}

EngineStatus CDriverState::ShowWhetherChanged() {
    const OptionId option = snapshotDifferences_.empty() ? kUnchanged : kChanged;
    return store_ ? store_->SetCurrentOption(Feature::SettingsChanged, option) : kFailure;
}
