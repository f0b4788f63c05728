#pragma once

#include <unordered_set>
#include <vector>

#include "uiplugin/engine/constraint_action.h"

class CConstraintServices;
class CFeatureStore;

struct ConstraintCondition {
    DWORD PreConditionID;
    FeatureId FeatureID;
    LONG State;
    OptionId OptionID;
    ::ConditionType ConditionType;
    ConditionOperator Operator;
    DWORD ActionID;  // The first action when this condition makes the rule hold.
};

// What else an evaluation does with the features of the conditions that are met.
enum class EvaluationMode : DWORD { Test = 1, ListConflicts = 2, UnlistConflicts = 3 };

// What the rules may still do in one change.
class WorkBudget {
public:
    explicit WorkBudget(size_t steps) : steps_(steps), left_(steps) {}

    // False, and nothing taken, when fewer are left.
    bool Take(size_t steps = 1);
    // Whether a Take has been refused since the last renewal.
    bool WasExceeded() const { return wasExceeded_; }
    void Renew() {
        left_ = steps_;
        wasExceeded_ = false;
    }
    size_t Steps() const { return steps_; }

private:
    size_t steps_;
    size_t left_;
    bool wasExceeded_ = false;
};

// Follows LinkedActionID. A chain that comes back to one of its actions ends there, and so does one whose
// budget runs out.
class ActionChain {
public:
    ActionChain(const ConstraintActionMap& actions, DWORD first, WorkBudget* budget = nullptr)
        : actions_(actions), next_(first), budget_(budget) {}

    // Null at the end, and at a missing or repeated action.
    const ConstraintAction* Next();
    bool IsComplete() const { return next_ == 0; }

private:
    const ConstraintActionMap& actions_;
    DWORD next_;
    WorkBudget* budget_;
    std::unordered_set<DWORD> visited_;
};

// The conditions of one constraint, in the database's order.
class CConstraintRule {
public:
    explicit CConstraintRule(CConstraintServices* services);

    void AddCondition(const ConstraintCondition& condition) { conditions_.push_back(condition); }
    // `action` is written only by a condition that decides for the rule.
    bool EvaluateConditions(DWORD& action, EvaluationMode mode);
    // Answers whether the whole chain ran and held only actions that change values or states.
    bool ApplyActions(const ConstraintActionMap& actions, FeatureId trigger, bool suppressMessages, DWORD firstAction,
                      WorkBudget* budget = nullptr);
    size_t GetConditionCount() const { return conditions_.size(); }
    const std::vector<ConstraintCondition>& Conditions() const { return conditions_; }

private:
    enum class Outcome { Done, Unsuccessful, EndsChain };

    std::optional<bool> Test(const ConstraintCondition& condition, OptionId current);
    Outcome ApplyAction(const ConstraintAction& action, FeatureId trigger, bool suppressMessages);
    void Apply(const ConstraintAction& action);
    void ShowMessage(const ConstraintAction& action);
    void ChangeOptionState(const ConstraintAction& action, FeatureId trigger);

    CConstraintServices* services_;
    CFeatureStore* store_ = nullptr;
    std::vector<ConstraintCondition> conditions_;
};
