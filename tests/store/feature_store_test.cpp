#include <tuple>

#include "tests/store/plain_features.h"
#include "uiplugin/engine/feature_snapshot_list.h"

namespace {

constexpr FeatureId kLink = 6400;

FeatureEntry& EntryOf(IFeatureStore& store, FeatureId feature) {
    FeatureEntry* entry = nullptr;
    REQUIRE(store.GetFeatureEntry(feature, entry) == kSuccess);
    return *entry;
}

// It takes the odd options of its sources.
void AddLink(CFeatureStore& store, FeatureId link, FeatureId first, FeatureId second = 0) {
    AddPlainFeature(store, link, {});
    store.SetSoftLink(link, 1, first, second);
    EntryOf(store, link).ui->AuxIndex = 1;
    EntryOf(store, link).ui->AuxBitOffset = 1;
}

}  // namespace

TEST_CASE("options keep their order and fall back to the default") {
    CFeatureStore store;
    AddPlainFeature(store, A, {7, 1, 0, 9});
    OptionInfo record{};
    OptionId option = -1;

    CHECK(store.GetOptionInfo(A, 55, record) == kSuccess);
    CHECK(record.OptionIndex == 101);
    CHECK(store.FindOptionByText(A, L"OPTION 9", option) == kSuccess);
    CHECK(option == 9);
    CHECK(store.FindOptionByText(A, L"Option 0", option) == kFailure);
    CHECK(store.GetPreviousOption(kUnknown, option) == kFailure);

    bool usedDefault = false;
    store.SetCurrentOptionDirect(A, 55);
    store.GetCurrentOption(A, option, nullptr, &usedDefault);
    CHECK((option == 1 && usedDefault));
    EntryOf(store, A).ui->IsFeatureUserInput = 1;
    CHECK(store.CurrentOptionOr(A, 0) == 55);

    store.UpdateOption(A, 1, 20, PlainOption(20));
    store.UpdateOption(A, 55, 21, PlainOption(21));
    CHECK(OptionsOf(store, A) == Options{7, 1, 20, 0, 9, 21});
    store.AddOption(A, 7, *EntryOf(store, A).options.Find(7));
    CHECK(OptionsOf(store, A) == Options{1, 20, 0, 9, 21, 7});

    wchar_t text[kOptionTextSize];
    store.SetOptionDisplayName(A, 7, L"abcdef", 4);
    store.GetOptionText(A, 7, text);
    CHECK(text == L"abc"s);

    // As after a load for colour profiles, which reads no UI records.
    store.AddFeature({.FeatureId = B});
    CHECK(store.GetOptionText(B, 1, text) == kFailure);
    store.AddOption(B, 1, PlainOption(1));
    CHECK(store.RemoveOption(B, 1) == kSuccess);
}

TEST_CASE("each changed feature has one pending record") {
    CFeatureStore store;
    AddPlainFeature(store, A, {1, 2});
    AddPlainFeature(store, B, {1, 2});
    CHECK(store.NotifyChange(A, ChangeKind{6}) == kFailure);
    store.SetFeatureState(A, WidgetState::Disabled);
    store.RemoveOption(B, 2);
    store.SetCurrentOptionDirect(A, 2);

    std::vector<DWORD> queue;
    for (const ChangeRecord& change : store.GetPendingChanges())
        queue.insert(queue.end(), {change.Feature, change.Flags});
    CHECK(queue == std::vector<DWORD>{B, 1, A, 6});

    ChangeRecord record{};
    CHECK(store.RemovePendingChange(A) == kSuccess);
    CHECK(store.RemovePendingChange(A) == kFailure);
    CHECK(store.GetPendingChange(A, record) == kFailure);
    CHECK(store.GetPendingChangeCount() == 1);
}

