#include "tests/store/tiny_product.h"
#include "uiplugin/engine/constraint_manager.h"

using enum ActionType;
using enum ConditionOperator;

TEST_CASE("rules cascade by priority and the smallest action priority keeps a feature") {
    TinyProduct product;
    // These three run in the order second, third, first.
    product.AddRule({{A, 2}}, {{SelectAlways, B, 3}}, 5);
    product.AddRule({{A, 2}}, {{SelectAlways, B, 1}, {Select, C, 2, 3}}, 9);
    product.AddRule({{A, 2}}, {{SelectAlways, B, 2}, {Select, C, 3, 5}}, 5);
    product.AddRule({{B, 3}}, {{Select, D, 2}, {Select, B, 1}, {SelectAlways, D, 3}});
    product.AddRule({{A, 3}}, {{Select, C, 1, 7}, {Select, C, 3, 6}});
    product.Load();

    CHECK(!product.Choose(A, 2));
    CHECK(product.Options() == Options{2, 3, 2, 2});
    product.Choose(A, 3);
    CHECK(product.Options() == Options{3, 3, 3, 2});
}

TEST_CASE("rules leave the user's own choice alone") {
    TinyProduct product;
    product.ChangeCapabilities("UPDATE CAP_FEATURES_INFO SET bRespectUserSelection = 1 WHERE Featureid = 4191");
    product.AddRule({{A, 2}}, {{Select, B, 2}, {Select, C, 2}});
    product.AddRule({{C, 2}}, {{SelectAlways, A, 1}});
    product.AddRule({{A, 3}}, {{RestoreRequested, C}});
    product.Load();

    product.Choose(B, 3);
    product.Choose(C, 3);
    product.Choose(A, 2);
    CHECK(product.Options() == Options{2, 3, 2, 1});
    product.Choose(A, 3);
    CHECK(product.Options() == Options{3, 3, 3, 1});
}

TEST_CASE("rules that chase each other stop at the 200th change and a chain at its first repeat") {
    TinyProduct product;
    product.ChangeCapabilities(
        "UPDATE CAP_FEATURES_INFO SET IsFeatureUserInput = 1;"
        "WITH RECURSIVE n(i) AS (SELECT 4 UNION SELECT i + 1 FROM n WHERE i < 130) "
        "INSERT INTO CAP_OPTIONS_INFO (Featureid, Optionid, OptionIndex, OptionName) "
        "SELECT Featureid, i, i, '' FROM CAP_FEATURES_INFO, n");
    product.AddRule({{A, 3}}, {{SelectAlways, D, 2}, {SelectAlways, D, 3}});
    product.ChangeConstraints("UPDATE CONSTRAINT_ACTION_INFO SET LinkedActionID = 1 WHERE ActionID = 2");
    product.AddRule({{A, 2}}, {{SelectAlways, B, 2}});
    for (OptionId option = 2; option < 130; ++option) {
        product.AddRule({{B, option}}, {{SelectAlways, C, option}});
        product.AddRule({{C, option}}, {{SelectAlways, B, option + 1}});
    }
    product.Load();

    // The user's change is the first; option n of B is change 2n - 2, that of C the next.
    product.Choose(A, 2);
    CHECK(product.Options() == Options{2, 101, 100, 1});
    product.Choose(A, 3);
    CHECK(product.Options()[3] == 3);
}

TEST_CASE("a change that leaves a conflict is rolled back") {
    TinyProduct product;
    product.AddRule({{kUnknown, 1, Required}, {A, 2}}, {{MarkConflict, B, 2, 1, "127"}, {SelectAlways, C, 3}});
    product.AddRule({{A, 2, Decisive, ConditionType::NotEqual}}, {{ClearConflict, B, 2}});
    CFeatureStore& store = product.Load();

    product.Choose(B, 2);
    CHECK(product.Choose(A, 2));
    CHECK(product.Options() == Options{1, 2, 1, 1});
    CHECK(StateOf(store, B, 2) == OptionState::Available);

    // The other way round the option is marked before the user takes it.
    product.Choose(B, 1);
    CHECK(!product.Choose(A, 2));
    OptionInfo marked{};
    store.GetOptionInfo(B, 2, marked);
    CHECK((marked.State == OptionState::Conflict && marked.IconId == kConflictIcon));
    CHECK(product.Choose(B, 2));
    CHECK(product.Options() == Options{2, 1, 3, 1});
    CHECK(!product.Choose(B, 3));
}

