#pragma once

#include <windows.h>

#include "common/contracts/feature_ids.h"
#include "common/contracts/feature_records.h"
#include "common/node_list.h"
#include "common/status.h"

// The ActionType column of the constraints database.
enum class ActionType : DWORD;

// The features of a printer with their options, states and values. Unless a line says otherwise, an
// unknown feature or absent option answers kFailure and leaves the outputs alone. Records are copied in
// and out: the caller keeps its own. Text buffers have kOptionTextSize characters.
class IFeatureStore {
public:
    virtual ~IFeatureStore() = default;

    virtual EngineStatus Reserved1(const void* pointer) = 0;
    virtual EngineStatus Reserved2(const void* pointer) = 0;
    virtual EngineStatus Reserved3(const void* pointer) = 0;

    // 1 or 0, but kFailure for an unknown feature: compare with 1.
    virtual LONG IsFeatureLocked(FeatureId feature) = 0;
    // These two set what a reset restores. The first answers kNotFound without a UI record.
    virtual EngineStatus SetDefaultDisplayState(FeatureId feature, WidgetState state) = 0;
    virtual EngineStatus SetDefaultOptionState(FeatureId feature, OptionId option, OptionState state) = 0;
    virtual EngineStatus SetFeatureAvailability(FeatureId feature, FeatureAvailability value) = 0;
    // Answers as IsFeatureLocked.
    virtual LONG IsFeatureFlagged(FeatureId feature) = 0;
    // Removed for an unknown feature or without a UI record.
    virtual WidgetState GetFeatureState(FeatureId feature) = 0;
    // The FeatureState word; 0 for an unknown feature.
    virtual DWORD IsFeatureEnabled(FeatureId feature) = 0;
    virtual EngineStatus GetFeatureHelpId(FeatureId feature, DWORD& id) = 0;
    // An unknown feature succeeds, as does a locked one that keeps its state; kNotFound without a UI record.
    virtual EngineStatus SetFeatureState(FeatureId feature, WidgetState state) = 0;
    // An unknown feature succeeds here and answers kNotFound in the next.
    virtual EngineStatus SetFeatureEnabled(FeatureId feature, DWORD value) = 0;
    virtual EngineStatus GetFeatureEnabled(FeatureId feature, DWORD& value) = 0;
    // Null for an unknown feature. The entry lives until the features are loaded again.
    virtual EngineStatus GetFeatureEntry(FeatureId feature, FeatureEntry*& entry) = 0;
    virtual int GetOptionCount(FeatureId feature) = 0;
    virtual int GetTreeViewOptionCount(FeatureId feature) = 0;

    // Gives the default, and only then writes `usedDefault`, when the current option is not supported.
    virtual EngineStatus GetCurrentOption(FeatureId feature, OptionId& option, bool* userText = nullptr,
                                          bool* usedDefault = nullptr) = 0;
    // Fails when that option is no longer present.
    virtual EngineStatus GetPreviousOption(FeatureId feature, OptionId& option, bool* userText = nullptr) = 0;
    virtual EngineStatus GetDefaultOption(FeatureId feature, OptionId& option) = 0;
    virtual OptionId GetRequestedOption(FeatureId feature) = 0;
    virtual EngineStatus SetDefaultOption(FeatureId feature, OptionId option) = 0;
    // Gives the option `state`, makes it current and runs the rules. Unforced, it replaces only a current
    // option that is unavailable. Succeeds without effect for a disabled or locked feature and, unless
    // `noSelfCheck`, for the one that the user has just changed. The option need not be present.
    virtual EngineStatus SetCurrentOption(FeatureId feature, OptionId option,
                                          OptionState state = OptionState::Available, DWORD requester = 0,
                                          bool clearRequested = false, bool force = true, bool noSelfCheck = false) = 0;
    // The user's own choice, without states or rules. Unforced, it fails for the option that is current.
    virtual EngineStatus SetCurrentOptionDirect(FeatureId feature, OptionId option, bool force = false) = 0;

    virtual EngineStatus ApplyConstraintActions(FeatureId feature, OptionId option, ActionType type, bool force,
                                                DWORD priority) = 0;
    // Until ClearChangeMap, only an action with a smaller priority number selects another option.
    virtual EngineStatus RecordFeatureValue(FeatureId feature, DWORD priority) = 0;
    virtual EngineStatus ClearChangeMap() = 0;

