#include "tests/support/test.h"

#include <sqlite3.h>

ScratchFolder::ScratchFolder() {
    static int count = 0;
    path_ = Format(L"C:\\scratch\\%d", ++count);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void RunSql(const standin::Path& database, const std::string& sql) {
    sqlite3* connection = nullptr;
    const ScopeExit close([&] { sqlite3_close(connection); });
    REQUIRE(sqlite3_open(Narrow(database.native(), CP_UTF8).c_str(), &connection) == SQLITE_OK);
    const int result = sqlite3_exec(connection, ("PRAGMA synchronous=OFF;" + sql).c_str(), nullptr, nullptr, nullptr);
    REQUIRE_MESSAGE(result == SQLITE_OK, std::string(sqlite3_errmsg(connection)));
}
