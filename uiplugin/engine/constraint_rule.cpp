/*
 * Tests the conditions of one constraint against the feature store and runs the chain of actions
 * that the deciding condition names. EvaluateConditions hands out the id of the first action;
 * ApplyActions follows it link by link through ActionChain and passes each action to the store or
 * the services. A caller may lend one WorkBudget to many rules, and each link followed is charged
 * to it. Without a store no rule holds and no action is applied.
 */
#include "uiplugin/engine/constraint_rule.h"

#include <cstdlib>

#include "common/text.h"
#include "uiplugin/engine/constraint_services.h"
#include "uiplugin/engine/feature_store.h"

namespace {

LONG Number(const std::string& text) {
    return std::atol(text.c_str());
}

// The State column knows only these two.
LONG StateClass(const ConstraintCondition& condition, WidgetState state) {
    constexpr LONG kInactive = 1, kActive = 2;
    // A disabled feature counts as active for a decisive Equal alone. With State 2, that condition
    // is met by a disabled feature, and so is any NotEqual, for which the same feature falls into
    // class 1.
    const bool disabledCounts =
        condition.ConditionType == ConditionType::Equal && condition.Operator == ConditionOperator::Decisive;
    const bool active = state == WidgetState::Hidden || state == WidgetState::Enabled ||
                        (state == WidgetState::Disabled && disabledCounts);
    return active ? kActive : kInactive;
}

}  // namespace

bool WorkBudget::Take(size_t steps) {
    // Compared before subtracting, because the unsigned count would wrap. With 5 left, Take(8) is
    // refused and leaves 5, so a later Take(3) still succeeds while WasExceeded stays true.
    if (steps > left_) {
        wasExceeded_ = true;
        return false;
    }
    left_ -= steps;
    return true;
}

const ConstraintAction* ActionChain::Next() {
    // The step is paid before the look-up, so a missing or repeated action costs one too, while
    // the regular end costs nothing.
    if (next_ != 0 && budget_ && !budget_->Take())
        return nullptr;
    // On failure next_ keeps its id, which is how IsComplete tells a broken chain from a finished
    // one. Links 5, 7, 5 give 5 and 7, then null with next_ still 5.
    const ConstraintAction* action = next_ != 0 && visited_.insert(next_).second ? actions_.Find(next_) : nullptr;
    if (action)
        next_ = action->LinkedActionID;
    return action;
}

CConstraintRule::CConstraintRule(CConstraintServices* services) : services_(services) {
    if (services_)
        services_->GetFeatureStore(store_);
}

// Nothing for a condition that has no effect.
std::optional<bool> CConstraintRule::Test(const ConstraintCondition& condition, OptionId current) {
    if (condition.Operator > ConditionOperator::Sufficient)
        return std::nullopt;
    const bool decisive = condition.Operator == ConditionOperator::Decisive;
    // A positive State compares the widget's class instead of the option. Only Equal and NotEqual
    // use the result; the other types compare option ids whatever State says.
    const bool equal = condition.State > 0
                           ? StateClass(condition, store_->GetFeatureState(condition.FeatureID)) == condition.State
                           : current == condition.OptionID;
    switch (condition.ConditionType) {
    case ConditionType::Equal:
        // A required option that the feature does not offer is not held against the rule.
        return equal || (condition.Operator == ConditionOperator::Required && condition.State <= 0 &&
                         !store_->HasOption(condition.FeatureID, condition.OptionID));
    case ConditionType::NotEqual: return !equal;
    case ConditionType::Greater: return current > condition.OptionID;
    // A decisive condition of this type, as of GreaterToo, has no effect: it neither fails the
    // rule nor decides it.
    case ConditionType::NotGreater: return decisive ? std::nullopt : std::optional(current <= condition.OptionID);
    case ConditionType::Less: return current < condition.OptionID;
    case ConditionType::GreaterToo: return decisive ? std::nullopt : std::optional(current > condition.OptionID);
    }
    return std::nullopt;
}

// A failed Required or Decisive condition ends the rule at once, while a failed Sufficient one
// leaves it open to a later condition that decides. Sufficient unmet, Required met, Sufficient met
// gives false, false, true, and the action of the third. If no condition has an effect the rule
// holds with `action` untouched, so callers set it to 0 first, an empty chain.
bool CConstraintRule::EvaluateConditions(DWORD& action, EvaluationMode mode) {
    if (!store_ || conditions_.empty())
        return false;
    bool holds = true;
    for (const ConstraintCondition& condition : conditions_) {
        OptionId current = 0;
        if (store_->GetCurrentOption(condition.FeatureID, current) != kSuccess)
            continue;
        const std::optional<bool> met = Test(condition, current);
        if (met == false && condition.Operator != ConditionOperator::Sufficient)
            return false;
        const bool decides = met == true && condition.Operator != ConditionOperator::Required;
        holds = decides || (holds && met != false);

        // The store is changed while later conditions are still untested, and a failure further on
        // does not undo it. UpdateConflicts therefore evaluates in Test mode first and repeats in
        // this mode only when the rule held.
        if (holds && mode == EvaluationMode::ListConflicts)
            store_->AddConflict(condition.FeatureID, current);
        else if (holds && mode == EvaluationMode::UnlistConflicts)
            store_->RemoveConflict(condition.FeatureID);
        // Conditions after the deciding one are not looked at, even Required ones, so their order
        // matters.
        if (decides) {
            action = condition.ActionID;
            break;
        }
    }
    return holds;
}

