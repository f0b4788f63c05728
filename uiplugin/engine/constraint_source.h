#pragma once

#include <functional>
#include <span>
#include <string>

#include "common/product_database.h"
#include "uiplugin/engine/constraint_rule.h"

// Reads the constraints database. A visitor that does not answer kSuccess stops the query, which then fails.
class CConstraintSource {
public:
    // Always succeeds: a database that does not open is tried again by each query.
    EngineStatus Open(const wchar_t* path);

    EngineStatus EnumerateConstraints(const std::function<EngineStatus(DWORD constraint, DWORD priority)>& visit);
    EngineStatus EnumerateTriggers(DWORD constraint,
                                   const std::function<EngineStatus(FeatureId feature, DWORD priority)>& visit);
    EngineStatus EnumeratePreconditions(DWORD constraint,
                                        const std::function<EngineStatus(const ConstraintCondition&)>& visit);
    // Answers kFailure whatever happens.
    EngineStatus EnumerateActions(const std::function<EngineStatus(DWORD id, const ConstraintAction&)>& visit);

private:
    using Row = std::span<char*>;

    EngineStatus Query(const std::string& sql, std::function<EngineStatus(Row)> visit);

    std::wstring path_;
    UniqueDatabase database_;
};
