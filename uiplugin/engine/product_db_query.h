#pragma once

#include <windows.h>

#include <memory>

#include "common/contracts/feature_ids.h"
#include "common/product_database.h"
#include "common/status.h"

inline constexpr size_t kFeatureTableNameSize = 20;

// A handler's own way into the capabilities database.
class IProductDbQuery {
public:
    virtual ~IProductDbQuery() = default;

    // The mode changes nothing.
    virtual EngineStatus SetMode(LONG mode) = 0;
    virtual EngineStatus ClearMode() = 0;
    // Fails without a database or a row callback too.
    virtual EngineStatus Execute(const char* sql) = 0;
    virtual EngineStatus MakeFeatureTableName(FeatureId feature, char (&name)[kFeatureTableNameSize]) = 0;
    virtual bool IsReady() = 0;
    virtual EngineStatus SetRowCallback(RowCallback callback, void* context) = 0;
    // The text, if any, lasts until the next statement.
    virtual EngineStatus GetLastError(const char*& text, int& code) = 0;
    virtual EngineStatus FreeLastError() = 0;
};

class CProductDbQuery final : public IProductDbQuery {
public:
    explicit CProductDbQuery(const wchar_t* path);
    // Reads through a database that another holds open too.
    explicit CProductDbQuery(std::shared_ptr<sqlite3> database) : database_(std::move(database)) {}

    bool IsOpen() const { return static_cast<bool>(database_); }
    void Open(const wchar_t* path);
    void Share(std::shared_ptr<sqlite3> database) { database_ = std::move(database); }

    EngineStatus SetMode(LONG mode) override;
    EngineStatus ClearMode() override;
    EngineStatus Execute(const char* sql) override;
    EngineStatus MakeFeatureTableName(FeatureId feature, char (&name)[kFeatureTableNameSize]) override;
    bool IsReady() override { return true; }
    EngineStatus SetRowCallback(RowCallback callback, void* context) override;
    EngineStatus GetLastError(const char*& text, int& code) override;
    EngineStatus FreeLastError() override;

private:
    std::shared_ptr<sqlite3> database_;
    int lastResult_ = 0;
    UniqueDatabaseText lastError_;
    LONG mode_ = 0;
    RowCallback rowCallback_ = nullptr;
    void* callbackContext_ = nullptr;
};
