#pragma once

// The controls of the handlers that fit the driver to its user, its host program and its installation.

#include "common/contracts/feature_ids.h"

namespace Feature {
inline constexpr FeatureId Toolbox = 6005;
inline constexpr FeatureId HideMarginsNotice = 6027;
inline constexpr FeatureId CloseMarginsNotice = 6028;
inline constexpr FeatureId LayoutHidden = 6053;
inline constexpr FeatureId DriverVersion = 6054;
inline constexpr FeatureId DriverFiles = 6055;
inline constexpr FeatureId ConfigurationStatus = 6056;
inline constexpr FeatureId PopupSettings = 6334;
inline constexpr FeatureId ShortcutLayoutControl = 6377;
}  // namespace Feature
