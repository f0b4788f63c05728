#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/contracts/feature_store.h"
#include "common/owners.h"

class IFeatureStoreOwner;

// A device feature whose current option is in conflict.
struct ConflictEntry {
    FeatureId Feature;
    OptionId Option;
};

enum class ConflictPlace : DWORD { Head = 1, Tail = 2 };

// What undoing a change brings back of a device feature.
struct FeatureSnapshot {
    FeatureId feature;
    OptionId currentOption = 0;
    // Available when the current option has no record.
    OptionState optionState = OptionState::Available;
    WidgetState displayState = {};
    DWORD requester = 0;
};

// The store of one driver state, which it tells of every change. Handlers and rules run inside its
// setters and may change the store in turn.
class CFeatureStore final : public IFeatureStore, Pinned {
public:
    explicit CFeatureStore(IFeatureStoreOwner* driverState = nullptr) : driverState_(driverState) {}

    void SetDriverState(IFeatureStoreOwner* driverState) { driverState_ = driverState; }

    EngineStatus Reserved1(const void* pointer) override;
    EngineStatus Reserved2(const void* pointer) override;
    EngineStatus Reserved3(const void* pointer) override;
    LONG IsFeatureLocked(FeatureId feature) override;
    EngineStatus SetDefaultDisplayState(FeatureId feature, WidgetState state) override;
    EngineStatus SetDefaultOptionState(FeatureId feature, OptionId option, OptionState state) override;
    EngineStatus SetFeatureAvailability(FeatureId feature, FeatureAvailability value) override;
    LONG IsFeatureFlagged(FeatureId feature) override;
    WidgetState GetFeatureState(FeatureId feature) override;
    DWORD IsFeatureEnabled(FeatureId feature) override;
    EngineStatus GetFeatureHelpId(FeatureId feature, DWORD& id) override;
    EngineStatus SetFeatureState(FeatureId feature, WidgetState state) override;
    EngineStatus SetFeatureEnabled(FeatureId feature, DWORD value) override;
    EngineStatus GetFeatureEnabled(FeatureId feature, DWORD& value) override;
    EngineStatus GetFeatureEntry(FeatureId feature, FeatureEntry*& entry) override;
    int GetOptionCount(FeatureId feature) override;
    int GetTreeViewOptionCount(FeatureId feature) override;
    EngineStatus GetCurrentOption(FeatureId feature, OptionId& option, bool* userText = nullptr,
                                  bool* usedDefault = nullptr) override;
    EngineStatus GetPreviousOption(FeatureId feature, OptionId& option, bool* userText = nullptr) override;
    EngineStatus GetDefaultOption(FeatureId feature, OptionId& option) override;
    OptionId GetRequestedOption(FeatureId feature) override;
    EngineStatus SetDefaultOption(FeatureId feature, OptionId option) override;
    EngineStatus SetCurrentOption(FeatureId feature, OptionId option, OptionState state = OptionState::Available,
                                  DWORD requester = 0, bool clearRequested = false, bool force = true,
                                  bool noSelfCheck = false) override;
    EngineStatus SetCurrentOptionDirect(FeatureId feature, OptionId option, bool force = false) override;
    EngineStatus ApplyConstraintActions(FeatureId feature, OptionId option, ActionType type, bool force,
                                        DWORD priority) override;
    EngineStatus RecordFeatureValue(FeatureId feature, DWORD priority) override;
    EngineStatus ClearChangeMap() override;
    EngineStatus AddFeature(const FeatureInfo& info) override;
    EngineStatus Reserved29(UINT_PTR) override;
    EngineStatus SetTreeViewOption(FeatureId feature, OptionId option, const TreeViewOption& record) override;
    EngineStatus AttachFeatureRecord(FeatureId feature, void* record) override;
    EngineStatus AttachUiInfo(FeatureId feature, const FeatureUiInfo& record) override;
    EngineStatus AttachFeatureExtra(FeatureId feature, void* extra) override;
    EngineStatus AttachVocabulary(FeatureId feature, const VocabularyRecord& record) override;
    EngineStatus CheckArguments(const void* a, const void* b, const void* c, DWORD count) override;
    EngineStatus SetOptionState(FeatureId feature, OptionId option, OptionState state,
                                bool clearConflict = false) override;
    EngineStatus SetOptionDisplayName(FeatureId feature, OptionId option, const wchar_t* text,
                                      DWORD count = kOptionTextSize) override;
    EngineStatus GetOptionByIndex(int index, FeatureId feature, LONG& optionIndex, OptionId& option, wchar_t* text,
                                  DWORD& bitmapId, DWORD& iconId, OptionState& state) override;
    EngineStatus GetOptionInfo(FeatureId feature, OptionId option, OptionInfo& record) override;
    EngineStatus GetTreeViewOptionByIndex(int index, FeatureId feature, LONG& optionIndex, OptionId& option) override;
    EngineStatus GetTreeViewOption(FeatureId feature, OptionId option, TreeViewOption& record) override;
    EngineStatus GetFeatureStringId(FeatureId feature, DWORD& id) override;
    EngineStatus FindOptionByText(FeatureId feature, const wchar_t* text, OptionId& option) override;
    EngineStatus GetOptionState(FeatureId feature, OptionId option, OptionState& state) override;
    EngineStatus GetOptionValue(FeatureId feature, OptionId option, LONG& value) override;
    EngineStatus GetOptionStringId(FeatureId feature, OptionId option, DWORD& id) override;
    EngineStatus FindOptionByValue(FeatureId feature, LONG value, OptionId& option) override;
    EngineStatus GetOptionText(FeatureId feature, OptionId option, wchar_t* text) override;
    EngineStatus SetOptionInfo(FeatureId feature, OptionId option, const OptionInfo& record) override;
    EngineStatus UpdateOption(FeatureId feature, OptionId anchor, OptionId newOption,
                              const OptionInfo& record) override;
    EngineStatus AddOption(FeatureId feature, OptionId option, const OptionInfo& record) override;
    EngineStatus RemoveOption(FeatureId feature, OptionId option) override;
    EngineStatus RemoveTreeViewOption(FeatureId feature, OptionId option) override;
    EngineStatus FindAuxIndexEntry(FeatureId feature, OptionId option, FeatureId& sourceFeature,
                                   OptionId& sourceOption) override;
    EngineStatus FindAuxIndexByOption(FeatureId feature, FeatureId sourceFeature, OptionId sourceOption,
                                      OptionId& option, bool& found) override;
    EngineStatus ClearAuxIndexList(FeatureId feature) override;
    EngineStatus ClearOptions(FeatureId feature) override;
    EngineStatus SetOptionAuxIds(FeatureId feature, OptionId option, DWORD aux1, DWORD aux2) override;
    int GetPendingChangeCount() override;
    const CNodeList<ChangeRecord>& GetPendingChanges() override;
    EngineStatus GetPendingChange(FeatureId feature, ChangeRecord& record) override;
    EngineStatus RemovePendingChange(FeatureId feature) override;
    EngineStatus IsDeviceFeatureId(FeatureId id, bool& isDevice) override;
    EngineStatus IsInSecondaryRange(FeatureId id, bool& isInRange) override;
    EngineStatus IsFeatureUserSet(FeatureId feature, DWORD& requester) override;
    EngineStatus GetFeatureDiscriminator(FeatureId feature, DWORD& value) override;
    EngineStatus SetFeatureDiscriminator(FeatureId feature, DWORD value) override;
    EngineStatus GetFeatureRangeMax(FeatureId feature, LONG& value) override;
    EngineStatus GetFeatureRangeMin(FeatureId feature, LONG& value) override;
    EngineStatus GetOptionSupport(FeatureId feature, OptionId option, bool& supported) override;
    bool IsFeatureSupported(FeatureId feature) override;
    EngineStatus SetSoftLink(FeatureId feature, DWORD softLink, FeatureId link1, FeatureId link2) override;
    EngineStatus IsOptionStateIgnored(FeatureId feature, bool& ignored) override;
    EngineStatus IsOptionPresent(FeatureId feature, OptionId option, bool& present) override;
    int GetSavedFeatureList(CNodeList<FeatureId>& list) override;
    EngineStatus GetFeatureSnapshot(FeatureId feature, OptionId& current, OptionState& state, WidgetState& displayState,
                                    DWORD& requester) override;
    EngineStatus OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) override;
    EngineStatus DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) override;
    EngineStatus IsUserDefinedOption(FeatureId feature, OptionId option, bool& userDefined) override;
    EngineStatus FindSoftLinkOwner(FeatureId feature, bool& found, FeatureId& owner, bool& hasSecond) override;
    EngineStatus GetSoftLinkTargets(FeatureId feature, bool& hasFirst, FeatureId& link1, FeatureId& link2,
                                    bool& hasSecond) override;
    EngineStatus AddAuxIndexEntry(FeatureId feature, OptionId& option, FeatureId sourceFeature,
                                  OptionId sourceOption) override;

    EngineStatus SetAlwaysNotify(bool alwaysNotify);
    EngineStatus SetBulkUpdate(bool bulkUpdate);
    EngineStatus IsBulkUpdate(bool& bulkUpdate) const;

    // Queues the change for the pages and tells the feature's handler.
    EngineStatus NotifyChange(FeatureId feature, ChangeKind kind);
    // Features that are kept in the registry keep their option. Fails when every option was the default.
    EngineStatus ResetToDefaults(FeatureId exceptFeature);

    // Lists or unlists the feature by the state of `option`, if that is its current one.
    EngineStatus UpdateConflict(FeatureId feature, OptionId option, ConflictPlace place = ConflictPlace::Tail);
    EngineStatus AddConflict(FeatureId feature, OptionId option, ConflictPlace place = ConflictPlace::Tail);
    EngineStatus RemoveConflict(FeatureId feature);
    const ConflictEntry* FindConflict(FeatureId feature) const;
    EngineStatus ClearConflicts();
    // The visitor may add and remove conflicts. Each feature is visited once, those added meanwhile too.
    EngineStatus EnumerateConflicts(const std::function<void(FeatureId, OptionId)>& visit);

    // Remembers that a rule of `sourceFeature` put an option of `feature` into conflict.
    EngineStatus AddConflictSource(FeatureId sourceFeature, FeatureId feature);
    EngineStatus ForEachConflictSource(FeatureId feature, OptionId option,
                                       const std::function<void(FeatureId, OptionId, FeatureId source)>& visit);

    // As in IEngineServices.
    EngineStatus ApplyLinkedFeatures(FeatureId feature, OptionId option);
    EngineStatus UpdateFeatureOptions(FeatureId feature);
    // While tracking, the store notes options that come into link features in conflict. Draining forgets
    // them, and with `removeSupported` takes them out again.
    EngineStatus SetLinkTracking(bool linkTracking);
    EngineStatus DrainLinkOptions(bool removeSupported);

    // Until then the store holds none of the feature's options; its owner has them made.
    EngineStatus DeferOptions(FeatureId feature);

    // While the undo log is open, the store keeps a device feature as it was before its first change, so that
    // undoing a change costs what the change touched rather than a copy of every feature. One log at a time.
    EngineStatus OpenUndoLog();
    // Every device feature but the last as it was when the log was opened, in ascending order.
    std::vector<FeatureSnapshot> GetUndoLogSnapshots() const;
    void CloseUndoLog();

