#pragma once

#include "tests/support/test.h"
#include "uiplugin/engine/constraint_action.h"
#include "uiplugin/engine/feature_store.h"

// Features that have no handler but the generic one.
inline constexpr FeatureId A = 4190, B = 4191, C = 4192, D = 4193, kUnknown = 4199;

using Options = std::vector<OptionId>;

// In the order in which they were added.
Options OptionsOf(IFeatureStore& store, FeatureId feature);
OptionState StateOf(IFeatureStore& store, FeatureId feature, OptionId option);
// A usable feature whose default is option 1. Option n has the value 100 + n and AuxId1 n.
void AddPlainFeature(IFeatureStore& store, FeatureId feature, const Options& options);
OptionInfo PlainOption(OptionId option, OptionState state = OptionState::Available);