    // Replaces all that the store knew of the feature, which starts at its default.
    virtual EngineStatus AddFeature(const FeatureInfo& info) = 0;
    virtual EngineStatus Reserved29(UINT_PTR) = 0;
    virtual EngineStatus SetTreeViewOption(FeatureId feature, OptionId option, const TreeViewOption& record) = 0;
    // The store only keeps the pointers of this one and AttachFeatureExtra.
    virtual EngineStatus AttachFeatureRecord(FeatureId feature, void* record) = 0;
    virtual EngineStatus AttachUiInfo(FeatureId feature, const FeatureUiInfo& record) = 0;
    virtual EngineStatus AttachFeatureExtra(FeatureId feature, void* extra) = 0;
    virtual EngineStatus AttachVocabulary(FeatureId feature, const VocabularyRecord& record) = 0;
    virtual EngineStatus CheckArguments(const void* a, const void* b, const void* c, DWORD count) = 0;

    // An absent option succeeds. An unavailable option is not put into conflict, but comes back in
    // conflict unless `clearConflict`. A locked feature only lets its current option fall into conflict.
    virtual EngineStatus SetOptionState(FeatureId feature, OptionId option, OptionState state,
                                        bool clearConflict = false) = 0;
    // Cuts the text to `count` - 1 characters.
    virtual EngineStatus SetOptionDisplayName(FeatureId feature, OptionId option, const wchar_t* text,
                                              DWORD count = kOptionTextSize) = 0;
    // Index 0 is the option added last. `text` may be null.
    virtual EngineStatus GetOptionByIndex(int index, FeatureId feature, LONG& optionIndex, OptionId& option,
                                          wchar_t* text, DWORD& bitmapId, DWORD& iconId, OptionState& state) = 0;
    // An absent option gives the default option's record, here and in GetTreeViewOption.
    virtual EngineStatus GetOptionInfo(FeatureId feature, OptionId option, OptionInfo& record) = 0;
    virtual EngineStatus GetTreeViewOptionByIndex(int index, FeatureId feature, LONG& optionIndex,
                                                  OptionId& option) = 0;
    virtual EngineStatus GetTreeViewOption(FeatureId feature, OptionId option, TreeViewOption& record) = 0;
    virtual EngineStatus GetFeatureStringId(FeatureId feature, DWORD& id) = 0;
    // By display text in any case, among the options above 0. A null text succeeds and finds nothing.
    virtual EngineStatus FindOptionByText(FeatureId feature, const wchar_t* text, OptionId& option) = 0;
    virtual EngineStatus GetOptionState(FeatureId feature, OptionId option, OptionState& state) = 0;
    // The value of an option is its OptionIndex.
    virtual EngineStatus GetOptionValue(FeatureId feature, OptionId option, LONG& value) = 0;
    virtual EngineStatus GetOptionStringId(FeatureId feature, OptionId option, DWORD& id) = 0;
    virtual EngineStatus FindOptionByValue(FeatureId feature, LONG value, OptionId& option) = 0;
    virtual EngineStatus GetOptionText(FeatureId feature, OptionId option, wchar_t* text) = 0;
    // Overwrites a present option and queues no change.
    virtual EngineStatus SetOptionInfo(FeatureId feature, OptionId option, const OptionInfo& record) = 0;
    // Adds `newOption` at the index just before `anchor`, which stays; at index 0 without such an anchor.
    virtual EngineStatus UpdateOption(FeatureId feature, OptionId anchor, OptionId newOption,
                                      const OptionInfo& record) = 0;
    // Adds the option at index 0, removing one of the same id first.
    virtual EngineStatus AddOption(FeatureId feature, OptionId option, const OptionInfo& record) = 0;
    virtual EngineStatus RemoveOption(FeatureId feature, OptionId option) = 0;
    virtual EngineStatus RemoveTreeViewOption(FeatureId feature, OptionId option) = 0;

