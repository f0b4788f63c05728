#pragma once

// The names by which a site's configuration knows features and options. Case does not matter.

#include <optional>
#include <string_view>

#include "common/contracts/feature_ids.h"

std::optional<FeatureId> FindZelFeature(std::wstring_view keyword);
std::optional<OptionId> FindZelOption(FeatureId feature, std::wstring_view keyword);
