#pragma once

#include <functional>

#include "uiplugin/engine/constraint_rule.h"
#include "uiplugin/engine/data_source.h"

// Reads the constraints database. A visitor that does not answer kSuccess stops the query, which then fails.
class CConstraintSource final : public CDatabaseSource {
public:
    // Each listed constraint's distinct triggers, the constraints in the order of their ids.
    EngineStatus EnumerateTriggers(
        const std::function<EngineStatus(DWORD constraint, FeatureId feature, DWORD priority)>& visit);
    EngineStatus EnumeratePreconditions(DWORD constraint,
                                        const std::function<EngineStatus(const ConstraintCondition&)>& visit);
    // The conditions of every constraint in one statement: each constraint's come as EnumeratePreconditions
    // gives them, and only the rows that it would find for some constraint come at all.
    EngineStatus EnumerateAllPreconditions(
        const std::function<EngineStatus(DWORD constraint, const ConstraintCondition&)>& visit);
    // Fails where the statement of EnumeratePreconditions cannot be run, as for a renamed column: the rules'
    // conditions are read on first use, and without them no rule could ever hold.
    EngineStatus CheckPreconditions();
    EngineStatus EnumerateActions(const std::function<EngineStatus(DWORD id, const ConstraintAction&)>& visit);

private:
    static ConstraintCondition ReadCondition(Row row);
};