    // From an option of a link feature to the source option that it stands for, and back.
    virtual EngineStatus FindAuxIndexEntry(FeatureId feature, OptionId option, FeatureId& sourceFeature,
                                           OptionId& sourceOption) = 0;
    virtual EngineStatus FindAuxIndexByOption(FeatureId feature, FeatureId sourceFeature, OptionId sourceOption,
                                              OptionId& option, bool& found) = 0;
    virtual EngineStatus ClearAuxIndexList(FeatureId feature) = 0;
    virtual EngineStatus ClearOptions(FeatureId feature) = 0;
    virtual EngineStatus SetOptionAuxIds(FeatureId feature, OptionId option, DWORD aux1, DWORD aux2) = 0;

    // One record for each changed feature, the one that changed first at the tail.
    virtual int GetPendingChangeCount() = 0;
    virtual const CNodeList<ChangeRecord>& GetPendingChanges() = 0;
    virtual EngineStatus GetPendingChange(FeatureId feature, ChangeRecord& record) = 0;
    virtual EngineStatus RemovePendingChange(FeatureId feature) = 0;

    virtual EngineStatus IsDeviceFeatureId(FeatureId id, bool& isDevice) = 0;
    virtual EngineStatus IsInSecondaryRange(FeatureId id, bool& isInRange) = 0;
    // Gives the requester, which is not 0 for the user's own choice.
    virtual EngineStatus IsFeatureUserSet(FeatureId feature, DWORD& requester) = 0;
    virtual EngineStatus GetFeatureDiscriminator(FeatureId feature, DWORD& value) = 0;
    virtual EngineStatus SetFeatureDiscriminator(FeatureId feature, DWORD value) = 0;
    virtual EngineStatus GetFeatureRangeMax(FeatureId feature, LONG& value) = 0;
    virtual EngineStatus GetFeatureRangeMin(FeatureId feature, LONG& value) = 0;
    // Whether the feature has the option or takes any number.
    virtual EngineStatus GetOptionSupport(FeatureId feature, OptionId option, bool& supported) = 0;
    virtual bool IsFeatureSupported(FeatureId feature) = 0;
    virtual EngineStatus SetSoftLink(FeatureId feature, DWORD softLink, FeatureId link1, FeatureId link2) = 0;
    // Always succeeds.
    virtual EngineStatus IsOptionStateIgnored(FeatureId feature, bool& ignored) = 0;
    // No option of a feature without a UI record is present.
    virtual EngineStatus IsOptionPresent(FeatureId feature, OptionId option, bool& present) = 0;
    // Adds the features that are kept in the registry, in the order of loading. Answers the list's count.
    virtual int GetSavedFeatureList(CNodeList<FeatureId>& list) = 0;
    // Leaves `state` alone when the current option is absent.
    virtual EngineStatus GetFeatureSnapshot(FeatureId feature, OptionId& current, OptionState& state,
                                            WidgetState& displayState, DWORD& requester) = 0;
    // Both ask the feature's handler.
    virtual EngineStatus OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) = 0;
    virtual EngineStatus DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) = 0;
    // Whether the option opens an editor of papers or media. Always succeeds, as do the next two.
    virtual EngineStatus IsUserDefinedOption(FeatureId feature, OptionId option, bool& userDefined) = 0;
    // The highest link feature that has `feature` as a source, and whether it has two.
    virtual EngineStatus FindSoftLinkOwner(FeatureId feature, bool& found, FeatureId& owner, bool& hasSecond) = 0;
    // The sources of a link feature. Clears the outputs first.
    virtual EngineStatus GetSoftLinkTargets(FeatureId feature, bool& hasFirst, FeatureId& link1, FeatureId& link2,
                                            bool& hasSecond) = 0;
    // Reserves a free `option` of a link feature for a source option; the caller adds the record. Fails for
    // a pair that is listed, and succeeds without effect when the source does not support the option.
    virtual EngineStatus AddAuxIndexEntry(FeatureId feature, OptionId& option, FeatureId sourceFeature,
                                          OptionId sourceOption) = 0;

    OptionId CurrentOptionOr(FeatureId feature, OptionId fallback) {
        GetCurrentOption(feature, fallback);
        return fallback;
    }

    bool HasOption(FeatureId feature, OptionId option) {
        bool present = false;
        IsOptionPresent(feature, option, present);
        return present;
    }
};
