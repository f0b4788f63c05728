#pragma once

#include <string>
#include <vector>

#include "common/contracts/feature_ids.h"

namespace host {

// What the external interface does not tell of a feature.
struct NamedFeature {
    FeatureId id;
    std::wstring name;
    // Such a feature takes any number of its range.
    bool isNumber;
    LONG lowest;
    LONG highest;
};

// The device features of the printer's capabilities database, by id.
std::vector<NamedFeature> ReadFeatureNames(HANDLE printer);

}  // namespace host