private:
    // The device features that a snapshot covers: the last is the installation's, and no page changes it.
    static constexpr size_t kSnapshotCount = Feature::LastDevice - Feature::FirstDevice;

    struct UndoLog {
        bool open = false;
        // While the log is being opened, the features from here on are not yet taken.
        FeatureId takenBelow = Feature::FirstDevice;
        std::bitset<kSnapshotCount> logged;
        // Empty for a feature that the store did not hold.
        std::array<std::optional<FeatureSnapshot>, kSnapshotCount> before;
    };

    FeatureEntry* Find(FeatureId feature);
    FeatureInfo* FindInfo(FeatureId feature);
    FeatureUiInfo* FindUi(FeatureId feature);
    OptionInfo* FindOption(FeatureId feature, OptionId option);

    bool IsLocked(FeatureId feature) { return IsFeatureLocked(feature) == 1; }
    bool IsBeingChangedByUser(FeatureId feature) const;
    void MarkChanged(FeatureId feature);
    EngineStatus ReportToSnapshot(FeatureId feature, OptionId option);
    void ResetStates(FeatureId feature);
    // Called before anything that a snapshot holds of the feature may change.
    void LogChange(FeatureId feature) {
        if (undoLog_.open && feature >= Feature::FirstDevice && feature < undoLog_.takenBelow)
            LogFirstChange(feature);
    }
    void LogFirstChange(FeatureId feature);
    // As the feature is now, without making the options that it put off.
    std::optional<FeatureSnapshot> ReadSnapshot(FeatureId feature) const;

    bool AreMessagesSuppressed() const;
    bool IsUserChoiceRespected(FeatureId feature);
    bool Outranks(FeatureId feature, DWORD priority) const;
    EngineStatus Select(FeatureId feature, OptionId option, bool force, DWORD requester = 0,
                        bool clearRequested = false);
    EngineStatus OfferAndSelect(FeatureId feature, OptionId option, bool force, DWORD requester = 0,
                                bool clearRequested = false);
    EngineStatus SelectRanked(FeatureId feature, OptionId option, bool force, DWORD priority);
    EngineStatus EnableAndSelect(FeatureId feature, OptionId option, bool force, DWORD priority);
    EngineStatus SelectAndDisable(FeatureId feature, OptionId option, bool force, DWORD priority);
    EngineStatus RestoreRequested(FeatureId feature, bool clearRequested);
    EngineStatus ApplyToPresentOption(FeatureId feature, OptionId option, ActionType type, bool force, DWORD priority);

    EngineStatus RebuildLink(FeatureId feature, std::optional<OptionId> ofFirst, std::optional<OptionId> ofSecond);
    bool LeadsBackTo(FeatureId feature);
    void CopyLinkedOptions(FeatureId feature, const FeatureUiInfo& link, FeatureId source,
                           std::optional<OptionId> extra);
    bool IsTracked(FeatureId feature);
    void TrackLinkOption(FeatureId feature, OptionId option);
    void UntrackLinkOptions(FeatureId feature);

    CNodeList<ChangeRecord> pendingChanges_;
    std::unordered_map<FeatureId, CNodeList<ChangeRecord>::Node*> pendingIndex_;
    // Entries are never freed before the store is, so one can be held across a call of a handler.
    CHashMap<std::unique_ptr<FeatureEntry>> features_;
    // The ids of the link features among them, in their order, so that finding a link's owner need not
    // ask for every id that a link may have.
    std::set<FeatureId> links_;
    std::unordered_set<FeatureId> deferredOptions_;
    std::vector<ConflictEntry> conflicts_;
    std::unordered_map<FeatureId, std::vector<FeatureId>> conflictSources_;
    CHashMap<std::vector<OptionId>> linkOptions_;
    std::unordered_map<FeatureId, DWORD> changePriorities_;
    bool bulkUpdate_ = false;
    bool alwaysNotify_ = false;
    bool linkTracking_ = false;
    UndoLog undoLog_;
    IFeatureStoreOwner* driverState_;
};
