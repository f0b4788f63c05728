/*
 * Reads what the printer's own SQLite databases say of its features and finds one of them by id or
 * name. QueryPrinterDatabase opens the database of a component, attaches the layout database and
 * hands each row to a callback, which collects into the object passed as `into`. A failure at any
 * step ends in the same message.
 */
#include "standin/host/feature_names.h"

#include <sqlite3.h>

#include "common/contracts/layout_source.h"
#include "common/driver_ini.h"
#include "common/printer_access.h"
#include "common/text.h"
#include "standin/host/command_line.h"

namespace host {
namespace {

// The fields of the public DEVMODE that the universal driver shows itself.
constexpr FeatureId kPublicFields[] = {Feature::Copies, Feature::Collate, Feature::IcmMethod};

// Makes an SQL string literal by doubling each apostrophe: it's becomes 'it''s'. ATTACH is built
// as text, so a path with an apostrophe would otherwise end the literal early.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char letter : text)
        quoted += letter == '\'' ? std::string(2, letter) : std::string(1, letter);
    return quoted + "'";
}

}  // namespace

void QueryPrinterDatabase(HANDLE printer, const wchar_t* component, const char* query, sqlite3_callback take,
                          void* into) {
    wchar_t path[MAX_PATH];
    wchar_t layout[MAX_PATH];
    sqlite3* database = nullptr;
    // SQLite can hand out a connection even when opening fails, so it is closed on every way out,
    // the exception from Fail included. Closing a null connection does nothing.
    const ScopeExit close([&] { sqlite3_close(database); });
    CPrinterAccess access(printer);
    if (!access.GetComponentPath(component, path) || !access.GetComponentPath(Component::LayoutDatabase, layout) ||
        sqlite3_open16(path, &database) != SQLITE_OK ||
        sqlite3_exec(database, ("ATTACH " + Quoted(Narrow(layout, CP_UTF8)) + " AS layout").c_str(), nullptr, nullptr,
                     nullptr) != SQLITE_OK ||
        sqlite3_exec(database, query, take, into, nullptr) != SQLITE_OK)
        Fail(L"the printer's capabilities cannot be read");
}

LONG ColumnNumber(char** columns, int column) {
    return columns[column] ? std::atol(columns[column]) : 0;
}

namespace {

// The column numbers follow the order of the SELECT in ReadFeatureNames; change both together.
// Returning 0 lets SQLite go on to the next row, anything else would abort the query.
int AddFeature(void* features, int, char** columns, char**) {
    const auto number = [&](int column) { return ColumnNumber(columns, column); };
    const auto id = static_cast<FeatureId>(number(0));
    if (IsDeviceFeature(id)) {
        static_cast<std::vector<NamedFeature>*>(features)->push_back(
            {id, Widen(columns[1], CP_UTF8), number(2) == 1, number(3), number(4),
             number(5) == 1 || std::ranges::find(kPublicFields, id) != std::end(kPublicFields)});
    }
    return 0;
}

}  // namespace

std::string ControlsThatChooseNothing() {
    std::string types;
    for (const ECtrlType type :
         {CtrlType_OwnerdrawnButton, CtrlType_Button, CtrlType_OwnerDrawnStaticControl, CtrlType_StaticControl})
        types += (types.empty() ? "" : ", ") + std::to_string(type);
    return "(" + types + ")";
}

std::vector<NamedFeature> ReadFeatureNames(HANDLE printer) {
    // The sheets' controls are in the layout database, the dialogs' in this one.
    const std::string choosing = "CtrlType NOT IN " + ControlsThatChooseNothing();
    // The last column is 1 when at least one of the OR terms holds. If none holds and one is NULL,
    // the result is NULL, which ColumnNumber reads as 0, so the feature counts as not shown unless
    // it is one of kPublicFields. UI_WIDGETS_INFO needs its prefix because both databases have a
    // table of that name.
    const std::string query =
        "SELECT Featureid, FeatureName, IsFeatureUserInput, RangeMin, RangeMax, VocabMap != '0' "
        "OR Featureid IN (SELECT FeatureID FROM layout.UI_WIDGETS_INFO WHERE " +
        choosing +
        ") "
        "OR Featureid IN (SELECT FeatureID FROM main.UI_WIDGETS_INFO WHERE " +
        choosing +
        ") "
        "OR Featureid IN (SELECT FeatureID FROM CAP_TREEVIEW_INFO) FROM CAP_FEATURES_INFO ORDER BY 1";
    std::vector<NamedFeature> features;
    QueryPrinterDatabase(printer, Component::CapabilityDatabase, query.c_str(), AddFeature, &features);
    return features;
}

NamedFeature FindFeature(const std::vector<NamedFeature>& features, const std::wstring& name) {
    for (const NamedFeature& feature : features) {
        // The id is compared as decimal text, so "7" finds feature 7 and "07" does not.
        if (name == std::to_wstring(feature.id) || EqualsNoCase(name, feature.name))
            return feature;
    }
    Fail(L"the printer has no feature '" + name + L"'; see ./run options");
}

}  // namespace host