TEST_CASE("conditions decide by their type and operator") {
    using enum ConditionType;
    TinyProduct product;
    CFeatureStore& store = product.Load();
    store.SetCurrentOptionDirect(A, 2);
    store.SetFeatureState(B, WidgetState::Hidden);
    store.SetFeatureState(C, WidgetState::Disabled);
    CConstraintServices services(product.state.get());

    const auto on = [](FeatureId feature, ConditionType type, OptionId option, ConditionOperator counts,
                       LONG state = 0) { return ConstraintCondition{0, feature, state, option, type, counts, 7}; };
    const struct {
        std::vector<ConstraintCondition> conditions;
        bool holds;
        DWORD action;
    } cases[] = {
        {{}, false, 0},
        {{on(kUnknown, Equal, 5, Decisive)}, true, 0},
        {{on(A, Equal, 2, Required), on(A, Less, 2, Decisive)}, false, 0},
        {{on(A, Equal, 1, Sufficient), on(A, Greater, 1, Sufficient)}, true, 7},
        {{on(A, Equal, 1, Sufficient), on(A, Equal, 2, Required)}, false, 0},
        {{on(A, Equal, 1, Required), on(A, Equal, 2, Decisive)}, false, 0},
        {{on(A, Equal, 9, Required), on(A, Equal, 2, Decisive)}, true, 7},
        {{on(A, NotGreater, 1, Decisive), on(A, NotGreater, 2, Sufficient)}, true, 7},
        {{on(A, GreaterToo, 2, Required)}, false, 0},
        {{on(B, NotEqual, 0, Decisive, 2), on(A, Equal, 2, Decisive)}, false, 0},
        {{on(C, Equal, 0, Decisive, 2)}, true, 7},
        {{on(C, Equal, 0, Sufficient, 2)}, false, 0},
    };
    for (const auto& each : cases) {
        CAPTURE(&each - cases);
        CConstraintRule rule(&services);
        for (const auto& condition : each.conditions)
            rule.AddCondition(condition);
        DWORD action = 0;
        CHECK(rule.EvaluateConditions(action, EvaluationMode::ListConflicts) == each.holds);
        CHECK(action == each.action);
    }
    CHECK(!store.FindConflict(kUnknown));
}

