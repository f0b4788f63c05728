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
    // A page, a print ticket or the universal driver's own settings show it. The others are the
    // driver's own record, such as the page that was open last.
    bool isShown;
};

// The device features of the printer's capabilities database, by id.
std::vector<NamedFeature> ReadFeatureNames(HANDLE printer);

// By its id or its name in any case. Fails for one that the printer lacks.
NamedFeature FindFeature(const std::vector<NamedFeature>& features, const std::wstring& name);

// A test of a rule of the printer's constraints.
struct RuleCondition {
    FeatureId feature;
    OptionId option;
    // Of the database: 1 equal, 2 different, 3 greater, 5 less.
    int test;
    // All required ones hold, and of the sufficient ones at least one when there are any.
    bool isSufficient;
};

// A rule that makes a feature's controls usable: while none of a feature's rules holds, the
// feature is greyed and its setting means nothing.
struct EnablingRule {
    FeatureId feature;
    std::vector<RuleCondition> conditions;
};

std::vector<EnablingRule> ReadEnablingRules(HANDLE printer);

}  // namespace host