TEST_CASE("a set gives way to locks and spares a usable option unless forced") {
    CFeatureStore store;
    constexpr FeatureId paper = Feature::PaperSize;
    AddPlainFeature(store, paper, {1, 2, 3, Option::UserDefined});
    const auto setUnforced = [&](OptionId option) {
        store.SetCurrentOption(paper, option, OptionState::Available, 0, false, false);
        return store.CurrentOptionOr(paper, 0);
    };
    CHECK(setUnforced(2) == 1);
    store.SetOptionState(paper, 1, OptionState::Constrained);
    CHECK(setUnforced(2) == 2);
    CHECK(store.SetCurrentOption(paper, 3, OptionState::Unavailable) == kFailure);

    store.SetCurrentOption(paper, Option::UserDefined);
    store.SetCurrentOption(paper, 3);
    CHECK(EntryOf(store, paper).info.Previous == 2);

    store.SetFeatureEnabled(paper, 0);
    CHECK(store.SetCurrentOption(paper, 2) == kSuccess);
    store.SetFeatureEnabled(paper, 3);
    store.SetFeatureAvailability(paper, FeatureAvailability::Locked);
    CHECK(store.SetCurrentOption(paper, 2) == kSuccess);
    CHECK(store.CurrentOptionOr(paper, 0) == 3);

    store.SetFeatureState(paper, WidgetState::Disabled);
    CHECK(store.GetFeatureState(paper) == WidgetState::Enabled);
    store.SetOptionState(paper, 2, OptionState::Conflict);
    store.SetOptionState(paper, 3, OptionState::Conflict);
    CHECK(StateOf(store, paper, 2) == OptionState::Available);
    CHECK(StateOf(store, paper, 3) == OptionState::Conflict);
}

TEST_CASE("a conflict outlasts unavailability and its list survives a walk that changes it") {
    CFeatureStore store;
    for (const FeatureId feature : {A, B, C, D})
        AddPlainFeature(store, feature, {1, 2});
    for (const bool clear : {false, true}) {
        store.SetOptionState(A, 1, OptionState::Conflict);
        store.SetOptionState(A, 1, OptionState::Unavailable);
        store.SetOptionState(A, 1, OptionState::Conflict);
        CHECK(StateOf(store, A, 1) == OptionState::Unavailable);
        CHECK(!store.FindConflict(A));
        store.SetOptionState(A, 1, OptionState::Available, clear);
        CHECK(StateOf(store, A, 1) == (clear ? OptionState::Available : OptionState::Conflict));
        CHECK((store.FindConflict(A) == nullptr) == clear);
    }

    for (const FeatureId feature : {A, B, C})
        store.AddConflict(feature, 1);
    std::vector<FeatureId> visited;
    store.EnumerateConflicts([&](FeatureId feature, OptionId) {
        visited.push_back(feature);
        store.RemoveConflict(feature);
        store.RemoveConflict(B);
        store.AddConflict(D, 1);
    });
    CHECK(visited == std::vector{A, C, D});
}

TEST_CASE("a reset and a snapshot bring back what was there") {
    CFeatureStore store;
    for (const FeatureId feature : {A, B, C})
        AddPlainFeature(store, feature, {1, 2});
    EntryOf(store, B).info.UiDataStore = 1;
    for (const FeatureId feature : {A, B, C}) {
        store.SetCurrentOptionDirect(feature, 2);
        store.SetFeatureState(feature, WidgetState::Hidden);
        store.SetOptionState(feature, 1, OptionState::Unavailable);
    }
    CHECK(store.ResetToDefaults(C) == kSuccess);
    CHECK(Options{store.CurrentOptionOr(A, 0), store.CurrentOptionOr(B, 0), store.CurrentOptionOr(C, 0)} ==
          Options{1, 2, 2});
    CHECK(store.GetFeatureState(B) == WidgetState::Enabled);
    CHECK(StateOf(store, B, 1) == OptionState::Available);
    CHECK(StateOf(store, C, 1) == OptionState::Unavailable);

    // A free number has no state, and must not inherit that of the feature before it.
    AddPlainFeature(store, D, {});
    EntryOf(store, D).ui->IsFeatureUserInput = 1;
    store.SetCurrentOptionDirect(D, 150);
    store.SetOptionState(C, 2, OptionState::Unavailable);
    CFeatureSnapshotList snapshots;
    snapshots.Capture(&store);
    store.SetCurrentOption(D, 50);
    snapshots.Restore(&store);
    CHECK(store.CurrentOptionOr(D, 0) == 150);
    CHECK(EntryOf(store, D).info.Requester == kUserRequester);
    store.SetCurrentOption(D, 50);
    snapshots.Restore(&store);
    CHECK(store.CurrentOptionOr(D, 0) == 50);
}