TEST_CASE(
    "a number in the tables reads as its text does, however it is stored, and a rule has the conditions of its "
    "id, whether rules are read one by one or all at once") {
    TinyProduct product;
    // Texts that do not convert stay texts, a fraction stays real; one too large for the field is 0.
    product.ChangeCapabilities(
        "UPDATE CAP_FEATURES_INFO SET RangeMax = '12abc', RangeMin = 7.9, SettingsKey = 5000000000, SaveState = -1, "
        "bRespectUserSelection = 1e20, ExternalOptions = ' 42 ', uiDataStore = NULL WHERE Featureid = " +
        std::to_string(A));
    // Rule 1 holds when A is 2; the conditions of ids that only look like 1 are no part of it.
    product.AddRule({{A, 2}}, {{SelectAlways, B, 3}});
    product.ChangeConstraints(
        "INSERT INTO CONSTRAINT_PRECOND_TRIGGERS (ConstraintID, FeatureID, OptionID, ConditionType, Operator) VALUES "
        "('1x', " +
        std::to_string(C) + ", 3, 1, 0), (' 1.5', " + std::to_string(C) + ", 3, 1, 0)");
    // Every load takes out what rules withdraw, for which all rules are read at once. Rule 2 holds without
    // naming an action, so it withdraws nothing; look-alikes of its id, and one that is 2 in its lowest 32 bits,
    // would name one. Rule 3 withdraws.
    product.AddRule({{A, 1, Required}}, {{MakeUnavailable, D, 2}});
    const std::string decidesForRule2 = ", " + std::to_string(B) + ", 1, 1, 0, 2)";
    product.ChangeConstraints(
        "INSERT INTO CONSTRAINT_PRECOND_TRIGGERS (ConstraintID, FeatureID, OptionID, ConditionType, Operator, "
        "ActionID) VALUES ('2x'" +
        decidesForRule2 + ", (' 2.5'" + decidesForRule2 + ", (4294967298" + decidesForRule2);
    product.AddRule({{A, 1}}, {{MakeUnavailable, C, 2}});
    product.Load();
    REQUIRE(product.state->LoadFeatures() == kSuccess);
    OptionState kept{}, withdrawn{};
    REQUIRE(product.store->GetOptionState(D, 2, kept) == kSuccess);
    REQUIRE(product.store->GetOptionState(C, 2, withdrawn) == kSuccess);
    CHECK(!IsUnavailable(kept));
    CHECK(IsUnavailable(withdrawn));

    FeatureEntry* entry = nullptr;
    REQUIRE(product.store->GetFeatureEntry(A, entry) == kSuccess);
    const FeatureInfo& info = entry->info;
    CHECK(info.RangeMax == 12);
    CHECK(info.RangeMin == 7);
    CHECK(info.SettingsKey == 0);
    CHECK(info.SaveState == 0xFFFFFFFF);
    CHECK(info.RespectUserSelection == 1);
    CHECK(info.ExternalOptions == 42);
    CHECK(info.UiDataStore == 0);
    CHECK(!product.Choose(A, 2));
    CHECK(product.Options() == Options{2, 3, 1, 1});
}

TEST_CASE("a rule speaks only when allowed and a missing database has no rules") {
    TinyProduct product;
    product.AddRule({{A, 1}}, {{ShowMessageBox, A, 0, 1, "20001", "20002"}});
    product.Load();
    standin::MessageBoxes boxes;
    CConstraintServices services(product.state.get());
    CConstraintManager manager;
    manager.Open(&services, product.printer.DriverFile(L"constraints.db").c_str());
    manager.LoadRules();

    CHECK(manager.ApplyConstraints(A) == kSuccess);
    CHECK(boxes.All().empty());
    manager.SetSuppressMessages(false);
    manager.ApplyConstraints(A);
    REQUIRE(boxes.All().size() == 1);
    CHECK(!boxes.All()[0].text.empty());

    product.printer.SetComponent(Component::StringModule, nullptr);
    CHECK(services.ShowMessageBox(20001, 20002) == kFailure);

    CHECK(manager.Open(&services, L"C:\\missing.db") == kSuccess);
    manager.LoadRules();
    CHECK(manager.ApplyConstraints(A) == kFailure);
    CHECK(boxes.All().size() == 1);
}

TEST_CASE("only a feature's own handler and the shortcuts may change it") {
    TinyProduct product;
    product.ChangeCapabilities("UPDATE CAP_FEATURES_INFO SET ClassId = 4143 WHERE Featureid = 4193");
    product.Load();
    CEngineServices services(product.state.get());

    CHECK(services.SetCurrentOption(B, A, 3) == kFailure);
    CHECK(services.SetCurrentOption(B, B, 2) == kSuccess);
    CHECK(services.SetCurrentOption(HandlerClass::Shortcuts, C, 3) == kSuccess);
    CHECK(services.ResetToDefaults(A) == kSuccess);
    CHECK(product.Options() == Options{1, 2, 3, 1});
    services.ResetToDefaults(D);
    CHECK(product.Options() == Options{1, 1, 1, 1});

    Options visited;
    services.EnumerateOptions(A, [&](int position, OptionId option, LONG, const wchar_t*) {
        visited.insert(visited.end(), {position, option});
        return kSuccess;
    });
    CHECK(visited == Options{0, 1, 1, 2, 2, 3});
    CHECK(services.PrinterName() == product.printer.Name());
    CHECK(services.SendFeatureNotification(A, kUnknown, Notification::RefreshUnits) == kFailure);
}
