/*
 * Works out whether the driver would grey a feature, by evaluating the rules of the printer's
 * constraint database against a session's options. The constructor loads conditions, actions and
 * starting states, and indexes the rules by the features whose display state they can set.
 * IsGreyed asks DisplayState, which runs each indexed rule through Decided and Test, follows the
 * chain of the chosen action and lets SettledByShortcuts have the last word. Test may call
 * DisplayState again for another feature, so the evaluation is recursive and limited by depth.
 */
#include "standin/host/greyed_features.h"

#include <algorithm>

#include "common/driver_ini.h"
#include "standin/host/feature_names.h"

namespace host {
namespace {

// Display states compared by a rule read 2 for a shown feature and 1 for another.
constexpr LONG kComparedShown = 2;
constexpr LONG kComparedOther = 1;
// Rules that read display states read those that other rules set; they go no deeper than this.
constexpr int kDeepestState = 8;
// A rule that holds with no condition that decides it carries out nothing.
constexpr LONG kNoAction = 0;
constexpr OptionId kOneSided = 1;
constexpr OptionId kNoBooklet = 1;
// The print qualities that are not retouched.
constexpr OptionId kFastDraft = 1;
constexpr OptionId kFastNormal = 6;

// Rows with the same ConstraintID gather in one rule, in the order in which the query delivers
// them.
int AddCondition(void* rules, int, char** columns, char**) {
    const auto number = [&](int column) { return ColumnNumber(columns, column); };
    (*static_cast<std::map<LONG, Rule>*>(rules))[number(0)].conditions.push_back(
        {static_cast<FeatureId>(number(1)), number(2), number(3), static_cast<ConditionType>(number(4)),
         static_cast<ConditionOperator>(number(5)), number(6)});
    return 0;
}

int AddAction(void* actions, int, char** columns, char**) {
    const auto number = [&](int column) { return ColumnNumber(columns, column); };
    (*static_cast<std::map<LONG, RuleAction>*>(actions))[number(0)] = {static_cast<ActionType>(number(1)),
                                                                       static_cast<FeatureId>(number(2)), number(3)};
    return 0;
}

int AddStart(void* starts, int, char** columns, char**) {
    (*static_cast<std::map<FeatureId, WidgetState>*>(starts))[static_cast<FeatureId>(ColumnNumber(columns, 0))] =
        static_cast<WidgetState>(ColumnNumber(columns, 1));
    return 0;
}

bool SetsDisplayState(ActionType type) {
    return type == ActionType::EnableAndSelect || type == ActionType::SelectAndDisable;
}

WidgetState EnabledIf(bool isEnabled) {
    return isEnabled ? WidgetState::Enabled : WidgetState::Disabled;
}

}  // namespace

// The options as the session has them, but for the one tried.
struct GreyedFeatures::Choices {
    // Held by reference, so a Choices must not outlive the session; IsGreyed builds one for the
    // length of a single call.
    const standin::SettingsSession& session;
    std::optional<TriedOption> tried;

