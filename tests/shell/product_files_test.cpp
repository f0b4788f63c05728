// Product databases that a vendor's mistake, a disk error or a tampered driver folder has damaged, and a
// temporary folder that other programs share.

#include <sqlite3.h>

#include <filesystem>

#include "common/system_info.h"
#include "standin/sample/printer_sheets.h"
#include "standin/user/user.h"
#include "tests/shell/sample_options.h"
#include "uiplugin/settings/product_columns.h"

namespace {

using standin::ListedOption;

// The SQL in the rule tests writes this id as a literal 10 beside feature 4114, so the two have to
// agree.
constexpr OptionId kA4 = 10;

// Opens a new session for each call, so the list reflects the database as it is installed at that
// moment. The order is the session's own, which lets callers take front() as the first option
// offered.
std::vector<OptionId> OptionIds(const TestDriver& driver, FeatureId feature) {
    std::vector<OptionId> ids;
    for (const ListedOption& option : SettingsSession(driver.Handle(), driver.DefaultDevmode()).Options(feature))
        ids.push_back(option.id);
    return ids;
}

// Ends the test when the option is not listed at all. A withdrawn option therefore has to stay in
// the list with the state Unavailable; vanishing from it does not count.
OptionState StateOf(const SettingsSession& session, FeatureId feature, OptionId option) {
    const auto options = session.Options(feature);
    const auto found = std::ranges::find(options, option, &ListedOption::id);
    REQUIRE(found != options.end());
    return found->state;
}

// What a program sees of the printer.
struct Sight {
    // Gathers the view by separate routes, through device capabilities, a print ticket and
    // settings sessions, so damage that reaches just one of them still shows up in the comparison.
    explicit Sight(const TestDriver& driver)
        : papers(driver.CapabilityList<WORD>(DC_PAPERS)),
          ticketFeatures(driver.TicketOf(driver.DefaultDevmode()).Select(L"//psf:Feature/@name")),
          paperOptions(OptionIds(driver, Feature::PaperSize)),
          paper(SettingsSession(driver.Handle(), driver.DefaultDevmode()).Current(Feature::PaperSize)) {}

