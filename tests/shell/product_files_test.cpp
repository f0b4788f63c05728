// Product databases that a vendor's mistake, a disk error or a tampered driver folder has damaged, and a
// temporary folder that other programs share.

#include <filesystem>

#include "common/system_info.h"
#include "tests/shell/sample_options.h"

namespace {

using standin::ListedOption;

constexpr OptionId kA4 = 10;

std::vector<OptionId> OptionIds(const TestDriver& driver, FeatureId feature) {
    std::vector<OptionId> ids;
    for (const ListedOption& option : SettingsSession(driver.Handle(), driver.DefaultDevmode()).Options(feature))
        ids.push_back(option.id);
    return ids;
}

OptionState StateOf(const SettingsSession& session, FeatureId feature, OptionId option) {
    const auto options = session.Options(feature);
    const auto found = std::ranges::find(options, option, &ListedOption::id);
    REQUIRE(found != options.end());
    return found->state;
}

// What a program sees of the printer.
struct Sight {
    explicit Sight(const TestDriver& driver)
        : papers(driver.CapabilityList<WORD>(DC_PAPERS)),
          ticketFeatures(driver.TicketOf(driver.DefaultDevmode()).Select(L"//psf:Feature/@name")),
          paperOptions(OptionIds(driver, Feature::PaperSize)),
          paper(SettingsSession(driver.Handle(), driver.DefaultDevmode()).Current(Feature::PaperSize)) {}

    bool operator==(const Sight&) const = default;

    std::vector<WORD> papers;
    std::vector<std::wstring> ticketFeatures;
    std::vector<OptionId> paperOptions;
    std::optional<OptionId> paper;
};

}  // namespace

TEST_CASE("a feature row whose id is below the features' range is passed over, and the rest loads") {
    const TestDriver driver;
    const Sight sound(driver);
    REQUIRE(sound.paperOptions.size() > 10);
    for (const char* id : {"-1", "-2147483648", "0", "4112"}) {
        INFO(id);
        driver.ChangeDatabase(L"capabilities.db",
                              "INSERT INTO CAP_FEATURES_INFO (Featureid, FeatureName, ClassId) VALUES (" +
                                  std::string(id) + ", 'Damaged', 4114)");
        CHECK(Sight(driver) == sound);
        driver.ChangeDatabase(L"capabilities.db", "DELETE FROM CAP_FEATURES_INFO WHERE Featureid = " + std::string(id));
    }
}

TEST_CASE("a default that the feature does not offer gives way to its first option") {
    const TestDriver driver;
    const auto firstPaper = OptionIds(driver, Feature::PaperSize).front();
    REQUIRE(firstPaper == Sample::Letter);
    // Past 32 bits these two would wrap round to A4, which is offered.
    for (const char* number : {"999", "4294967306", "-4294967286"}) {
        INFO(number);
        driver.ChangeDatabase(L"capabilities.db", "UPDATE CAP_FEATURES_INFO SET DefaultOption = " +
                                                      std::string(number) + " WHERE Featureid = 4114");
        CHECK(SettingsSession(driver.Handle(), driver.DefaultDevmode()).Current(Feature::PaperSize) == firstPaper);
        CHECK(driver.DefaultDevmode()->dmPaperSize == DMPAPER_LETTER);
    }
}

TEST_CASE("a feature linked to itself, or in a cycle of links, keeps its own options") {
    const TestDriver driver;
    const auto orientations = OptionIds(driver, Feature::Orientation);
    const auto edges = OptionIds(driver, Feature::DuplexEdge);
    REQUIRE(orientations.size() == 2);
    REQUIRE(edges.size() == 2);

    driver.ChangeDatabase(L"capabilities.db",
                          "UPDATE CAP_FEATURES_INFO SET SoftLink = 1, SoftLinkFeatureID = 4118 WHERE Featureid = 4118");
    CHECK(OptionIds(driver, Feature::Orientation) == orientations);

    driver.ChangeDatabase(L"capabilities.db",
                          "UPDATE CAP_FEATURES_INFO SET SoftLink = 1, SoftLinkFeatureID = 4126 WHERE Featureid = 4118;"
                          "UPDATE CAP_FEATURES_INFO SET SoftLink = 1, SoftLinkFeatureID = 4118 WHERE Featureid = 4126");
    CHECK(OptionIds(driver, Feature::Orientation) == orientations);
    CHECK(OptionIds(driver, Feature::DuplexEdge) == edges);
}

