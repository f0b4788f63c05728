/*
 * Runs SQL on one product database for the sources built on it. A query opens the connection on
 * demand from the remembered path and hands the rows to a visitor one by one, until the visitor or
 * the database fails. Statements with a parameter stay prepared in a cache that belongs to the
 * connection, so the cache is emptied before the connection is let go. The rest turns column
 * values into numbers and texts into SQL literals.
 */
#include "uiplugin/engine/data_source.h"

#include <sqlite3.h>

#include <charconv>

#include "common/guarded.h"
#include "uiplugin/engine/capability_source.h"
#include "uiplugin/engine/ui_layout_source.h"

namespace {

DECLARE_OWNER(UniqueStatement, sqlite3_stmt*, sqlite3_finalize);

}  // namespace

CDatabaseSource::~CDatabaseSource() {
    FinalizeStatements();
}

EngineStatus CDatabaseSource::Open(const wchar_t* path) {
    FinalizeStatements();
    database_.reset();
    if (SetPath(path))
        EnsureOpen();
    return kSuccess;
}

EngineStatus CDatabaseSource::Close() {
    // Noted before the reset, since the answer tells whether there was a connection to close.
    const bool wasOpen = static_cast<bool>(database_);
    FinalizeStatements();
    database_.reset();
    return StatusOf(wasOpen);
}

bool CDatabaseSource::SetPath(const wchar_t* path) {
    return Guarded([&] { path_ = path ? path : L""; });
}

bool CDatabaseSource::EnsureOpen() {
    if (database_)
        return true;
    sqlite3* opened = nullptr;
    if (OpenProductDatabase(path_.c_str(), &opened) != 0)
        return false;
    // A connection that cannot be held is closed at once.
    return Guarded([&] { database_.reset(opened, CloseProductDatabase); });
}

std::shared_ptr<sqlite3> CDatabaseSource::ShareDatabase() {
    return EnsureOpen() ? database_ : nullptr;
}

void CDatabaseSource::FinalizeStatements() {
    for (const auto& [sql, statement] : statements_)
        sqlite3_finalize(statement);
    statements_.clear();
}

// Steps through the rows as the database's own exec does, and leaves the statement to be run again.
EngineStatus CDatabaseSource::Run(sqlite3_stmt* statement, const std::function<EngineStatus(Row)>& visit) {
    const Row row(statement, sqlite3_column_count(statement));
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        // Leaving here keeps the result at SQLITE_ROW, so the test for SQLITE_DONE below fails the
        // query, just as a database error does.
        if (Guarded(kFailure, [&] { return visit(row); }) != kSuccess)
            break;
    }
    // Needed after a failure too: a cached statement can take its next parameter only once it is
    // reset.
    sqlite3_reset(statement);
    return StatusOf(result == SQLITE_DONE);
}

// A text of several statements runs them in turn.
EngineStatus CDatabaseSource::Query(const std::string& sql, const std::function<EngineStatus(Row)>& visit) {
    if (!EnsureOpen())
        return kFailure;
    // For "A; B" the first pass prepares A and leaves the rest at " B", which the second pass
    // runs. When B fails, what A did stays done.
    for (const char* next = sql.c_str(); *next;) {
        sqlite3_stmt* prepared = nullptr;
        const char* rest = nullptr;
        if (sqlite3_prepare_v2(database_.get(), next, -1, &prepared, &rest) != SQLITE_OK)
            return kFailure;
        const UniqueStatement statement(prepared);
        next = rest;
        // A stretch of blanks or a comment prepares to nothing.
        if (statement && Run(statement.get(), visit) != kSuccess)
            return kFailure;
    }
    return kSuccess;
}

EngineStatus CDatabaseSource::Query(const char* sql, std::string_view parameter,
                                    const std::function<EngineStatus(Row)>& visit) {
    if (!EnsureOpen())
        return kFailure;
    // Found by the text of the SQL, not by its address. A visitor must not run the same SQL on
    // this source, for the statement is still standing on a row and refuses a new parameter.
    auto found = statements_.find(std::string_view(sql));
    if (found == statements_.end()) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(database_.get(), sql, -1, &prepared, nullptr) != SQLITE_OK || !prepared)
            return kFailure;
        // Owns the statement until the map holds it; if the insertion throws, the statement is
        // finalized. After the release, FinalizeStatements has that duty.
        UniqueStatement statement(prepared);
        found = statements_.emplace(sql, statement.get()).first;
        statement.release();
    }
    sqlite3_stmt* statement = found->second;
    // SQLITE_TRANSIENT has SQLite copy the text, which need not outlive this call or end in a
    // null.
    if (sqlite3_bind_text(statement, 1, parameter.data(), static_cast<int>(parameter.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        return kFailure;
    return Run(statement, visit);
}

// The pointer belongs to SQLite and goes stale when the statement steps on or is reset, so a
// visitor that keeps the text must copy it.
CDatabaseSource::Column::operator const char*() const {
    return reinterpret_cast<const char*>(sqlite3_column_text(statement_, index_));
}

// Making a value's text leaves it of the type that it was stored as.
std::optional<LONGLONG> CDatabaseSource::Column::WholeNumber() const {
    if (sqlite3_column_type(statement_, index_) == SQLITE_INTEGER)
        return sqlite3_column_int64(statement_, index_);
    return CDatabaseSource::WholeNumber(static_cast<const char*>(*this));
}

// " 12abc" gives 12, "+5" gives 5, and "abc" and "+-5" give 0. Only a number beyond 64 bits gives
// nothing.
std::optional<LONGLONG> CDatabaseSource::WholeNumber(const char* column) {
    if (!column)
        return 0;
    std::string_view text(column);
    const size_t start = text.find_first_not_of(" \t\n\v\f\r");
    text.remove_prefix(start == text.npos ? text.size() : start);
    // from_chars takes a minus sign, but not a plus.
    if (text.starts_with('+') && !text.substr(1).starts_with('-'))
        text.remove_prefix(1);
    LONGLONG number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range)
        return std::nullopt;
    return error == std::errc() ? number : 0;
}

std::string CDatabaseSource::Literal(std::string_view text) {
    std::string literal = "'";
    // A quote within the text is doubled, so that it does not end the literal: it's becomes
    // 'it''s'.
    for (const char character : text)
        literal.append(character == '\'' ? 2 : 1, character);
    return literal + '\'';
}

std::unique_ptr<IDataSource> CreateDataSource(DataSourceKind kind) {
    switch (kind) {
    case DataSourceKind::Capabilities: return std::make_unique<CCapabilitySource>();
    case DataSourceKind::UiLayout: return std::make_unique<CUiLayoutSource>();
    }
    return nullptr;
}
