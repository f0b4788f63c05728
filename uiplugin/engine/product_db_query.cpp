#include "uiplugin/engine/product_db_query.h"

#include "common/text.h"

CProductDbQuery::CProductDbQuery(const wchar_t* path) {
    Open(path);
}

void CProductDbQuery::Open(const wchar_t* path) {
    database_.reset();
    sqlite3* opened = nullptr;
    OpenProductDatabase(path, &opened);
    if (opened)
        database_.reset(opened, CloseProductDatabase);
}

EngineStatus CProductDbQuery::SetMode(LONG mode) {
    mode_ = mode;
    return kSuccess;
}

EngineStatus CProductDbQuery::ClearMode() {
    return SetMode(0);
}

EngineStatus CProductDbQuery::Execute(const char* sql) {
    FreeLastError();
    if (!database_ || !rowCallback_ || !sql)
        return kFailure;
    // The callback may run a statement of its own.
    UniqueDatabaseText error;
    lastResult_ = ExecProductDatabase(database_.get(), sql, rowCallback_, callbackContext_, error.put());
    lastError_ = std::move(error);
    return StatusOf(lastResult_ == 0);
}

EngineStatus CProductDbQuery::MakeFeatureTableName(FeatureId feature, char (&name)[kFeatureTableNameSize]) {
    return StatusOf(CopyText(name, Narrow(Format(L"FDT%4u", feature))));
}

EngineStatus CProductDbQuery::SetRowCallback(RowCallback callback, void* context) {
    rowCallback_ = callback;
    callbackContext_ = context;
    return kSuccess;
}

EngineStatus CProductDbQuery::GetLastError(const char*& text, int& code) {
    text = lastError_.get();
    code = lastResult_;
    return kSuccess;
}

EngineStatus CProductDbQuery::FreeLastError() {
    lastError_.reset();
    return kSuccess;
}
