/*
 * Runs choices against the installed sample printer's rules and checks which ones stand, which
 * options they leave behind, what an import then records, and how a load of damaged rules fails.
 * LoadedPrinter builds the driver state and, unless told otherwise, loads the rules; Choose then
 * makes one change and settles its conflicts. The last test damages the installed rules file
 * itself, so it has to restore the file before the next damage.
 */
#include "tests/product/sample_settings.h"
#include "uiplugin/engine/driver_state.h"

using namespace Feature;

namespace {

using Choices = SampleSettings::Choices;

// The sample printer as the driver loads it, with its handlers and rules.
class LoadedPrinter {
public:
    // Passing false leaves the first load to the test, which can then check a failure that REQUIRE
    // would turn into the end of the test case.
    explicit LoadedPrinter(HANDLE printer, bool loadsRules = true) {
        REQUIRE(state_.ConstructDriverState(printer) == kSuccess);
        if (loadsRules)
            REQUIRE(LoadConstraints() == kSuccess);
        state_.GetFeatureStore(features);
    }

    EngineStatus LoadConstraints() { return state_.LoadConstraints(true); }

    // A change as the pages make it. Answers whether it stood.
    bool Choose(FeatureId feature, OptionId option) {
        bool conflict = false;
        // The snapshot is asked for before the option is set, while the store still holds the old
        // one. A refused choice has to end there: Duplex 3 on MediaType 13 is refused, and Duplex
        // reads 1 afterwards.
        state_.CanCommitControl(feature, kCaptureSnapshot);
        features->SetCurrentOptionDirect(feature, option);
        state_.OnFeatureChanged(feature, true);
        state_.ResolveConstraintConflicts(feature, conflict, true, /*quiet*/ true);
        return !conflict;
    }

    CFeatureStore* features = nullptr;

private:
    CDriverState state_;
};

}  // namespace

TEST_CASE("the sample printer's rules refuse what cannot be printed and keep settings in step") {
    const struct {
        const char* name;
        Choices choices;
        bool lastStands;
        Choices outcome;
    } kCases[] = {
        {"two-sided on photo paper", {{MediaType, 13}, {Duplex, 3}}, false, {{MediaType, 13}, {Duplex, 1}}},
        {"photo paper when two-sided", {{Duplex, 2}, {MediaType, 13}}, false, {{MediaType, 1}, {Duplex, 2}}},
        {"one of two obstacles gone",
         {{MediaType, 13}, {Poster, 2}, {MediaType, 1}, {Duplex, 3}},
         false,
         {{Duplex, 1}}},
        {"the obstacle gone", {{MediaType, 13}, {MediaType, 1}, {Duplex, 3}}, true, {{Duplex, 3}}},
        {"a booklet of a poster",
         {{Poster, 3}, {BookletPrintingChoice, 2}},
         false,
         {{Poster, 3}, {BookletPrintingChoice, 1}, {Duplex, 1}}},
        {"a booklet is two-sided", {{BookletPrintingChoice, 2}}, true, {{BookletPrintingChoice, 2}, {Duplex, 3}}},
        {"by hand without the unit", {{DuplexUnit, 2}, {BookletPrintingChoice, 3}}, true, {{Duplex, 2}}},
        {"one-sided ends it",
         {{BookletPrintingChoice, 2}, {Duplex, 1}},
         true,
         {{BookletPrintingChoice, 1}, {Duplex, 1}}},
        {"borderless takes the twin", {{PaperSize, 5}, {BorderlessPaperSize, 2}}, true, {{PaperSize, 30}}},
        {"a borderless paper", {{PaperSize, 69}}, true, {{PaperSize, 69}, {BorderlessPaperSize, 2}}},
        {"a paper without twin", {{PaperSize, 69}, {PaperSize, 24}}, true, {{PaperSize, 24}, {BorderlessPaperSize, 1}}},
        {"draft", {{PrintQuality, 1}}, true, {{Resolution, 1}}},
        {"draft on photo paper", {{PrintQuality, 1}, {MediaType, 13}}, true, {{Resolution, 2}}},
    };
    const standin::InstalledPrinter printer;
    for (const auto& [name, choices, lastStands, outcome] : kCases) {
        INFO(std::string(name));
        LoadedPrinter loaded(printer.Handle());
        // Every choice before the last has to stand. The comparison by address finds the last
        // element, so `choice` must stay a reference. With lastStands false, {MediaType, 13},
        // {Duplex, 3} expects true and then false.
        for (const auto& choice : choices)
            CHECK(loaded.Choose(choice.first, choice.second) == (lastStands || &choice != &choices.back()));
        // Only the listed features are compared. The fallback 0 equals none of the expected
        // options, so it cannot pass for one.
        for (const auto& [feature, option] : outcome)
            CHECK(loaded.features->CurrentOptionOr(feature, 0) == option);
    }
}

