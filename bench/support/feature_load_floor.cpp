#include "bench/support/feature_load_floor.h"

#include <sqlite3.h>

#include "common/owners.h"
#include "common/system_info.h"
#include "common/text.h"
#include "standin/system/installed_printer.h"
#include "uiplugin/engine/capability_source.h"

namespace {

using standin::Path;
using standin::Require;

// The columns of a statement, between its SELECT and its FROM.
std::string ColumnsOf(std::string_view select) {
    constexpr std::string_view kSelect = "SELECT ";
    return std::string(select.substr(kSelect.size(), select.find(" FROM ") - kSelect.size()));
}

// The capability source reads the table of features three times, for its records, its pages and its
// ticket names; one statement can read all of their columns.
const std::string kAllFeatureColumns = "SELECT " + ColumnsOf(CapabilitySql::Features) + ", " +
                                       ColumnsOf(CapabilitySql::UiInfo) + ", " + ColumnsOf(CapabilitySql::Vocabulary) +
                                       " FROM CAP_FEATURES_INFO";

// Opens a copy of a driver file, runs the statements on it, and deletes the copy.
void ReadCopy(const wchar_t* name, std::initializer_list<const char*> statements) {
    const Path copy = TemporaryFolder() + L"floor.db";
    Require(CopyFileW(standin::InstalledPrinter::DriverFile(name).c_str(), copy.c_str(), FALSE), "copying a database");
    const ScopeExit deleteCopy([&] { DeleteFileW(copy.c_str()); });
    sqlite3* database = nullptr;
    const ScopeExit close([&] { sqlite3_close(database); });
    Require(sqlite3_open(Narrow(copy.wstring(), CP_UTF8).c_str(), &database) == SQLITE_OK, "opening a database");
    size_t rows = 0;
    const auto count = [](void* context, int, char**, char**) {
        ++*static_cast<size_t*>(context);
        return 0;
    };
    constexpr char kPrepare[] = "PRAGMA locking_mode=EXCLUSIVE; PRAGMA schema_version";
    Require(sqlite3_exec(database, kPrepare, nullptr, nullptr, nullptr) == SQLITE_OK, kPrepare);
    for (const char* sql : statements)
        Require(sqlite3_exec(database, sql, count, &rows, nullptr) == SQLITE_OK, sql);
    Require(rows > 0, "reading a database");
}

}  // namespace

void LoadFeaturesFloor() {
    ReadCopy(L"constraints.db",
             {"SELECT ConstraintID,Priority FROM CONSTRAINT_INFO ORDER BY ConstraintID",
              "SELECT DISTINCT ConstraintID,FeatureID,Priority FROM CONSTRAINT_PRECOND_TRIGGERS",
              "SELECT ActionID,FeatureID,State,ActionType,OptionID,LinkedActionID,ActionData1,ActionData2,"
              "ActionData3,ByForce,Priority FROM CONSTRAINT_ACTION_INFO"});
    ReadCopy(L"capabilities.db",
             {kAllFeatureColumns.c_str(), CapabilitySql::AllOptions.c_str(), CapabilitySql::TreeView});
}
