/*
 * Fills a feature store with simple features and reads options and states back in a form that
 * tests can compare.
 */
#include "tests/store/plain_features.h"

// The entry lists its newest option first, so each key goes in at the front: 3, 2, 1 comes out as
// {1, 2, 3}.
Options OptionsOf(IFeatureStore& store, FeatureId feature) {
    FeatureEntry* entry = nullptr;
    REQUIRE(store.GetFeatureEntry(feature, entry) == kSuccess);
    Options options;
    for (const auto& option : entry->options)
        options.insert(options.begin(), option.key);
    return options;
}

// The lookup's result is not checked; a state that the store leaves untouched comes back as zero.
OptionState StateOf(IFeatureStore& store, FeatureId feature, OptionId option) {
    OptionState state{};
    store.GetOptionState(feature, option, state);
    return state;
}

OptionInfo PlainOption(OptionId option, OptionState state) {
    OptionInfo record{};
    record.OptionIndex = 100 + option;
    record.State = record.LoadedState = state;
    record.AuxId1 = option;
    CopyText(record.DisplayText, Format(L"Option %d", option));
    return record;
}

void AddPlainFeature(IFeatureStore& store, FeatureId feature, const Options& options) {
    store.AddFeature({.FeatureId = feature, .FeatureState = 3, .Current = 1, .Default = 1});
    store.AttachUiInfo(feature, {.DefaultDisplayState = WidgetState::Enabled, .DisplayState = WidgetState::Enabled});
    for (const OptionId option : options)
        store.AddOption(feature, option, PlainOption(option));
    // Last, so that the feature starts without a pending change from being set up.
    store.RemovePendingChange(feature);
}
