#pragma once

#include <map>
#include <optional>
#include <vector>

#include "common/contracts/constraint_codes.h"
#include "common/contracts/feature_records.h"
#include "standin/sample/settings_session.h"

namespace host {

// A test of a rule of the printer's constraints.
struct RuleCondition {
    FeatureId feature;
    OptionId option;
    // Above 0, the feature's display state is compared in place of its option.
    LONG state;
    ConditionType test;
    ConditionOperator weight;
    // The first action of the rule when this condition decides it.
    LONG action;
};

struct Rule {
    std::vector<RuleCondition> conditions;
};

// An action of a rule, and the next one of its chain (0 ends it).
struct RuleAction {
    ActionType type;
    FeatureId feature;
    LONG next;
};

// One feature set to another option than it has.
struct TriedOption {
    FeatureId feature;
    OptionId option;
};

// Which features the driver greys, so that their setting does nothing. No export of the driver tells a
// feature's display state, so this follows what its feature store does with the same databases: a feature
// starts at the capabilities database's state, and each rule that holds and ends in the action "enable and
// select" (10) or "select and grey" (11) sets its own; one that no such rule settles keeps the state it
// starts from. Some handlers set states in code after the rules. The options are the driver's own, through
// the external interface. tests/printproc/greyed_features_test.cpp holds it to the preferences' controls.
class GreyedFeatures {
public:
    explicit GreyedFeatures(HANDLE printer);

    // As the session has the options, but `tried` when it is given.
    bool IsGreyed(const standin::SettingsSession& session, FeatureId feature,
                  std::optional<TriedOption> tried = std::nullopt) const;
    // The features whose options the rules that grey or enable it read.
    std::vector<FeatureId> Deciding(FeatureId feature) const;

private:
    struct Choices;

    WidgetState DisplayState(const Choices& choices, FeatureId feature, int depth) const;
    std::optional<WidgetState> SettledByShortcuts(const Choices& choices, FeatureId feature) const;
    std::optional<bool> Test(const Choices& choices, const RuleCondition& condition, int depth) const;
    // The first action that the rule carries out, when it holds.
    std::optional<LONG> Decided(const Choices& choices, const Rule& rule, int depth) const;

    std::map<LONG, Rule> rules_;
    std::map<LONG, RuleAction> actions_;
    std::map<FeatureId, WidgetState> starts_;
    // By the feature that an action of theirs enables or greys.
    std::multimap<FeatureId, LONG> rulesOf_;
};

}  // namespace host
