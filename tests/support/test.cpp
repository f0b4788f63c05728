/*
 * Gives tests temporary folders, table-driven case registration and direct access to SQLite files.
 * RegisterSlices stores a row's index in the test case and CurrentSlice reads it back while that
 * case runs. The SQL helpers open a connection per call and close it even when a REQUIRE throws.
 */
#include "tests/support/test.h"

#include <sqlite3.h>

// The count starts at 1 in each process, so a folder left by an earlier run may have the same name
// and is removed first.
ScratchFolder::ScratchFolder() {
    static int count = 0;
    path_ = Format(L"C:\\scratch\\%d", ++count);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
}

// The error code overload keeps a failed removal from throwing out of the destructor.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool RegisterSlices(const char* promise, const std::vector<std::string>& slices, void (*check)(),
                    std::source_location place) {
    // A templated case's number orders the cases of one line, and its type names the slice.
    for (size_t index = 0; index < slices.size(); ++index)
        doctest::detail::regTest(doctest::detail::TestCase(check, place.file_name(), place.line(),
                                                           doctest_detail_test_suite_ns::getCurrentTestSuite(),
                                                           slices[index].c_str(), static_cast<int>(index)) *
                                 promise);
    return true;
}

// Valid only while a test case runs, because it reads doctest's current test.
size_t CurrentSlice() {
    return static_cast<size_t>(doctest::getContextOptions()->currentTest->m_template_id);
}

long long SqlNumber(const standin::Path& database, const std::string& query) {
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    // Set up before the first REQUIRE, which may throw. The statement goes first, as sqlite3_close
    // refuses a connection with an unfinalized one; both calls accept null.
    const ScopeExit close([&] {
        sqlite3_finalize(statement);
        sqlite3_close(connection);
    });
    REQUIRE(sqlite3_open(Narrow(database.native(), CP_UTF8).c_str(), &connection) == SQLITE_OK);
    REQUIRE_MESSAGE(sqlite3_prepare_v2(connection, query.c_str(), -1, &statement, nullptr) == SQLITE_OK,
                    std::string(sqlite3_errmsg(connection)));
    REQUIRE(sqlite3_step(statement) == SQLITE_ROW);
    return sqlite3_column_int64(statement, 0);
}

void RunSql(const standin::Path& database, const std::string& sql) {
    sqlite3* connection = nullptr;
    const ScopeExit close([&] { sqlite3_close(connection); });
    REQUIRE(sqlite3_open(Narrow(database.native(), CP_UTF8).c_str(), &connection) == SQLITE_OK);
    const int result = sqlite3_exec(connection, ("PRAGMA synchronous=OFF;" + sql).c_str(), nullptr, nullptr, nullptr);
    REQUIRE_MESSAGE(result == SQLITE_OK, std::string(sqlite3_errmsg(connection)));
}