TEST_CASE("undoing a change brings back each feature however the change reached it") {
    constexpr FeatureSnapshot kBeforeA{A, 2, OptionState::Available, WidgetState::Disabled, kUserRequester};
    constexpr FeatureSnapshot kBeforeB{B, 1, OptionState::Conflict, WidgetState::Enabled, 0};
    constexpr FeatureSnapshot kBeforeC{C, 1, OptionState::Available, WidgetState::Enabled, 0};
    const struct {
        const char* name;
        std::function<void(CFeatureStore&)> change;
    } kChanges[] = {
        {"a set", [](CFeatureStore& store) { store.SetCurrentOption(A, 3, OptionState::Available, 0); }},
        {"a user's choice", [](CFeatureStore& store) { store.SetCurrentOptionDirect(A, 1); }},
        {"a choice in a link is its source's",
         [](CFeatureStore& store) {
             store.ApplyLinkedFeatures(kLink, 0);
             store.SetCurrentOptionDirect(kLink, 2);
         }},
        {"an option state", [](CFeatureStore& store) { store.SetOptionState(B, 1, OptionState::Available, true); }},
        {"a replaced option", [](CFeatureStore& store) { store.AddOption(B, 1, PlainOption(1)); }},
        {"a feature state", [](CFeatureStore& store) { store.SetFeatureState(A, WidgetState::Removed); }},
        {"a rule's action",
         [](CFeatureStore& store) { store.ApplyConstraintActions(C, 2, ActionType::SelectAsUser, true, 1); }},
        {"a reset", [](CFeatureStore& store) { store.ResetToDefaults(0); }},
        {"a write through the entry",
         [](CFeatureStore& store) {
             EntryOf(store, A).info.Current = 3;
             EntryOf(store, B).info.Requester = kUserRequester;
         }},
    };
    const auto snapshotOf = [](CFeatureStore& store, FeatureId feature) {
        FeatureSnapshot snapshot{feature};
        store.GetFeatureSnapshot(feature, snapshot.currentOption, snapshot.optionState, snapshot.displayState,
                                 snapshot.requester);
        return std::tuple(snapshot.currentOption, snapshot.optionState, snapshot.displayState, snapshot.requester);
    };
    const auto fields = [](const FeatureSnapshot& snapshot) {
        return std::tuple(snapshot.currentOption, snapshot.optionState, snapshot.displayState, snapshot.requester);
    };
    for (const auto& [name, change] : kChanges) {
        INFO(std::string(name));
        CFeatureStore store;
        AddPlainFeature(store, A, {1, 2, 3});
        AddPlainFeature(store, B, {1, 2});
        AddPlainFeature(store, C, {1, 2});
        AddLink(store, kLink, C);
        store.SetCurrentOptionDirect(A, 2);
        store.SetFeatureState(A, WidgetState::Disabled);
        store.SetOptionState(B, 1, OptionState::Conflict);

        CFeatureSnapshotList snapshots;
        snapshots.Capture(&store);
        change(store);
        snapshots.Restore(&store);
        CHECK(snapshotOf(store, A) == fields(kBeforeA));
        CHECK(snapshotOf(store, B) == fields(kBeforeB));
        CHECK(snapshotOf(store, C) == fields(kBeforeC));
    }
}