TEST_CASE("an import records the public DEVMODE values of the options") {
    SampleSettings sample;
    LoadedPrinter loaded(sample.printer.Handle());
    loaded.Choose(Orientation, 2);
    loaded.Choose(MediaType, 13);
    loaded.Choose(PrintQuality, Option::MaxDpiQuality);
    REQUIRE(sample.client.ImportFeatureValues(loaded.features, CSettingsClient::kCurrentOptions));

    CHECK(sample.Get(Keys::PublicOrientation) == DMORIENT_LANDSCAPE);
    CHECK(sample.Get(Keys::PublicMediaType) == 13);
    // A positive dmPrintQuality is a resolution in dots per inch, so the saved block has to name
    // the same 1200.
    CHECK(sample.Get(Keys::PublicPrintQuality) == 1200);
    CHECK(sample.Get(Keys::PublicIcmIntent) == DMICM_CONTRAST);
    CHECK(sample.Save().Page.ResolutionX == 1200);
}

// Every table of the rules, and every column that the rules are read from; CONSTRAINT_INFO's Priority is read
// by nothing.
const std::vector<std::string> kRuleDamages = [] {
    // This entry is no SQL: the test compares it by text and blocks the copy instead. With three
    // dropped tables and 1 + 9 + 11 renamed columns the list has 25 entries.
    std::vector<std::string> damages = {"copy fails"};
    for (const char* table : {"CONSTRAINT_INFO", "CONSTRAINT_PRECOND_TRIGGERS", "CONSTRAINT_ACTION_INFO"})
        damages.push_back("DROP TABLE "s + table);
    const std::pair<const char*, std::vector<const char*>> kColumns[] = {
        {"CONSTRAINT_INFO", {"ConstraintID"}},
        {"CONSTRAINT_PRECOND_TRIGGERS",
         {"PreConditionID", "ConstraintID", "FeatureID", "State", "OptionID", "ConditionType", "Operator", "ActionID",
          "Priority"}},
        {"CONSTRAINT_ACTION_INFO",
         {"ActionID", "FeatureID", "State", "ActionType", "OptionID", "LinkedActionID", "ActionData1", "ActionData2",
          "ActionData3", "ByForce", "Priority"}}};
    for (const auto& [table, columns] : kColumns)
        for (const char* column : columns)
            damages.push_back("ALTER TABLE "s + table + " RENAME COLUMN " + column + " TO Renamed");
    return damages;
}();

TEST_CASE("a load of rules that cannot all be read fails, and again, until the file is repaired") {
    const standin::InstalledPrinter printer;
    const auto file = printer.DriverFile(L"constraints.db");
    const Bytes sound = standin::ReadWholeFile(file);
    for (const std::string& damage : kRuleDamages) {
        INFO(damage);
        LoadedPrinter loaded(printer.Handle(), /*loadsRules*/ false);
        if (damage == "copy fails") {
            // Only CREATE_NEW fails, as on a full disk; other opens reach the real function. The
            // override has to end with this block, because the load after it must succeed.
            const auto noCopy = STANDIN_OVERRIDE(CreateFileW, [](auto next, LPCWSTR path, DWORD access, DWORD sharing,
                                                                 auto security, DWORD disposition, auto... rest) {
                return disposition == CREATE_NEW ? standin::FailWith(ERROR_DISK_FULL, INVALID_HANDLE_VALUE)
                                                 : next(path, access, sharing, security, disposition, rest...);
            });
            CHECK(loaded.LoadConstraints() == kFailure);
            CHECK(loaded.LoadConstraints() == kFailure);
        } else {
            RunSql(file, damage);
            CHECK(loaded.LoadConstraints() == kFailure);
            // The second failure shows that the first did not leave the rules marked as loaded.
            CHECK(loaded.LoadConstraints() == kFailure);
            // The same bytes go back before the last load, and every later damage starts from the
            // sound file.
            standin::WriteWholeFile(file, sound);
        }
        CHECK(loaded.LoadConstraints() == kSuccess);
        // Two-sided printing on photo paper.
        CHECK(loaded.Choose(MediaType, 13));
        // The refusal proves that the rules are in force after the repair, not merely that the
        // load reported success.
        CHECK(!loaded.Choose(Duplex, 3));
    }
}
