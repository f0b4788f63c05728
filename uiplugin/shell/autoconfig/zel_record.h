#pragma once

#include "common/contracts/feature_store.h"

// What the site's configuration made of one feature, as the printer's data keeps it. An unused record is
// all zero.
struct ZelRecord {
    static constexpr OptionId kNotApplied = -1;

    FeatureId Feature;
    OptionId Option;
    WidgetState State;
    LONG IsLocked;
};
static_assert(sizeof(ZelRecord) == 16);

namespace ZelOption {
inline constexpr OptionId SiteShortcut = 9;  // Of Feature::Shortcuts.
inline constexpr OptionId Off = 1;
inline constexpr OptionId On = 2;
inline constexpr OptionId FrontToBack = 1;  // These two of Feature::PageOrder.
inline constexpr OptionId BackToFront = 2;
}  // namespace ZelOption

inline bool SupportsOption(IFeatureStore& store, FeatureId feature, OptionId option) {
    bool supported = false;
    store.GetOptionSupport(feature, option, supported);
    return supported;
}

inline void SelectByDefault(IFeatureStore& store, FeatureId feature, OptionId option) {
    store.SetDefaultOption(feature, option);
    store.SetCurrentOption(feature, option);
}