TEST_CASE("each action leaves the option and states that its type promises") {
    using enum ActionType;
    const struct {
        ActionType type;
        OptionId option;
        EngineStatus status;
        OptionId current;
        DWORD stateOfOption2;
        DWORD displayState;
        DWORD requester;
    } cases[] = {
        {Select, 2, kSuccess, 2, 2, 3, 0},           {Select, 9, kFailure, 3, 6, 3, 1},
        {MakeUnavailable, 2, kSuccess, 3, 3, 3, 1},  {MarkConflict, 2, kSuccess, 3, 4, 3, 1},
        {RemoveOption, 2, kSuccess, 3, 0, 3, 1},     {MakeAvailable, 2, kSuccess, 3, 2, 3, 1},
        {Constrain, 2, kSuccess, 3, 5, 3, 1},        {EnableAndSelect, 2, kSuccess, 2, 2, 3, 0},
        {SelectAndDisable, 2, kSuccess, 2, 2, 2, 0}, {SelectAndDisable, 9, kSuccess, 3, 6, 2, 1},
        {RemoveFeature, 0, kSuccess, 3, 6, 0, 1},    {HideFeature, 0, kSuccess, 3, 6, 1, 1},
        {SelectAsUser, 2, kSuccess, 2, 2, 3, 1},     {SelectAsUser, 9, kSuccess, 3, 6, 3, 1},
        {SelectAndForget, 2, kSuccess, 2, 2, 3, 0},  {RestoreRequested, 2, kSuccess, 3, 6, 3, 1},
        {SelectAlways, 2, kSuccess, 2, 2, 3, 0},     {SelectDefault, 2, kSuccess, 1, 6, 3, 0},
        {ShowMessage, 2, kFailure, 3, 6, 3, 1},      {ActionType{27}, 2, kFailure, 3, 6, 3, 1},
    };
    for (const auto& each : cases) {
        CAPTURE(each.type);
        CFeatureStore store;
        AddPlainFeature(store, A, {1, 2, 3});
        store.SetOptionState(A, 2, OptionState::Imposed);
        store.SetCurrentOptionDirect(A, 3);
        CHECK(store.ApplyConstraintActions(A, each.option, each.type, true, 1) == each.status);
        CHECK(store.CurrentOptionOr(A, 0) == each.current);
        CHECK(StateOf(store, A, 2) == OptionState{each.stateOfOption2});
        CHECK(store.GetFeatureState(A) == WidgetState{each.displayState});
        CHECK(EntryOf(store, A).info.Requester == each.requester);
    }
}

TEST_CASE("a link offers the options of its sources that pass its filter") {
    CFeatureStore store;
    AddPlainFeature(store, A, {5, 2, 1, 4, 3});
    AddPlainFeature(store, B, {1, 2, 3});
    AddLink(store, kLink, A);
    store.ApplyLinkedFeatures(kLink, 4);
    CHECK(OptionsOf(store, kLink) == Options{5, 1, 4, 3});
    store.UpdateFeatureOptions(kLink);
    CHECK(OptionsOf(store, kLink) == Options{5, 1, 3});

    const auto sources = [&] {
        std::vector<LONG> pairs;
        for (const OptionId option : OptionsOf(store, kLink)) {
            FeatureId source = 0;
            OptionId sourceOption = 0;
            store.FindAuxIndexEntry(kLink, option, source, sourceOption);
            pairs.push_back((source == A ? 10 : 20) + sourceOption);
        }
        return pairs;
    };
    store.SetSoftLink(kLink, 1, A, B);
    store.ApplyLinkedFeatures(kLink, 2);
    CHECK(sources() == std::vector<LONG>{15, 12, 11, 13, 21, 23});
    store.ApplyLinkedFeatures(kLink, -1);
    CHECK(OptionsOf(store, kLink) == Options{1, 2, 3, 4, 5});
    OptionId option = 0;
    bool found = true;
    CHECK(store.FindAuxIndexByOption(kLink, A, 2, option, found) == kFailure);
    store.SetCurrentOptionDirect(B, 2);
    store.UpdateFeatureOptions(kLink);
    CHECK(sources() == std::vector<LONG>{15, 11, 13, 21, 22, 23});

    store.RemoveOption(kLink, 3);
    CHECK(store.AddAuxIndexEntry(kLink, option, A, 4) == kSuccess);
    CHECK(option == 7);
    CHECK(store.AddAuxIndexEntry(kLink, option, A, 4) == kFailure);

    AddLink(store, kLink + 10, B);
    FeatureId owner = 0;
    bool hasSecond = false;
    store.FindSoftLinkOwner(B, found, owner, hasSecond);
    CHECK(owner == kLink + 10);
}

TEST_CASE("draining takes out all link options that came in conflict") {
    CFeatureStore store;
    AddLink(store, kLink, A);
    AddLink(store, kLink + 1, Feature::Duplex);
    store.SetLinkTracking(true);
    for (const FeatureId link : {kLink, kLink + 1}) {
        store.AddOption(link, 1, PlainOption(1));
        store.AddOption(link, 2, PlainOption(2, OptionState::Conflict));
        store.AddOption(link, 3, PlainOption(3, OptionState::Conflict));
    }
    store.DrainLinkOptions(true);
    CHECK(OptionsOf(store, kLink) == Options{1});
    CHECK(OptionsOf(store, kLink + 1) == Options{1, 2, 3});
}