TEST_CASE("a chain of actions is followed to its end, unless it takes more than one change may") {
    const TestDriver driver;
    // A4 sets off a rule whose chain does nothing for a while and then withdraws photo paper.
    driver.ChangeDatabase(L"constraints.db", R"(
        INSERT INTO CONSTRAINT_INFO (ConstraintID) VALUES (9000);
        INSERT INTO CONSTRAINT_PRECOND_TRIGGERS (ConstraintID, FeatureID, OptionID, ConditionType, Operator, ActionID)
        VALUES (9000, 4114, 10, 1, 0, 100000);
        INSERT INTO CONSTRAINT_ACTION_INFO (ActionID, ActionType, FeatureID, OptionID) VALUES (99999, 2, 4116, 13))");
    for (const auto& [length, withdrawn] : {std::pair{10, true}, {100000, false}}) {
        INFO(length);
        driver.ChangeDatabase(
            L"constraints.db",
            "DELETE FROM CONSTRAINT_ACTION_INFO WHERE ActionID >= 100000;"
            "WITH RECURSIVE chain(id) AS (SELECT 100000 UNION ALL SELECT id + 1 FROM chain WHERE id < " +
                std::to_string(100000 + length - 1) +
                ") INSERT INTO CONSTRAINT_ACTION_INFO (ActionID, ActionType, FeatureID, LinkedActionID) "
                "SELECT id, 6, 4116, id + 1 FROM chain;"
                "UPDATE CONSTRAINT_ACTION_INFO SET LinkedActionID = 99999 WHERE ActionID = " +
                std::to_string(100000 + length - 1));
        SettingsSession session(driver.Handle(), driver.DefaultDevmode());
        REQUIRE(StateOf(session, Feature::MediaType, Sample::Photo) == OptionState::Available);
        CHECK(session.Set(Feature::PaperSize, kA4));
        CHECK((StateOf(session, Feature::MediaType, Sample::Photo) == OptionState::Unavailable) == withdrawn);
    }
}

TEST_CASE("settings read in one go lose what a rule withdraws at the end of its chain, however the chains join") {
    const TestDriver driver;
    // Actions: 90200 does nothing and leads to 90201, which withdraws photo paper and selects the default
    // medium; 90300 and 90301 lead to each other and do nothing. The rules that A4 sets off start at one of them.
    driver.ChangeDatabase(L"constraints.db", R"(
        INSERT INTO CONSTRAINT_ACTION_INFO (ActionID, ActionType, FeatureID, OptionID, LinkedActionID) VALUES
            (90200, 6, 4116, 0, 90201), (90201, 2, 4116, 13, 90202), (90202, 23, 4116, 0, 0), (90300, 6, 4116, 0, 90301),
            (90301, 6, 4116, 0, 90300))");
    struct Case {
        std::vector<std::pair<int, int>> rules;
        bool isWithdrawn;
    };
    const Case cases[] = {
        {{{9001, 90200}}, true},
        {{{9002, 90201}}, true},
        {{{9001, 90200}, {9002, 90201}}, true},
        {{{9003, 90300}}, false},
        {{{9003, 90300}, {9001, 90200}}, true},
        {{{9003, 90300}, {9004, 90301}}, false},
    };
    for (const auto& [rules, isWithdrawn] : cases) {
        std::string sql =
            "DELETE FROM CONSTRAINT_INFO WHERE ConstraintID >= 9000;"
            "DELETE FROM CONSTRAINT_PRECOND_TRIGGERS WHERE ConstraintID >= 9000;";
        for (const auto& [rule, action] : rules) {
            const std::string id = std::to_string(rule);
            CAPTURE(id);
            sql += "INSERT INTO CONSTRAINT_INFO (ConstraintID) VALUES (" + id +
                   ");"
                   "INSERT INTO CONSTRAINT_PRECOND_TRIGGERS (ConstraintID, FeatureID, OptionID, ConditionType, "
                   "Operator, ActionID) VALUES (" +
                   id + ", 4114, 10, 1, 0, " + std::to_string(action) + ");";
        }
        driver.ChangeDatabase(L"constraints.db", sql);
        // As a program's DEVMODE may hold it: photo paper on A4, set past the rules.
        SettingsSession older(driver.Handle(), driver.DefaultDevmode());
        older.Interface().SetFeatureOption(Feature::PaperSize, kA4);
        older.Interface().SetFeatureOption(Feature::MediaType, Sample::Photo);
        REQUIRE(older.Current(Feature::MediaType) == Sample::Photo);
        const Devmode saved = older.Save();
        for (const Devmode& read : {saved, driver.DevmodeOf(driver.TicketOf(saved))})
            CHECK((SettingsSession(driver.Handle(), read).Current(Feature::MediaType) != Sample::Photo) == isWithdrawn);
    }
}

