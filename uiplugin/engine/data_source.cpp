#include "uiplugin/engine/data_source.h"

#include <charconv>

#include "common/guarded.h"
#include "uiplugin/engine/capability_source.h"
#include "uiplugin/engine/ui_layout_source.h"

EngineStatus CDatabaseSource::Open(const wchar_t* path) {
    database_.reset();
    if (SetPath(path))
        EnsureOpen();
    return kSuccess;
}

EngineStatus CDatabaseSource::Close() {
    const bool wasOpen = static_cast<bool>(database_);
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

EngineStatus CDatabaseSource::Query(const std::string& sql, std::function<EngineStatus(Row)> visit) {
    const RowCallback onRow = [](void* context, int count, char** columns, char**) -> int {
        return Guarded(kFailure, [&] { return (*static_cast<decltype(visit)*>(context))(Row(columns, count)); });
    };
    return StatusOf(EnsureOpen() && ExecProductDatabase(database_.get(), sql.c_str(), onRow, &visit, nullptr) == 0);
}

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
