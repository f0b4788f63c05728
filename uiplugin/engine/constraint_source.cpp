#include "uiplugin/engine/constraint_source.h"

#include <cstdlib>

#include "common/guarded.h"

namespace {

template <typename Value = DWORD>
Value Number(const char* column) {
    return static_cast<Value>(column ? std::atol(column) : 0);
}

const char* Text(const char* column) {
    return column ? column : "";
}

std::string OfConstraint(DWORD constraint) {
    return " FROM CONSTRAINT_PRECOND_TRIGGERS WHERE ConstraintID=\"" + std::to_string(static_cast<LONG>(constraint)) +
           '"';
}

}  // namespace

EngineStatus CConstraintSource::Open(const wchar_t* path) {
    path_ = path ? path : L"";
    OpenProductDatabase(path_.c_str(), database_.put());
    return kSuccess;
}

EngineStatus CConstraintSource::Query(const std::string& sql, std::function<EngineStatus(Row)> visit) {
    if (!database_)
        OpenProductDatabase(path_.c_str(), database_.put());
    const RowCallback onRow = [](void* context, int count, char** columns, char**) -> int {
        return Guarded(kFailure, [&] { return (*static_cast<decltype(visit)*>(context))(Row(columns, count)); });
    };
    UniqueDatabaseText error;
    return StatusOf(database_ && ExecProductDatabase(database_.get(), sql.c_str(), onRow, &visit, error.put()) == 0);
}

EngineStatus CConstraintSource::EnumerateConstraints(const std::function<EngineStatus(DWORD, DWORD)>& visit) {
    return Query("SELECT ConstraintID,Priority FROM CONSTRAINT_INFO ORDER BY ConstraintID",
                 [&](Row row) { return visit(Number(row[0]), Number(row[1])); });
}

EngineStatus CConstraintSource::EnumerateTriggers(DWORD constraint,
                                                  const std::function<EngineStatus(FeatureId, DWORD)>& visit) {
    return Query("SELECT DISTINCT FeatureID,Priority" + OfConstraint(constraint),
                 [&](Row row) { return visit(Number(row[0]), Number(row[1])); });
}

EngineStatus CConstraintSource::EnumeratePreconditions(
    DWORD constraint, const std::function<EngineStatus(const ConstraintCondition&)>& visit) {
    const std::string select =
        "SELECT PreConditionID,FeatureID,State,OptionID,ConditionType,Operator,ActionID,Priority";
    return Query(select + OfConstraint(constraint), [&](Row row) {
        return visit({.PreConditionID = Number(row[0]),
                      .FeatureID = Number(row[1]),
                      .State = Number<LONG>(row[2]),
                      .OptionID = Number<OptionId>(row[3]),
                      .ConditionType = Number<ConditionType>(row[4]),
                      .Operator = Number<ConditionOperator>(row[5]),
                      .ActionID = Number(row[6])});
    });
}

EngineStatus CConstraintSource::EnumerateActions(
    const std::function<EngineStatus(DWORD, const ConstraintAction&)>& visit) {
    constexpr char kSelect[] =
        "SELECT ActionID,FeatureID,State,ActionType,OptionID,LinkedActionID,ActionData1,"
        "ActionData2,ActionData3,ByForce,Priority FROM CONSTRAINT_ACTION_INFO";
    Query(kSelect, [&](Row row) {
        return visit(Number(row[0]), {.FeatureID = Number(row[1]),
                                      .OptionID = Number<OptionId>(row[4]),
                                      .State = Number<LONG>(row[2]),
                                      .ActionType = Number<ActionType>(row[3]),
                                      .LinkedActionID = Number(row[5]),
                                      .ActionData1 = Text(row[6]),
                                      .ActionData2 = Text(row[7]),
                                      .ActionData3 = Text(row[8]),
                                      .ByForce = Number<bool>(row[9]),
                                      .Priority = Number(row[10])});
    });
    return kFailure;
}