TEST_CASE("a change whose rules outrun its budget says so once") {
    const TestDriver driver;
    // Rules that A4 sets off: one of 50,001 conditions, or chains of 100,000 actions that do nothing.
    const auto rules = [](int longChains, int conditions) {
        std::string sql =
            "DELETE FROM CONSTRAINT_INFO WHERE ConstraintID >= 9000;"
            "DELETE FROM CONSTRAINT_PRECOND_TRIGGERS WHERE ConstraintID >= 9000;"
            "DELETE FROM CONSTRAINT_ACTION_INFO WHERE ActionID >= 1000000;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
            "INSERT INTO CONSTRAINT_ACTION_INFO (ActionID, ActionType, FeatureID, LinkedActionID) "
            "SELECT 1000000 + i, 6, 4116, CASE WHEN i < 99999 THEN 1000001 + i ELSE 0 END FROM n;";
        for (int chain = 0; chain < longChains; ++chain) {
            const std::string id = std::to_string(9000 + chain);
            sql += "INSERT INTO CONSTRAINT_INFO (ConstraintID) VALUES (" + id +
                   ");"
                   "INSERT INTO CONSTRAINT_PRECOND_TRIGGERS (ConstraintID, FeatureID, OptionID, ConditionType, "
                   "Operator, ActionID) VALUES (" +
                   id + ", 4114, 10, 1, 0, 1000000);";
        }
        if (conditions > 0)
            sql +=
                "INSERT INTO CONSTRAINT_INFO (ConstraintID) VALUES (9100);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                std::to_string(conditions) +
                ") INSERT INTO CONSTRAINT_PRECOND_TRIGGERS (ConstraintID, FeatureID, OptionID, ConditionType, "
                "Operator, ActionID) SELECT 9100, 4114, 10, 1, 1, 0 FROM n;";
        return sql;
    };
    // The chains run for A4 only; the conditions are read at every change of paper.
    const struct {
        int longChains;
        int conditions;
        std::vector<size_t> traced;
    } kRules[] = {{0, 0, {0, 0, 0}}, {0, 1000, {0, 0, 0}},  {1, 0, {1, 1, 2}},
                  {3, 0, {1, 1, 2}}, {0, 50001, {1, 2, 3}}, {2, 50001, {1, 2, 3}}};
    for (const auto& [longChains, conditions, traced] : kRules) {
        INFO(longChains, " long chains, ", conditions, " conditions");
        driver.ChangeDatabase(L"constraints.db", rules(longChains, conditions));
        SettingsSession session(driver.Handle(), driver.DefaultDevmode());
        std::vector<size_t> counts;
        size_t count = 0;
        const auto record = STANDIN_OVERRIDE(OutputDebugStringW, [&](auto next, LPCWSTR text) {
            count += std::wstring_view(text).starts_with(L"Rules skipped from feature 4114 on");
            next(text);
        });
        for (const OptionId paper : {kA4, Sample::Letter, kA4}) {
            CHECK(session.Set(Feature::PaperSize, paper));
            counts.push_back(count);
        }
        CHECK(counts == traced);
    }
}

TEST_CASE("closing a product database sweeps the driver's stale copies and nobody else's files") {
    const TestDriver driver;
    const std::filesystem::path folder = TemporaryFolder();
    const std::vector<std::wstring> others = {L"report.tmp.vdf",      L"QKV12345.tmp.vdf", L"QKV.tmp.vdf",
                                              L"QKVDF1a2b.tmp.vdf",   L"QKVg1.tmp.vdf",    L"XQKV1a2b.tmp.vdf",
                                              L"QKV1a2b.tmp.vdf.keep"};
    const std::vector<std::wstring> stale = {L"QKV1a2b.tmp.vdf", L"qkv0.TMP.VDF", L"QKVFFFF.tmp.vdf"};
    for (const auto& names : {others, stale}) {
        for (const std::wstring& name : names)
            standin::WriteWholeFile(folder / name, "kept");
    }

    CHECK(SettingsSession(driver.Handle(), driver.DefaultDevmode()).Current(Feature::PaperSize) == Sample::Letter);
    for (const std::wstring& name : others)
        CHECK_MESSAGE(std::filesystem::exists(folder / name), Narrow(name));
    for (const std::wstring& name : stale)
        CHECK_MESSAGE(!std::filesystem::exists(folder / name), Narrow(name));
}
