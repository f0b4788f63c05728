#include "uiplugin/engine/constraint_manager.h"

#include <algorithm>
#include <unordered_set>

#include "common/guarded.h"
#include "common/text.h"
#include "uiplugin/engine/constraint_rule.h"
#include "uiplugin/engine/constraint_services.h"
#include "uiplugin/engine/constraint_source.h"
#include "uiplugin/engine/feature_store.h"

namespace {

// What the rules may do in one change. The product's heaviest change, a load that restores every saved
// feature, takes some 230 actions and 2,600 reads; a rule that sets off a long chain of others takes up to
// 200 changes of 130 reads each. A hostile database could otherwise keep one change going for minutes.
constexpr size_t kMostActionsPerChange = 800;
constexpr size_t kMostReadsPerChange = 50000;

// What the first action of a chain that marks or clears this option's conflict means for the conflict list.
std::optional<EvaluationMode> ConflictModeOf(ActionChain chain, FeatureId feature, OptionId option) {
    while (const ConstraintAction* action = chain.Next()) {
        if (action->FeatureID != feature || action->OptionID != option)
            continue;
        if (action->ActionType == ActionType::MarkConflict)
            return EvaluationMode::ListConflicts;
        if (action->ActionType == ActionType::ClearConflict)
            return EvaluationMode::UnlistConflicts;
    }
    return std::nullopt;
}

bool Withdraws(ActionChain chain) {
    while (const ConstraintAction* action = chain.Next()) {
        if (action->ActionType == ActionType::MakeUnavailable)
            return true;
    }
    return false;
}

}  // namespace

CConstraintManager::CConstraintManager() : actionsLeft_(kMostActionsPerChange), readsLeft_(kMostReadsPerChange) {}
CConstraintManager::~CConstraintManager() = default;

EngineStatus CConstraintManager::Open(CConstraintServices* services, const wchar_t* path) {
    if (!services || !path)
        return kFailure;
    return Guarded(kFailure, [&] {
        source_ = std::make_unique<CConstraintSource>();
        services_ = services;
        return source_->Open(path);
    });
}

void CConstraintManager::ClearRules() {
    rules_.clear();
    hasAllRules_ = false;
    triggers_.clear();
    actions_.Clear();
    withdrawals_.reset();
}

// Rules of which a table cannot be read are none at all: triggers without their actions or conditions would
// hold nowhere, and a load that kept them would pass for sound.
EngineStatus CConstraintManager::LoadRules() {
    ClearRules();
    if (!source_)
        return kFailure;
    const auto addTrigger = [&](DWORD constraint, FeatureId feature, DWORD priority) {
        AddTrigger(feature, {constraint, priority});
        return kSuccess;
    };
    const auto addAction = [&](DWORD id, const ConstraintAction& action) {
        return StatusOf(actions_.Assign(id, action));
    };
    const EngineStatus status = Guarded(kFailure, [&] {
        return StatusOf(source_->EnumerateTriggers(addTrigger) == kSuccess &&
                        source_->EnumerateActions(addAction) == kSuccess && source_->CheckPreconditions() == kSuccess);
    });
    if (status != kSuccess)
        ClearRules();
    return status;
}

// Among equal priorities the constraint that was loaded last runs first.
void CConstraintManager::AddTrigger(FeatureId feature, Trigger trigger) {
    auto& list = triggers_[feature];
    list.insert(std::ranges::lower_bound(list, trigger.priority, std::greater{}, &Trigger::priority), trigger);
}

CConstraintRule* CConstraintManager::RuleOf(DWORD constraint) {
    auto& rule = rules_[constraint];
    if (rule)
        return rule.get();
    const EngineStatus status = source_->EnumeratePreconditions(constraint, [&](const ConstraintCondition& condition) {
        if (!rule)
            rule = std::make_unique<CConstraintRule>(services_);
        rule->AddCondition(condition);
        return kSuccess;
    });
    // Half of a rule's conditions would hold where the whole does not.
    if (status != kSuccess)
        rule.reset();
    return rule.get();
}

// One statement for all rules rather than one a rule; a rule already made stays as it is. Where the statement
// fails, each rule is read when it is needed, as before.
void CConstraintManager::MakeAllRules() {
    if (hasAllRules_)
        return;
    std::unordered_map<DWORD, std::unique_ptr<CConstraintRule>> made;
    const EngineStatus status =
        source_->EnumerateAllPreconditions([&](DWORD constraint, const ConstraintCondition& condition) {
            auto& rule = made[constraint];
            if (!rule)
                rule = std::make_unique<CConstraintRule>(services_);
            rule->AddCondition(condition);
            return kSuccess;
        });
    if (status != kSuccess)
        return;
    for (auto& [constraint, rule] : made) {
        if (auto& kept = rules_[constraint]; !kept)
            kept = std::move(rule);
    }
    hasAllRules_ = true;
}