    // Compares member by member, and the lists in order, so a reordered list counts as a
    // difference as well.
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
    // Guards against a hollow pass, in which two views that both failed to load would compare
    // equal.
    REQUIRE(sound.paperOptions.size() > 10);
    // Covers a negative id, the lowest 32-bit integer, zero, and 4112, which lies just below ids
    // in use such as 4114.
    for (const char* id : {"-1", "-2147483648", "0", "4112"}) {
        INFO(id);
        driver.ChangeDatabase(L"capabilities.db",
                              "INSERT INTO CAP_FEATURES_INFO (Featureid, FeatureName, ClassId) VALUES (" +
                                  std::string(id) + ", 'Damaged', 4114)");
        CHECK(Sight(driver) == sound);
        // Removes the row again so that the next id is tried on its own.
        driver.ChangeDatabase(L"capabilities.db", "DELETE FROM CAP_FEATURES_INFO WHERE Featureid = " + std::string(id));
    }
}

TEST_CASE("a default that the feature does not offer gives way to its first option") {
    const TestDriver driver;
    // The first option is the first in list order, not the one with the lowest id: Letter is 25,
    // while A4 is 10.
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

    // The shortest cycle: Orientation names itself as the source of its options. Following the
    // link without a stop would not end.
    driver.ChangeDatabase(L"capabilities.db",
                          "UPDATE CAP_FEATURES_INFO SET SoftLink = 1, SoftLinkFeatureID = 4118 WHERE Featureid = 4118");
    CHECK(OptionIds(driver, Feature::Orientation) == orientations);

    driver.ChangeDatabase(L"capabilities.db",
                          "UPDATE CAP_FEATURES_INFO SET SoftLink = 1, SoftLinkFeatureID = 4126 WHERE Featureid = 4118;"
                          "UPDATE CAP_FEATURES_INFO SET SoftLink = 1, SoftLinkFeatureID = 4118 WHERE Featureid = 4126");
    // The second change replaced the link to itself, so 4118 and 4126 now point at each other.
    // Neither may take over the other's list or come out empty.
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
    // Length 10 makes actions 100000 to 100009, and the last is relinked to 99999, which withdraws
    // option 13, Photo. Length 100000 makes actions 100000 to 199999, too many for one change, so
    // the withdrawal is not reached. The delete starts at 100000 and thus spares the final action
    // between rounds.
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
        // Photo must be available before the change, otherwise its later absence would prove
        // nothing about the chain.
        REQUIRE(StateOf(session, Feature::MediaType, Sample::Photo) == OptionState::Available);
        // The change of paper itself must succeed in both rounds, even when its rules cannot be
        // followed to the end.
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
        // Pairs of a rule's id and the action at which its chain starts.
        std::vector<std::pair<int, int>> rules;
        bool isWithdrawn;
    };
    // Rules 9001 and 9002 meet at action 90201, so reaching it twice must still withdraw Photo.
    // Rules 9003 and 9004 enter the loop of 90300 and 90301 at either end, which must end without
    // effect and must not keep 9001 from being followed.
    const Case cases[] = {
        {{{9001, 90200}}, true},
        {{{9002, 90201}}, true},
        {{{9001, 90200}, {9002, 90201}}, true},
        {{{9003, 90300}}, false},
        {{{9003, 90300}, {9001, 90200}}, true},
        {{{9003, 90300}, {9004, 90301}}, false},
    };
    for (const auto& [rules, isWithdrawn] : cases) {
        // Clears the rules of the previous case. The actions stay, as every case draws on the same
        // ones.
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
        // Confirms that the forbidden pair really got into the session; had a rule acted already,
        // the reading below would have nothing to correct.
        REQUIRE(older.Current(Feature::MediaType) == Sample::Photo);
        const Devmode saved = older.Save();
        // Reads the settings twice, once from the saved DEVMODE and once from a DEVMODE rebuilt
        // from its ticket, because both ways in must apply the rules alike.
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
        // One rule, 9100, gets as many trigger rows as there are conditions, all on A4 and with no
        // action to run.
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
        // Running totals of the message after choosing A4, Letter and A4 again. A long chain runs
        // for A4 alone and gives 1, 1, 2; 50,001 conditions are read at every change and give 1,
        // 2, 3. Three chains, or chains and conditions together, still add just one message for
        // each change.
        std::vector<size_t> traced;
    } kRules[] = {{0, 0, {0, 0, 0}}, {0, 1000, {0, 0, 0}},  {1, 0, {1, 1, 2}},
                  {3, 0, {1, 1, 2}}, {0, 50001, {1, 2, 3}}, {2, 50001, {1, 2, 3}}};
    for (const auto& [longChains, conditions, traced] : kRules) {
        INFO(longChains, " long chains, ", conditions, " conditions");
        driver.ChangeDatabase(L"constraints.db", rules(longChains, conditions));
        SettingsSession session(driver.Handle(), driver.DefaultDevmode());
        std::vector<size_t> counts;
        size_t count = 0;
        // Installed after the session is open, so messages from loading are not counted. The text
        // is passed on to the next handler, which keeps the debug output intact.
        const auto record = STANDIN_OVERRIDE(OutputDebugStringW, [&](auto next, LPCWSTR text) {
            count += std::wstring_view(text).starts_with(L"Rules skipped from feature 4114 on");
            next(text);
        });
        // A new session stands on Letter, so each of the three choices is a real change that sets
        // the rules going.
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
    // Near misses that must survive: a foreign prefix, five digits, no digits, six digits, a
    // character that is not hexadecimal, a letter in front and an extra ending.
    const std::vector<std::wstring> others = {L"report.tmp.vdf",      L"QKV12345.tmp.vdf", L"QKV.tmp.vdf",
                                              L"QKVDF1a2b.tmp.vdf",   L"QKVg1.tmp.vdf",    L"XQKV1a2b.tmp.vdf",
                                              L"QKV1a2b.tmp.vdf.keep"};
    // What the sweep may take: the prefix, one to four hexadecimal digits and the suffix, in upper
    // or lower case.
    const std::vector<std::wstring> stale = {L"QKV1a2b.tmp.vdf", L"qkv0.TMP.VDF", L"QKVFFFF.tmp.vdf"};
    for (const auto& names : {others, stale}) {
        for (const std::wstring& name : names)
            standin::WriteWholeFile(folder / name, "kept");
    }

    // The temporary session is destroyed at the end of this statement, so the folder is examined
    // after the closing that sets off the sweep. The check also shows that the settings loaded
    // normally.
    CHECK(SettingsSession(driver.Handle(), driver.DefaultDevmode()).Current(Feature::PaperSize) == Sample::Letter);
    for (const std::wstring& name : others)
        CHECK_MESSAGE(std::filesystem::exists(folder / name), Narrow(name));
    for (const std::wstring& name : stale)
        CHECK_MESSAGE(!std::filesystem::exists(folder / name), Narrow(name));
}

namespace {

// The options of a setting that the settings of a DEVMODE follow, and what takes its place; a database damaged
// so gives the DEVMODE no settings, as none of them could be trusted to print as they say.
struct Damage {
    std::string name;
    // Takes table, column and option for every kind of damage, though some ignore part of them:
    // dropping the table needs neither the column nor the option.
    std::function<std::string(const std::string& table, const char* column, OptionId option)> sql;
};

const Damage kColumnDamages[] = {
    {"a column renamed", [](const std::string& table, const char* column,
                            OptionId) { return "ALTER TABLE " + table + " RENAME COLUMN " + column + " TO Damaged"; }},
    {"a value NULL",
     [](const std::string& table, const char* column, OptionId option) {
         return "UPDATE " + table + " SET " + column + " = NULL WHERE OptionID = " + std::to_string(option);
     }},
    {"an option's row lost",
     [](const std::string& table, const char*, OptionId option) {
         return "DELETE FROM " + table + " WHERE OptionID = " + std::to_string(option);
     }},
    {"its table lost", [](const std::string& table, const char*, OptionId) { return "DROP TABLE " + table; }},
};

// The driver keeps its copy of a database while the installed file keeps its time and size: a change within
// the same tick of the file system's clock, that leaves the size as it was, would not be seen.
void ChangeFile(const std::filesystem::path& file, const std::function<void()>& change) {
    // The new time is counted from the one before the change, whatever the change itself wrote.
    // Damage and repair thus move it on by a second each, from t to t + 1 to t + 2, and the
    // repaired file is not mistaken for the copy read at t.
    const auto before = std::filesystem::last_write_time(file);
    change();
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
}

// Some feature tables are views of others.
bool IsTable(const std::filesystem::path& file, const std::string& name) {
    sqlite3* database = nullptr;
    // Set up before the open because sqlite3_open can hand back a handle even when it fails, and a
    // failed REQUIRE leaves the function early. Closing a null handle does nothing.
    const ScopeExit close([&] { sqlite3_close(database); });
    int count = 0;
    // SQLite calls this once for each row. The comma expression counts the row and returns 0,
    // since any other value would abort the query.
    const auto counted = [](void* count, int, char**, char**) { return ++*static_cast<int*>(count), 0; };
    REQUIRE(sqlite3_open(Narrow(file.native(), CP_UTF8).c_str(), &database) == SQLITE_OK);
    REQUIRE(sqlite3_exec(database,
                         ("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '" + name + "'").c_str(),
                         counted, &count, nullptr) == SQLITE_OK);
    return count == 1;
}

// An option that the session can choose, other than the current one where there is another.
std::optional<OptionId> OtherOption(const SettingsSession& session, FeatureId feature) {
    const auto current = session.Current(feature);
    if (!current)
        return std::nullopt;
    for (const ListedOption& option : session.Options(feature)) {
        if (option.id != *current && !IsUnavailable(option.state))
            return option.id;
    }
    return current;
}

void CheckColumnDamage() {
    // The slice number picks the kind of damage, so each run goes through all the columns with one
    // kind.
    const Damage& damage = kColumnDamages[CurrentSlice()];
    const TestDriver driver;
    const auto file = driver.DriverFile(L"capabilities.db");
    const Bytes sound = standin::ReadWholeFile(file);
    const Devmode base = driver.DefaultDevmode();
    size_t damaged = 0;
    for (const FeatureColumn& column : kFeatureColumns) {
        // Chosen from a session on the undamaged file, as the damaged one might no longer list the
        // option.
        const auto option = OtherOption(SettingsSession(driver.Handle(), base), column.feature);
        const std::string table = "FDT" + std::to_string(column.feature);
        // Passes over features without a current option and those whose table is a view; the count
        // at the end guards against passing over nearly everything.
        if (!option || !IsTable(file, table))
            continue;
        INFO(std::string(column.name), " of option ", *option);
        ChangeFile(file, [&] { RunSql(file, damage.sql(table, column.name, *option)); });
        {
            // The inner scope ends the session before the sound bytes are written back over the
            // file.
            SettingsSession session(driver.Handle(), base);
            // The kind of grey is read only for a grey print.
            if (column.feature == Feature::PrintColorAsGrayOptions)
                CHECK(session.Set(Feature::PrintColorAsGray, Sample::On));
            // Choosing the option still succeeds. The damage has to show when the DEVMODE is asked
            // for, which must then be null and not a block with a guessed value.
            CHECK(session.Set(column.feature, *option));
            CHECK(session.Interface().SettingsToDevmode() == nullptr);
        }
        ChangeFile(file, [&] { standin::WriteWholeFile(file, sound); });
        ++damaged;
    }
    CHECK(damaged > 20);
}

// Initialising this constant registers the slices before the tests run. It must stand below
// kColumnDamages, because objects in one source file are initialised in the order they are defined
// and NamesOf reads that array.
const bool kColumnsRegistered =
    RegisterSlices("a job's setting that the product data cannot give leaves no DEVMODE that prints otherwise",
                   NamesOf(kColumnDamages), CheckColumnDamage);

}  // namespace

TEST_CASE("a table of the product data that the settings are read from, lost, leaves no DEVMODE") {
    const TestDriver driver;
    const auto file = driver.DriverFile(L"capabilities.db");
    const Bytes sound = standin::ReadWholeFile(file);
    const Devmode base = driver.DefaultDevmode();
    for (const char* table : {"PRODUCT_DATA", "FDT4114", "FDT4116", "VQ_MODULE_LIST", "VQ_COMMAND_LIST",
                              "VQ_JOBUI_DIALOGS", "VQ_JOBUI_EVENTS"}) {
        INFO(std::string(table));
        ChangeFile(file, [&] { RunSql(file, "DROP TABLE "s + table); });
        // No option is set here: the base DEVMODE alone must already depend on each of these
        // tables.
        CHECK(SettingsSession(driver.Handle(), base).Interface().SettingsToDevmode() == nullptr);
        ChangeFile(file, [&] { standin::WriteWholeFile(file, sound); });
    }
    // After the last repair a DEVMODE comes back, which shows that the nulls above were due to the
    // lost tables.
    CHECK(SettingsSession(driver.Handle(), base).Interface().SettingsToDevmode() != nullptr);
}

TEST_CASE("an option row without its id is no option") {
    const TestDriver driver;
    const auto orientations = OptionIds(driver, Feature::Orientation);
    // A table made by another tool may lack the constraints of ours.
    driver.ChangeDatabase(L"capabilities.db",
                          "CREATE TABLE Loose AS SELECT * FROM CAP_OPTIONS_INFO; DROP TABLE CAP_OPTIONS_INFO;"
                          "ALTER TABLE Loose RENAME TO CAP_OPTIONS_INFO;"
                          "INSERT INTO CAP_OPTIONS_INFO (Featureid) VALUES (4118)");
    // CREATE TABLE AS copies rows but not keys or NOT NULL rules, which lets in a row holding just
    // a Featureid. Its id is NULL and must not surface as an extra option of Orientation.
    CHECK(OptionIds(driver, Feature::Orientation) == orientations);
}

TEST_CASE("sheets whose pages cannot be laid out say so, and do not open blank") {
    const TestDriver driver;
    RunSql(driver.DriverFile(L"layout.db"), "DROP TABLE UI_WIDGETS_INFO");
    standin::MessageBoxes boxes;
    for (const bool isDevice : {false, true}) {
        INFO(isDevice);
        // Set by the callback that receives an open sheet, so it stays false as long as no sheet
        // appears.
        bool isOpen = false;
        const auto open = [&] {
            if (isDevice)
                static_cast<void>(standin::ShowProperties(driver));
            else
                static_cast<void>(standin::ShowPreferences(driver, driver.DefaultDevmode()));
        };
        // A sheet without pages does not open, and the program is told so.
        CHECK_THROWS(standin::WhileOpen(open, [&](standin::Window) { isOpen = true; }));
        CHECK_FALSE(isOpen);
    }
    const auto shown = boxes.All();
    // One message for each of the two sheets, so neither stays silent and neither repeats itself.
    REQUIRE(shown.size() == 2);
    for (const auto& box : shown) {
        CHECK(box.text.starts_with(L"Some pages of the settings cannot be shown"));
        CHECK(box.caption == driver.Name());
    }
}

TEST_CASE("preferences whose choice the product data cannot give say so at OK, and leave the DEVMODE as it was") {
    constexpr int kShortcuts = 1056, kBooklet = 1034;
    const TestDriver driver;
    const Devmode before = driver.DefaultDevmode();
    const auto file = driver.DriverFile(L"capabilities.db");
    // The damage comes after the starting DEVMODE was made, so that one is sound and the fault
    // arises from the choice made in the sheet.
    ChangeFile(file, [&] { RunSql(file, "UPDATE FDT4130 SET EKeyEnum_UiBookletMode = NULL WHERE OptionID = 2"); });
    standin::MessageBoxes boxes;
    std::optional<Devmode> accepted;
    // The first function shows the sheet and receives its result; the second works the open sheet
    // and ends it with OK.
    standin::WhileOpen([&] { accepted = standin::ShowPreferences(driver, before); },
                       [](standin::Window sheet) {
                           sheet.GoTo(L"Printing Shortcuts")[kShortcuts].Choose(L"Two-sided printing");
                           sheet.GoTo(L"Features")[kBooklet].Choose(L"Left edge binding");
                           sheet[IDOK].Click();
                       });
    const auto shown = boxes.All();
    // Other messages may appear, but this one must come exactly once.
    CHECK(std::ranges::count_if(
              shown, [](const auto& box) { return box.text.starts_with(L"Your settings could not be saved"); }) == 1);
    // The sheet may return no DEVMODE or an unchanged one. Either is accepted, as long as the
    // booklet choice did not slip in.
    if (accepted)
        CHECK(driver.OptionIn(*accepted, Feature::BookletPrintingChoice) == Sample::Off);
}
