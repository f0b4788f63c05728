#pragma once

#include "common/contracts/feature_ids.h"

// Options of Feature::Shortcuts.
namespace Shortcut {
inline constexpr OptionId NeedsSpooler = 3;
inline constexpr OptionId FactoryDefaults = 9;
inline constexpr OptionId FirstOfUser = 500;
// Never listed: the id of the stored changes to the current shortcut.
inline constexpr OptionId Customized = 1500;
}  // namespace Shortcut

constexpr bool IsUserShortcutId(OptionId id) {
    return id >= Shortcut::FirstOfUser;
}

namespace ShortcutControl {
inline constexpr FeatureId Reset = Feature::ShortcutReset;
inline constexpr FeatureId Name = 6007;
inline constexpr FeatureId Save = 6008;
inline constexpr FeatureId Delete = 6009;
inline constexpr FeatureId AcceptName = 6010;
inline constexpr FeatureId FirstSummary = Feature::FirstLink;
inline constexpr FeatureId LastSummary = 6417;
}  // namespace ShortcutControl

// What the shortcuts know of other features' options.
namespace KnownOption {
inline constexpr OptionId Off = 1;
inline constexpr OptionId On = 2;
inline constexpr OptionId ManualDuplex = 2;
inline constexpr OptionId AutomaticDuplex = 3;
inline constexpr OptionId LeftBooklet = 2;
inline constexpr OptionId RightBooklet = 3;
inline constexpr OptionId TwoUp = 2;
inline constexpr OptionId Color = 1;  // These two of PrintInColor.
inline constexpr OptionId Gray = 2;
inline constexpr OptionId Installed = 1;
inline constexpr OptionId NotInstalled = 2;
inline constexpr OptionId Unchanged = 1;  // These two of ShortcutModified.
inline constexpr OptionId Changed = 2;
}  // namespace KnownOption

// Whether an option of Duplex, or of the booklet, prints on both sides.
constexpr bool IsTwoSidedOption(OptionId option) {
    return option == KnownOption::ManualDuplex || option == KnownOption::AutomaticDuplex;
}

// A shortcut covers the features from Feature::FirstDevice to this one.
inline constexpr FeatureId kLastShortcutFeature = Feature::UserName;
