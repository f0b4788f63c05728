// Mistakes in the sample printer's data that the driver would pass over in silence.

#include "tests/product/sample_settings.h"

namespace {

// A null column becomes an empty text, so its row still counts and makes a comparison with an
// empty list fail.
std::vector<std::wstring> FirstColumn(const wchar_t* database, const std::string& sql) {
    std::vector<std::wstring> texts;
    for (const auto& row : QueryInstalled(database, sql))
        texts.push_back(row.front().value_or(L""));
    return texts;
}

}  // namespace

TEST_CASE("the sample printer's defaults, rules and texts name things that exist") {
    const standin::InstalledPrinter printer;
    // Every FirstColumn call opens the database anew, so the attach goes in front of each query.
    // The constraint tables come from the attached file, and SQLite takes its path as UTF-8.
    const std::string attach =
        "ATTACH '" + Narrow(printer.DriverFile(L"constraints.db").native(), CP_UTF8) + "' AS rules;";
    // Each query returns the offending rows, so no rows means consistent data. SQLite evaluates
    // UNION and EXCEPT from left to right: defaults 1, 2 and 3 with options 1 and 2 leave 3, which
    // reports the feature.
    const char* const kMistakes[] = {
        R"(SELECT Featureid FROM CAP_FEATURES_INFO f WHERE Featureid < 6000 AND NOT IsFeatureUserInput AND EXISTS (
               SELECT f.DefaultOption UNION SELECT f.DefaultNonUS UNION SELECT f.DefaultJapanese
               EXCEPT SELECT Optionid FROM CAP_OPTIONS_INFO WHERE Featureid = f.Featureid))",
        R"(SELECT FeatureID FROM CONSTRAINT_PRECOND_TRIGGERS UNION SELECT FeatureID FROM CONSTRAINT_ACTION_INFO
           EXCEPT SELECT Featureid FROM CAP_FEATURES_INFO)",
        R"(SELECT FeatureID || '=' || OptionID FROM CONSTRAINT_ACTION_INFO WHERE ActionType IN (2, 5, 8, 18, 26)
           EXCEPT SELECT Featureid || '=' || Optionid FROM CAP_OPTIONS_INFO)",
        R"(SELECT Optionid FROM CAP_OPTIONS_INFO o WHERE Featureid = 4114 AND OptionIndex >= 256 AND
           8 != (SELECT count(*) FROM FDT4114 WHERE OptionID = o.Optionid AND PaperIndex = o.OptionIndex))",
        R"(SELECT ReportedIndex FROM FDT4114 WHERE PaperIndex >= 256 GROUP BY 1 HAVING count(DISTINCT OptionID) > 1)",
    };
    for (const char* sql : kMistakes) {
        INFO(std::string(sql));
        CHECK(FirstColumn(L"capabilities.db", attach + sql) == std::vector<std::wstring>{});
    }

    const UniqueModule strings = printer.LoadModule(L"orvostrings.dll");
    for (const auto& id : FirstColumn(L"capabilities.db",
                                      "SELECT Stringid FROM CAP_FEATURES_INFO UNION "
                                      "SELECT StringID FROM CAP_OPTIONS_INFO EXCEPT SELECT 0")) {
        wchar_t text[MAX_PATH];
        // LoadStringW returns the copied length, so an id whose text is missing or empty fails
        // here. Id 0 was taken out by the EXCEPT.
        CHECK_MESSAGE(LoadStringW(strings.get(), ColumnInteger(id), text, MAX_PATH) > 0, id);
    }
}
