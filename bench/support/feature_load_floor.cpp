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

// Copies a driver file in one read and one write into a new file that no other can have.
void CopyWhole(const std::wstring& source, const Path& copy) {
    const UniqueHandle from(
        CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    Require(from.get() != INVALID_HANDLE_VALUE && GetFileSizeEx(from.get(), &size), "opening a database");
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    Require(
        ReadFile(from.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size(),
        "reading a database");
    const UniqueHandle to(
        CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr));
    DWORD written = 0;
    Require(to.get() != INVALID_HANDLE_VALUE && WriteFile(to.get(), bytes.data(), read, &written, nullptr) &&
                written == read,
            "copying a database");
}

// Opens a copy of a driver file, runs the statements on it, and deletes the copy. The copy is opened as
// the driver opens its own, as a file that nothing changes, read through a mapping.
void ReadCopy(const wchar_t* name, std::initializer_list<const char*> statements) {
    const Path copy = TemporaryFolder() + L"floor.db";
    CopyWhole(standin::InstalledPrinter::DriverFile(name).wstring(), copy);
    const ScopeExit deleteCopy([&] { DeleteFileW(copy.c_str()); });
    sqlite3* database = nullptr;
    const ScopeExit close([&] { sqlite3_close(database); });
    const std::string uri = "file:" + Narrow(copy.wstring(), CP_UTF8) + "?immutable=1";
    Require(sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK,
            "opening a database");
    size_t rows = 0;
    const auto count = [](void* context, int, char**, char**) {
        ++*static_cast<size_t*>(context);
        return 0;
    };
    constexpr char kPrepare[] = "PRAGMA mmap_size=67108864; PRAGMA schema_version";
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
