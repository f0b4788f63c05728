#include "uiplugin/engine/constraint_source.h"

#include <string>

// A constraint's own id is its key, so the distinct rows are those of each constraint.
EngineStatus CConstraintSource::EnumerateTriggers(const std::function<EngineStatus(DWORD, FeatureId, DWORD)>& visit) {
    constexpr char kSelect[] =
        "SELECT DISTINCT c.ConstraintID,t.FeatureID,t.Priority FROM CONSTRAINT_INFO c "
        "JOIN CONSTRAINT_PRECOND_TRIGGERS t ON t.ConstraintID=c.ConstraintID ORDER BY c.ConstraintID";
    return Query(kSelect, [&](Row row) { return visit(Number(row[0]), Number(row[1]), Number(row[2])); });
}

namespace {

constexpr char kConditionColumns[] = "PreConditionID,FeatureID,State,OptionID,ConditionType,Operator,ActionID,Priority";
// The id goes in as a text, which a column of numbers converts.
const std::string kConditionsOfOne =
    std::string("SELECT ") + kConditionColumns + " FROM CONSTRAINT_PRECOND_TRIGGERS WHERE ConstraintID=?1";
// The look-up of one constraint finds the whole numbers equal to its id, in the order of the index on the
// constraint, which is that of the rows; its id is a 32-bit number, so no other value can match.
const std::string kConditionsOfAll = std::string("SELECT ConstraintID,") + kConditionColumns +
                                     " FROM CONSTRAINT_PRECOND_TRIGGERS WHERE typeof(ConstraintID)='integer'"
                                     " AND ConstraintID BETWEEN -2147483648 AND 2147483647 ORDER BY ConstraintID,rowid";

}  // namespace

// From the columns of kConditionColumns, from the first.
ConstraintCondition CConstraintSource::ReadCondition(Row row) {
    return {.PreConditionID = Number(row[0]),
            .FeatureID = Number(row[1]),
            .State = Number<LONG>(row[2]),
            .OptionID = Number<OptionId>(row[3]),
            .ConditionType = Number<ConditionType>(row[4]),
            .Operator = Number<ConditionOperator>(row[5]),
            .ActionID = Number(row[6])};
}

EngineStatus CConstraintSource::EnumeratePreconditions(
    DWORD constraint, const std::function<EngineStatus(const ConstraintCondition&)>& visit) {
    return Query(kConditionsOfOne.c_str(), std::to_string(static_cast<LONG>(constraint)),
                 [&](Row row) { return visit(ReadCondition(row)); });
}

EngineStatus CConstraintSource::CheckPreconditions() {
    return Query(kConditionsOfOne.c_str(), "0", [](Row) { return kSuccess; });
}

EngineStatus CConstraintSource::EnumerateAllPreconditions(
    const std::function<EngineStatus(DWORD constraint, const ConstraintCondition&)>& visit) {
    return Query(kConditionsOfAll, [&](Row row) { return visit(Number(row[0]), ReadCondition(row.From(1))); });
}

EngineStatus CConstraintSource::EnumerateActions(
    const std::function<EngineStatus(DWORD, const ConstraintAction&)>& visit) {
    constexpr char kSelect[] =
        "SELECT ActionID,FeatureID,State,ActionType,OptionID,LinkedActionID,ActionData1,"
        "ActionData2,ActionData3,ByForce,Priority FROM CONSTRAINT_ACTION_INFO";
    return Query(kSelect, [&](Row row) {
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
}