EngineStatus CConstraintManager::ApplyConstraints(FeatureId feature) {
    const auto found = triggers_.find(feature);
    if (found == triggers_.end() || !services_->IsFeatureSupported(feature))
        return kFailure;
    const ScopeExit trace([&] { TraceExceededBudget(feature); });
    return StatusOf(Guarded([&] {
        for (const Trigger& trigger : found->second) {
            DWORD action = 0;
            CConstraintRule* rule = RuleOf(trigger.constraint);
            if (rule && !readsLeft_.Take(rule->GetConditionCount()))
                break;
            if (rule && rule->EvaluateConditions(action, EvaluationMode::Test))
                rule->ApplyActions(actions_, feature, suppressMessages_, action, &actionsLeft_);
        }
    }));
}

bool CConstraintManager::ChainWithdraws(DWORD first, std::unordered_map<DWORD, bool>& known) const {
    std::vector<DWORD> path;
    std::unordered_set<DWORD> onPath;
    bool withdraws = false;
    // As ActionChain, the chain ends at a missing or repeated action.
    for (DWORD id = first; id != 0 && onPath.insert(id).second;) {
        if (const auto found = known.find(id); found != known.end()) {
            withdraws = found->second;
            break;
        }
        const ConstraintAction* action = actions_.Find(id);
        if (!action)
            break;
        path.push_back(id);
        if (action->ActionType == ActionType::MakeUnavailable) {
            withdraws = true;
            break;
        }
        id = action->LinkedActionID;
    }
    for (const DWORD id : path)
        known.emplace(id, withdraws);
    return withdraws;
}

std::vector<std::pair<FeatureId, DWORD>> CConstraintManager::FindWithdrawals() {
    MakeAllRules();
    std::vector<std::pair<FeatureId, DWORD>> withdrawals;
    std::unordered_set<DWORD> tried;
    std::unordered_map<DWORD, bool> known;
    // Any condition that decides may start the rule's actions.
    const auto mayWithdraw = [&](const CConstraintRule& rule) {
        return std::ranges::any_of(rule.Conditions(), [&](const ConstraintCondition& condition) {
            return ChainWithdraws(condition.ActionID, known);
        });
    };
    for (const auto& [feature, triggers] : triggers_) {
        for (const Trigger& trigger : triggers) {
            if (!tried.insert(trigger.constraint).second)
                continue;
            if (const CConstraintRule* rule = RuleOf(trigger.constraint); !rule || mayWithdraw(*rule))
                withdrawals.emplace_back(feature, trigger.constraint);
        }
    }
    return withdrawals;
}

EngineStatus CConstraintManager::ApplyWithdrawals() {
    if (!services_)
        return kFailure;
    return StatusOf(Guarded([&] {
        if (!withdrawals_)
            withdrawals_ = FindWithdrawals();
        for (const auto& [feature, constraint] : *withdrawals_) {
            DWORD action = 0;
            CConstraintRule* rule = RuleOf(constraint);
            if (rule && rule->EvaluateConditions(action, EvaluationMode::Test) &&
                Withdraws({actions_, action, &readsLeft_}))
                rule->ApplyActions(actions_, feature, /*suppressMessages*/ true, action, &actionsLeft_);
        }
    }));
}

EngineStatus CConstraintManager::CollectConflicts(FeatureId feature, OptionId option, CFeatureStore* store) {
    if (!store)
        return kFailure;
    store->ForEachConflictSource(feature, option, std::bind_front(&CConstraintManager::UpdateConflicts, this));
    return kSuccess;
}

EngineStatus CConstraintManager::UpdateConflicts(FeatureId feature, OptionId option, FeatureId sourceFeature) {
    const auto found = triggers_.find(sourceFeature);
    if (found == triggers_.end() || actions_.GetCount() == 0)
        return kFailure;
    const ScopeExit trace([&] { TraceExceededBudget(sourceFeature); });
    return StatusOf(Guarded([&] {
        for (const Trigger& trigger : found->second) {
            DWORD action = 0;
            CConstraintRule* rule = RuleOf(trigger.constraint);
            if (rule && !readsLeft_.Take(rule->GetConditionCount()))
                break;
            if (!rule || !rule->EvaluateConditions(action, EvaluationMode::Test))
                continue;
            if (const auto mode = ConflictModeOf({actions_, action, &readsLeft_}, feature, option);
                mode && readsLeft_.Take(rule->GetConditionCount()))
                rule->EvaluateConditions(action, *mode);
        }
    }));
}

void CConstraintManager::StartChange() {
    actionsLeft_.Renew();
    readsLeft_.Renew();
    isExceededBudgetTraced_ = false;
}

void CConstraintManager::TraceExceededBudget(FeatureId feature) {
    if (isExceededBudgetTraced_ || (!actionsLeft_.WasExceeded() && !readsLeft_.WasExceeded()))
        return;
    isExceededBudgetTraced_ = true;
    Guarded([&] {
        Trace(Format(L"Rules skipped from feature %d on: a change may take %u actions and %u reads",
                     static_cast<LONG>(feature), static_cast<unsigned>(actionsLeft_.Steps()),
                     static_cast<unsigned>(readsLeft_.Steps()))
                  .c_str());
    });
}

EngineStatus CConstraintManager::ClearChangeMap() {
    if (services_)
        services_->ClearChangeMap();
    return kSuccess;
}
