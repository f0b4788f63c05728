#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/owners.h"
#include "uiplugin/engine/constraint_action.h"
#include "uiplugin/engine/constraint_rule.h"

class CConstraintServices;
class CConstraintSource;
class CFeatureStore;

// The rules of the constraints database. Triggers and actions are read at once, conditions on first use.
class CConstraintManager : Pinned {
public:
    CConstraintManager();
    ~CConstraintManager();

    // Succeeds for a missing database too, which then has no rules. The services must outlive the manager.
    EngineStatus Open(CConstraintServices* services, const wchar_t* path);
    // Replaces what was loaded before. Fails, and keeps no rule, when a table of the rules could not be read.
    EngineStatus LoadRules();
    // Rules show no messages until this is turned off.
    void SetSuppressMessages(bool suppress) { suppressMessages_ = suppress; }
    // What the rules do until the next change, however they set off one another, is bounded from here on.
    void StartChange();

    // Runs the rules that the feature triggers, highest priority first. Fails when there are none.
    EngineStatus ApplyConstraints(FeatureId feature);
    // Runs, wherever they hold, the rules that take an option away. Rules run when a feature changes, so
    // settings read in one go, as a DEVMODE or a ticket of an older driver, may hold what these forbid.
    // They show no messages.
    EngineStatus ApplyWithdrawals();
    // Lists in the store the features whose options keep this option in conflict.
    EngineStatus CollectConflicts(FeatureId feature, OptionId option, CFeatureStore* store);
    EngineStatus UpdateConflicts(FeatureId feature, OptionId option, FeatureId sourceFeature);
    EngineStatus ClearChangeMap();

private:
    struct Trigger {
        DWORD constraint;
        DWORD priority;
    };

    void ClearRules();
    void AddTrigger(FeatureId feature, Trigger trigger);
    // Once a change: the rules it skips would otherwise leave no mark.
    void TraceExceededBudget(FeatureId feature);
    // Null for a constraint without conditions.
    CConstraintRule* RuleOf(DWORD constraint);
    // Makes the rules of all constraints at once, for what reads them all.
    void MakeAllRules();
    // Whether the chain from this action takes an option away. The answer is noted in `known` for every
    // action on the way, so that each action is looked at once however many chains pass it.
    bool ChainWithdraws(DWORD first, std::unordered_map<DWORD, bool>& known) const;
    // Each rule that may take an option away, as ApplyWithdrawals meets it among the triggers, with its
    // trigger; one whose conditions could not be read is kept, to be read again.
    std::vector<std::pair<FeatureId, DWORD>> FindWithdrawals();

    std::unique_ptr<CConstraintSource> source_;
    CConstraintServices* services_ = nullptr;
    std::unordered_map<DWORD, std::unique_ptr<CConstraintRule>> rules_;
    bool hasAllRules_ = false;
    std::unordered_map<FeatureId, std::vector<Trigger>> triggers_;
    ConstraintActionMap actions_;
    // Found at the first ApplyWithdrawals after the rules are loaded: the rest hold or not at no cost.
    std::optional<std::vector<std::pair<FeatureId, DWORD>>> withdrawals_;
    bool suppressMessages_ = true;
    // Each action taken changes a feature, which its handler hears of; the conditions tested, and the
    // actions looked at and not taken, cost little.
    WorkBudget actionsLeft_;
    WorkBudget readsLeft_;
    bool isExceededBudgetTraced_ = false;
};
