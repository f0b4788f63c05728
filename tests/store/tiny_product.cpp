/*
 * Collects SQL text that replaces the contents of the driver's two databases, and runs it when a
 * driver state is loaded. The constructor queues the emptying and the plain features, tests append
 * their changes and rules, and Load executes the text before it builds the state. Choose and
 * Options work on that state, so they need a Load first.
 */
#include "tests/store/tiny_product.h"

namespace {

// Joins numbers and enum values for a VALUES list: 4190, 2, 2 gives "4190,2,2". The cast to LONG
// lets enums through and turns a DWORD above 0x7FFFFFFF negative.
template <typename... Numbers>
std::string List(Numbers... numbers) {
    std::string list;
    ((list += (list.empty() ? "" : ",") + std::to_string(static_cast<LONG>(numbers))), ...);
    return list;
}

}  // namespace

TinyProduct::TinyProduct()
    : capabilities_("DELETE FROM CAP_FEATURES_INFO; DELETE FROM CAP_OPTIONS_INFO; DELETE FROM CAP_TREEVIEW_INFO;"),
      constraints_(
          "DELETE FROM CONSTRAINT_INFO; DELETE FROM CONSTRAINT_PRECOND_TRIGGERS;"
          "DELETE FROM CONSTRAINT_ACTION_INFO;") {
    for (const FeatureId feature : {A, B, C, D}) {
        ChangeCapabilities("INSERT INTO CAP_FEATURES_INFO (Featureid, ClassId, FeatureName) VALUES (" +
                           List(feature, feature) + ",'')");
        for (const OptionId option : {1, 2, 3})
            ChangeCapabilities("INSERT INTO CAP_OPTIONS_INFO (Featureid, Optionid, OptionIndex, OptionName) VALUES (" +
                               List(feature, option, option) + ",'')");
    }
}

// Conditions name the rule's first action, whose number is actionCount_ + 1 only until the second
// loop starts, so they are written first. The actions must not be empty, or the conditions would
// point at the next rule's first action.
void TinyProduct::AddRule(const std::vector<When>& conditions, const std::vector<Then>& actions, DWORD priority) {
    ChangeConstraints("INSERT INTO CONSTRAINT_INFO (ConstraintID) VALUES (" + List(++ruleCount_) + ")");
    for (const When& when : conditions)
        ChangeConstraints(
            "INSERT INTO CONSTRAINT_PRECOND_TRIGGERS "
            "(ConstraintID, FeatureID, OptionID, ConditionType, Operator, ActionID, Priority) VALUES (" +
            List(ruleCount_, when.feature, when.option, when.type, when.counts, actionCount_ + 1, priority) + ")");
    for (const Then& then : actions) {
        const int id = ++actionCount_;
        // Links the actions into a chain that 0 ends: a first rule with two actions gets 1 -> 2
        // and 2 -> 0. The comparison is by address, so equal actions are no problem.
        const int next = &then == &actions.back() ? 0 : id + 1;
        // The data goes in as raw SQL, so text needs its own quotes.
        ChangeConstraints(
            "INSERT INTO CONSTRAINT_ACTION_INFO "
            "(ActionID, ActionType, FeatureID, OptionID, LinkedActionID, Priority, ActionData1, ActionData2) VALUES (" +
            List(id, then.type, then.feature, then.option, next, then.priority) + "," + then.data1 + "," + then.data2 +
            ")");
    }
}

CFeatureStore& TinyProduct::Load() {
    // The exchange leaves the text empty, so a later Load runs just what was queued since and
    // keeps the earlier rows.
    RunSql(printer.DriverFile(L"capabilities.db"), "BEGIN;" + std::exchange(capabilities_, "") + "COMMIT");
    RunSql(printer.DriverFile(L"constraints.db"), "BEGIN;" + std::exchange(constraints_, "") + "COMMIT");
    state = std::make_unique<CDriverState>();
    REQUIRE(state->ConstructDriverState(printer.Handle(), nullptr) == kSuccess);
    REQUIRE(state->LoadConstraints(true) == kSuccess);
    state->GetFeatureStore(store);
    return *store;
}

bool TinyProduct::Choose(FeatureId feature, OptionId option) {
    bool conflict = false;
    // The snapshot has to be taken before the option changes, as it is what a rollback returns to.
    state->CanCommitControl(feature, kCaptureSnapshot);
    store->SetCurrentOptionDirect(feature, option);
    state->OnFeatureChanged(feature, true);
    state->ResolveConstraintConflicts(feature, conflict, true, /*quiet*/ true);
    return conflict;
}

::Options TinyProduct::Options() {
    ::Options options;
    for (const FeatureId feature : {A, B, C, D})
        options.push_back(store->CurrentOptionOr(feature, 0));
    return options;
}