bool CConstraintRule::ApplyActions(const ConstraintActionMap& actions, FeatureId trigger, bool suppressMessages,
                                   DWORD firstAction, WorkBudget* budget) {
    bool succeeded = true;
    ActionChain chain(actions, firstAction, budget);
    while (const ConstraintAction* action = chain.Next()) {
        // Asked again for each link. Stopping here leaves the earlier actions of the chain
        // applied.
        if (!store_ || !store_->IsFeatureEnabled(action->FeatureID))
            return false;
        const Outcome outcome = ApplyAction(*action, trigger, suppressMessages);
        if (outcome == Outcome::EndsChain)
            return false;
        succeeded = succeeded && outcome == Outcome::Done;
    }
    return succeeded && chain.IsComplete();
}

CConstraintRule::Outcome CConstraintRule::ApplyAction(const ConstraintAction& action, FeatureId trigger,
                                                      bool suppressMessages) {
    // A rule may speak about the feature that set it off and mark its options, but not change it.
    const bool onTrigger = action.FeatureID == trigger;
    switch (action.ActionType) {
    case ActionType::Select:
    case ActionType::EnableAndSelect:
    case ActionType::SelectAndDisable:
    case ActionType::SelectDefault:
    case ActionType::MakeUnavailable:
    case ActionType::NoEffect:
    case ActionType::RemoveOption:
    case ActionType::MakeAvailable:
    case ActionType::RemoveFeature:
    case ActionType::HideFeature:
    case ActionType::NoEffect2:
    case ActionType::SelectAsUser:
    case ActionType::SelectAndForget:
    case ActionType::RestoreRequested:
    case ActionType::SelectAlways:
    case ActionType::SelectUnlessUserSet:
        // Ending the chain also drops the links behind this one: if feature 12 triggers selections
        // on 30, 12 and 40, only 30 changes.
        if (onTrigger)
            return Outcome::EndsChain;
        Apply(action);
        return Outcome::Done;
    case ActionType::Commit:
        if (onTrigger)
            return Outcome::EndsChain;
        services_->CallHandlerCommit(action.FeatureID, action.ActionData1.c_str(), action.ActionData2.c_str(),
                                     action.ActionData3.c_str());
        return Outcome::Done;
    case ActionType::ShowMessageBox:
        // A message that is held back still counts as done, so the chain goes on.
        if (onTrigger && !suppressMessages)
            services_->ShowMessageBox(Number(action.ActionData1), Number(action.ActionData2));
        return Outcome::Done;
    case ActionType::ShowMessage:
        if (onTrigger && !suppressMessages && services_->GetActionsEnabled())
            ShowMessage(action);
        return Outcome::Done;
    case ActionType::MarkConflict:
    case ActionType::Constrain:
    case ActionType::ClearConflict: ChangeOptionState(action, trigger); return Outcome::Done;
    case ActionType::SetDiscriminator:
    // Applied, yet reported as Unsuccessful like an unlisted type: the chain continues, but
    // ApplyActions will answer false.
    case ActionType::RefreshOptions: Apply(action); break;
    }
    return Outcome::Unsuccessful;
}

// Only the ranked actions look at the priority.
void CConstraintRule::Apply(const ConstraintAction& action) {
    store_->ApplyConstraintActions(action.FeatureID, action.OptionID, action.ActionType, action.ByForce,
                                   action.Priority);
}

// The second text names the feature whose handler knows whether the user still wants the message.
void CConstraintRule::ShowMessage(const ConstraintAction& action) {
    constexpr LONG kWanted = 1;
    // Starts as wanted, so the message also appears when no feature is named or the query leaves
    // the answer unwritten.
    LONG answer = kWanted;
    if (Number(action.ActionData2) != 0)
        services_->CallHandlerQuery(action.FeatureID, action.ActionData1.c_str(), action.ActionData2.c_str(),
                                    action.ActionData3.c_str(), answer);
    if (answer == kWanted)
        services_->ShowMessage(Number(action.ActionData1), Widen(action.ActionData3).c_str());
}

// Works on the store's own record: cascades nest deeply, and copies would fill the caller's stack.
void CConstraintRule::ChangeOptionState(const ConstraintAction& action, FeatureId trigger) {
    FeatureEntry* entry = nullptr;
    if (!store_->HasOption(action.FeatureID, action.OptionID) ||
        store_->GetFeatureEntry(action.FeatureID, entry) != kSuccess)
        return;
    // The dereference relies on the HasOption test above. Each branch writes to the option before
    // Apply, which may set off further changes, and does not touch it afterwards.
    OptionInfo& option = *entry->options.Find(action.OptionID);
    if (action.ActionType == ActionType::MarkConflict) {
        option.IconId = Number(action.ActionData1);
        store_->AddConflictSource(trigger, action.FeatureID);
        Apply(action);
    } else if (action.ActionType == ActionType::ClearConflict) {
        option.IconId = 0;
        // Only an option still in conflict has its state changed through the store; one that is
        // Unavailable by now stays so.
        if (option.State == OptionState::Conflict)
            Apply(action);
        else
            option.WasConflict = 0;
    } else if (option.State != OptionState::Unavailable) {
        option.State = OptionState::Constrained;
        Apply(action);
    }
}
