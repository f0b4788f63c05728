#include <sqlite3.h>

#include "bench/support/bench.h"
#include "common/product_database.h"
#include "common/system_info.h"
#include "common/text.h"
#include "standin/system/installed_printer.h"
#include "uiplugin/engine/capability_source.h"
#include "uiplugin/engine/driver_state.h"

namespace {

using standin::InstalledPrinter;
using standin::Path;
using standin::Require;

class BareDatabase : Pinned {
public:
    explicit BareDatabase(const Path& file) {
        Require(sqlite3_open(Narrow(file.wstring(), CP_UTF8).c_str(), &database_) == SQLITE_OK, "opening a database");
        Run("PRAGMA locking_mode=EXCLUSIVE; PRAGMA schema_version");
    }
    ~BareDatabase() { sqlite3_close(database_); }

    // Answers the first column.
    std::vector<std::string> Run(const std::string& sql) {
        std::vector<std::string> column;
        const RowCallback keep = [](void* context, int, char** row, char**) {
            static_cast<std::vector<std::string>*>(context)->push_back(row[0]);
            return 0;
        };
        Require(sqlite3_exec(database_, sql.c_str(), keep, &column, nullptr) == SQLITE_OK, sql);
        return column;
    }

private:
    sqlite3* database_ = nullptr;
};

void ReadCopy(const wchar_t* name, const std::function<void(BareDatabase&)>& read) {
    const Path copy = TemporaryFolder() + L"bare.db";
    Require(CopyFileW(InstalledPrinter::DriverFile(name).c_str(), copy.c_str(), FALSE), "copying a database");
    const ScopeExit deleteCopy([&] { DeleteFileW(copy.c_str()); });
    BareDatabase database(copy);
    read(database);
}

void LoadBare() {
    ReadCopy(L"constraints.db", [](BareDatabase& database) {
        for (const auto& id : database.Run("SELECT ConstraintID,Priority FROM CONSTRAINT_INFO ORDER BY ConstraintID"))
            database.Run("SELECT DISTINCT FeatureID,Priority FROM CONSTRAINT_PRECOND_TRIGGERS WHERE ConstraintID=" +
                         id);
        database.Run("SELECT * FROM CONSTRAINT_ACTION_INFO");
    });
    ReadCopy(L"capabilities.db", [](BareDatabase& database) {
        const std::string order = " ORDER BY Featureid";
        for (const auto& id : database.Run(CapabilitySql::Features + order))
            database.Run(CapabilitySql::Options + (" WHERE Featureid=" + id));
        for (const char* select : {CapabilitySql::UiInfo, CapabilitySql::Vocabulary, CapabilitySql::TreeView})
            database.Run(select + order);
    });
    // The handlers have a connection of their own.
    ReadCopy(L"capabilities.db", [](BareDatabase&) {});
}

void LoadEngine(const InstalledPrinter& printer) {
    CDriverState state;
    state.BindPrinter(std::make_unique<CPrinterAccess>(printer.Handle()));
    state.LoadConstraints(true);
    Require(state.LoadFeatures() == kSuccess, "loading the features");
}

// Of a printer that has nothing but that many papers.
double SecondsPerPaper(const InstalledPrinter& printer, int papers) {
    BareDatabase(InstalledPrinter::DriverFile(L"capabilities.db"))
        .Run(
            "DELETE FROM CAP_OPTIONS_INFO; DELETE FROM CAP_FEATURES_INFO WHERE Featureid != 4114;"
            "WITH RECURSIVE paper (id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM paper WHERE id < " +
            std::to_string(papers) +
            ") INSERT INTO CAP_OPTIONS_INFO (Featureid, Optionid, OptionIndex, OptionName) "
            "SELECT 4114, id, 256 + id, 'Paper ' || id FROM paper");
    return SecondsOf([&] { LoadEngine(printer); }) / papers;
}

const Benchmark featureLoad("feature-load", 2, [] {
    const InstalledPrinter printer;
    return MedianRatio([&] { LoadEngine(printer); }, LoadBare);
});

const Benchmark featureScale("feature-scale", 1.5, [] {
    const InstalledPrinter printer;
    return MedianRatioOf([&] { return SecondsPerPaper(printer, 2000); }, [&] { return SecondsPerPaper(printer, 200); });
});

}  // namespace