    // The tried option hides the session's own for that feature alone, so a choice can be judged
    // without being made. Nothing means that the session has no current option for the feature.
    std::optional<OptionId> Current(FeatureId feature) const {
        return tried && tried->feature == feature ? std::optional(tried->option) : session.Current(feature);
    }
    bool Offers(FeatureId feature, OptionId option) const {
        return std::ranges::any_of(session.Options(feature), [&](auto& listed) { return listed.id == option; });
    }
};

GreyedFeatures::GreyedFeatures(HANDLE printer) {
    // The order by PreConditionID matters: Decided reads a rule's conditions in turn and may stop
    // at the first that settles it.
    QueryPrinterDatabase(printer, Component::ConstraintDatabase,
                         "SELECT ConstraintID, FeatureID, OptionID, State, ConditionType, Operator, ActionID "
                         "FROM CONSTRAINT_PRECOND_TRIGGERS ORDER BY PreConditionID",
                         AddCondition, &rules_);
    QueryPrinterDatabase(printer, Component::ConstraintDatabase,
                         "SELECT ActionID, ActionType, FeatureID, LinkedActionID FROM CONSTRAINT_ACTION_INFO",
                         AddAction, &actions_);
    QueryPrinterDatabase(printer, Component::CapabilityDatabase,
                         "SELECT Featureid, DefaultDisplayState FROM CAP_FEATURES_INFO", AddStart, &starts_);
    // Builds the index from a feature to its rules. The chain of each condition's action is
    // followed, since any of them may be the one that Decided picks. A rule is entered once per
    // feature, even when several of its chains set that feature.
    for (const auto& [id, rule] : rules_) {
        std::vector<FeatureId> targets;
        for (const RuleCondition& condition : rule.conditions) {
            for (LONG action = condition.action; actions_.contains(action) && targets.size() < actions_.size();
                 action = actions_.at(action).next) {
                if (SetsDisplayState(actions_.at(action).type) &&
                    std::ranges::find(targets, actions_.at(action).feature) == targets.end())
                    targets.push_back(actions_.at(action).feature);
            }
        }
        for (const FeatureId target : targets)
            rulesOf_.emplace(target, id);
    }
}

bool GreyedFeatures::IsGreyed(const standin::SettingsSession& session, FeatureId feature,
                              std::optional<TriedOption> tried) const {
    // A hidden feature is not greyed: just Disabled counts.
    return DisplayState({session, tried}, feature, 0) == WidgetState::Disabled;
}

// Names the other features that the conditions of this feature's rules mention, each once.
// Features that merely influence those in turn are not followed.
std::vector<FeatureId> GreyedFeatures::Deciding(FeatureId feature) const {
    std::vector<FeatureId> deciding;
    const auto [first, last] = rulesOf_.equal_range(feature);
    for (auto each = first; each != last; ++each) {
        for (const RuleCondition& condition : rules_.at(each->second).conditions) {
            if (condition.feature != feature && std::ranges::find(deciding, condition.feature) == deciding.end())
                deciding.push_back(condition.feature);
        }
    }
    return deciding;
}

WidgetState GreyedFeatures::DisplayState(const Choices& choices, FeatureId feature, int depth) const {
    const auto start = starts_.find(feature);
    const WidgetState started = start != starts_.end() ? start->second : WidgetState::Enabled;
    // Two features whose rules read each other's state would recurse without end. Depths 0 to 8
    // are evaluated; at 9 the starting state is the answer, without rules or shortcuts.
    if (depth > kDeepestState)
        return started;
    bool isEnabled = false;
    bool isGreyed = false;
    const auto [first, last] = rulesOf_.equal_range(feature);
    for (auto each = first; each != last; ++each) {
        // Of a chain, the last action on the feature counts.
        std::optional<ActionType> set;
        const std::optional<LONG> decided = Decided(choices, rules_.at(each->second), depth);
        // A rule that does not hold and one that holds without an action both start at 0 here. The
        // step limit ends a chain that links back to itself; one without repeats never needs more
        // steps than there are actions.
        for (LONG action = decided.value_or(0), steps = 0;
             actions_.contains(action) && steps < static_cast<LONG>(actions_.size());
             action = actions_.at(action).next, ++steps) {
            if (SetsDisplayState(actions_.at(action).type) && actions_.at(action).feature == feature)
                set = actions_.at(action).type;
        }
        isEnabled = isEnabled || set == ActionType::EnableAndSelect;
        isGreyed = isGreyed || set == ActionType::SelectAndDisable;
    }
    // Greying wins over enabling, whatever the order of the rules. The starting state stays when
    // no rule sets one.
    const WidgetState ruled = isGreyed ? WidgetState::Disabled : isEnabled ? WidgetState::Enabled : started;
    return SettledByShortcuts(choices, feature).value_or(ruled);
}

// The shortcuts' handler settles these after each shortcut that it loads, the one that the preferences open
// with too, whatever the rules left: the two-sided layout's features, and the photo retouch by the quality.
std::optional<WidgetState> GreyedFeatures::SettledByShortcuts(const Choices& choices, FeatureId feature) const {
    if (!choices.Current(Feature::Shortcuts))
        return std::nullopt;
    if (feature == Feature::DuplexEdge || feature == Feature::BookletPrintingChoice) {
        // A printer without a Duplex feature has no current option here, which differs from
        // kOneSided and so counts as two-sided.
        const bool isTwoSided = choices.Current(Feature::Duplex) != kOneSided;
        // One-sided greys both features. Two-sided with option 1 for the booklet enables both;
        // with any other booklet option the rules' result stands.
        if (!isTwoSided || choices.Current(Feature::BookletPrintingChoice) == kNoBooklet)
            return EnabledIf(isTwoSided);
    }
    if (feature == Feature::PhotoFix) {
        // Qualities 1 and 6 grey the retouch; any other, or none at all, enables it.
        const auto quality = choices.Current(Feature::PrintQuality);
        return EnabledIf(quality != kFastDraft && quality != kFastNormal);
    }
    return std::nullopt;
}

// Nothing when the condition counts for nothing: its feature is not the printer's, or its test is unknown.
std::optional<bool> GreyedFeatures::Test(const Choices& choices, const RuleCondition& condition, int depth) const {
    const std::optional<OptionId> current = choices.Current(condition.feature);
    if (!current)
        return std::nullopt;
    // With a positive state, these two tests compare the feature's display state and ignore its
    // option. Other tests compare options even when a state is given.
    if (condition.state > 0 && (condition.test == ConditionType::Equal || condition.test == ConditionType::NotEqual)) {
        const WidgetState state = DisplayState(choices, condition.feature, depth + 1);
        // A disabled feature reads 2 in a decisive Equal and 1 elsewhere. So for a disabled
        // feature a decisive "equal to 2" holds, while a required "equal to 2" fails.
        const bool isGreyedShown =
            condition.test == ConditionType::Equal && condition.weight == ConditionOperator::Decisive;
        const LONG compared = state == WidgetState::Hidden || state == WidgetState::Enabled ||
                                      (isGreyedShown && state == WidgetState::Disabled)
                                  ? kComparedShown
                                  : kComparedOther;
        return condition.test == ConditionType::Equal ? compared == condition.state : compared != condition.state;
    }
    switch (condition.test) {
    case ConditionType::Equal: return *current == condition.option;
    case ConditionType::NotEqual: return *current != condition.option;
    case ConditionType::Greater:
    // Both compare strictly: against option 3, a current 3 fails and 4 holds. They differ in
    // Decided, where a decisive GreaterToo is passed over.
    case ConditionType::GreaterToo: return *current > condition.option;
    case ConditionType::NotGreater: return *current <= condition.option;
    case ConditionType::Less: return *current < condition.option;
    default: return std::nullopt;
    }
}

// Gives the action to start with, kNoAction when the rule holds without one, or nothing when it
// does not hold. Take a required A = 2, then a sufficient B = 1 with action 10 and a sufficient B
// = 3 with action 11. A at 2 and B at 3 give 11; A at 1 ends the rule at its first condition.
std::optional<LONG> GreyedFeatures::Decided(const Choices& choices, const Rule& rule, int depth) const {
    bool holds = !rule.conditions.empty();
    for (const RuleCondition& condition : rule.conditions) {
        const std::optional<bool> test = Test(choices, condition, depth);
        // A condition that counts for nothing neither fails the rule nor fulfils it.
        if (!test)
            continue;
        switch (condition.weight) {
        case ConditionOperator::Decisive:
            if (condition.test == ConditionType::NotGreater || condition.test == ConditionType::GreaterToo)
                break;
            // A decisive condition ends the rule either way, so those after it are not read.
            return *test ? std::optional(condition.action) : std::nullopt;
        case ConditionOperator::Required:
            // A required option that the feature does not offer is not held against the rule.
            if (!*test && (condition.test != ConditionType::Equal || condition.state > 0 ||
                           choices.Offers(condition.feature, condition.option)))
                return std::nullopt;
            break;
        case ConditionOperator::Sufficient:
            // The first sufficient condition that holds supplies the action, and later required
            // ones are no longer checked. One that fails leaves the rule open for the next, but
            // without a later success the rule does not hold.
            if (*test)
                return condition.action;
            holds = false;
            break;
        default: break;
        }
    }
    return holds ? std::optional(kNoAction) : std::nullopt;
}

}  // namespace host
