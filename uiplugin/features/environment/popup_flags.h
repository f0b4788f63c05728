#pragma once

// Whether the user still wants to see a pop-up message, per user and printer. A printer without a
// per-user tree keeps no flags.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "uiplugin/engine/feature_handler.h"

// The flag is kShowPopup or kSkipPopup, which are also the options of the pop-up's feature.
std::optional<OptionId> ReadPopupFlag(HANDLE printer, FeatureId popup);
// The same for several, by their order.
std::vector<std::optional<OptionId>> ReadPopupFlags(HANDLE printer, std::span<const FeatureId> popups);
// Refuses any other flag.
EngineStatus WritePopupFlag(HANDLE printer, FeatureId popup, OptionId flag);
