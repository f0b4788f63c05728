#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "common/contracts/layout_source.h"
#include "common/product_database.h"

struct sqlite3_stmt;

// The base of all sources, which supports nothing.
class CDataSource : public IDataSource {
public:
    EngineStatus Open(const wchar_t*) override { return kSuccess; }
    EngineStatus EnumerateContainerWindows(const wchar_t*, LayoutCallback, void*) override { return kSuccess; }
    EngineStatus EnumerateWindows(DWORD, BOOL, LayoutCallback, void*) override { return kSuccess; }
    EngineStatus EnumerateFeatureIds(FeatureId*&, DWORD&, FeatureId&, FeatureId&) override { return kSuccess; }
    EngineStatus GetFeatureRow(FeatureId, RecordCallback, void*) override { return kSuccess; }
    EngineStatus EnumerateRows(RowKind, RecordCallback, void*) override { return kSuccess; }
    EngineStatus EnumerateFeatureInfo(RecordCallback, void*, const CNodeList<FeatureId>&) override { return kSuccess; }
    EngineStatus EnumerateFeatureUiInfo(RecordCallback, void*) override { return kSuccess; }
    EngineStatus EnumerateFeatureRows(RecordCallback, void*) override { return kSuccess; }
    EngineStatus EnumerateFeatureRowsAgain(RecordCallback, void*) override { return kSuccess; }
    EngineStatus EnumerateVocabulary(RecordCallback, void*) override { return kSuccess; }
    EngineStatus EnumerateTreeViewInfo(RecordCallback, void*) override { return kSuccess; }
    EngineStatus Reserved13(UINT_PTR) override { return kSuccess; }
    EngineStatus Reserved14(UINT_PTR, UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus EnumerateOptions(FeatureId, OptionCallback, void*) override { return kSuccess; }
    EngineStatus EnumerateWidgets(DWORD, DWORD, LayoutCallback, void*) override { return kSuccess; }
    EngineStatus Reserved17(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus Reserved18(UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus Reserved19(UINT_PTR, UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus Reserved20(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus Close() override { return kSuccess; }
    EngineStatus Reserved22(UINT_PTR) override { return kSuccess; }
    EngineStatus Reserved23(UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus GetFrameType(const wchar_t*, DWORD*) override { return kSuccess; }
    EngineStatus GetRtlWindowId(DWORD, DWORD*) override { return kSuccess; }
    EngineStatus Reserved26(UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus Reserved27(UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus Reserved28(UINT_PTR, UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus Reserved29(UINT_PTR, UINT_PTR) override { return kSuccess; }
};

// A source over one of the product's databases.
class CDatabaseSource : public CDataSource {
public:
    CDatabaseSource() = default;
    CDatabaseSource(const CDatabaseSource&) = delete;
    CDatabaseSource& operator=(const CDatabaseSource&) = delete;
    ~CDatabaseSource() override;

    // Always succeeds: a database that does not open is tried again by each query.
    EngineStatus Open(const wchar_t* path) override;
    EngineStatus Close() override;

protected:
    // One value of a row. It reads as the text that the database makes of it (null for NULL); Number
    // takes a whole number that is stored as one without making that text.
    class Column {
    public:
        Column(sqlite3_stmt* statement, int index) : statement_(statement), index_(index) {}
        operator const char*() const;
        std::optional<LONGLONG> WholeNumber() const;

    private:
        sqlite3_stmt* statement_;
        int index_;
    };

    // The row on which a statement stands, for as long as the visitor runs.
    class Row {
    public:
        Row() = default;
        Row(sqlite3_stmt* statement, size_t count, size_t first = 0)
            : statement_(statement), count_(count), first_(std::min(first, count)) {}
        size_t size() const { return count_ - first_; }
        Column operator[](size_t index) const { return {statement_, static_cast<int>(first_ + index)}; }
        // The values from that one on, for a statement that reads the columns of several records.
        Row From(size_t first) const { return {statement_, count_, first_ + first}; }

    private:
        sqlite3_stmt* statement_ = nullptr;
        size_t count_ = 0;
        size_t first_ = 0;
    };

    // A visitor that does not answer kSuccess stops the query, which then fails.
    EngineStatus Query(const std::string& sql, const std::function<EngineStatus(Row)>& visit);
    // The same for a statement that is run again and again with another text for its one parameter (?1);
    // it is prepared once for as long as the database stays open.
    EngineStatus Query(const char* sql, std::string_view parameter, const std::function<EngineStatus(Row)>& visit);
    bool SetPath(const wchar_t* path);
    bool EnsureOpen();
    bool HasPath(const wchar_t* path) const { return path && path_ == path; }

    // NULL is 0, and the empty text. So is a number that does not fit the field, whose wrapped value would
    // name something else. A DWORD field also takes the negative numbers, as their 32-bit pattern.
    template <typename Value = DWORD, typename Cell>
    static Value Number(const Cell& column) {
        if constexpr (std::is_same_v<Value, bool>) {
            return Number<LONG>(column) != 0;
        } else {
            using Field = typename std::conditional_t<std::is_enum_v<Value>, std::underlying_type<Value>,
                                                      std::type_identity<Value>>::type;
            static_assert(sizeof(Field) == sizeof(DWORD));
            const std::optional<LONGLONG> number = WholeNumber(column);
            const bool fits = number && *number >= std::numeric_limits<LONG>::min() &&
                              *number <= static_cast<LONGLONG>(std::numeric_limits<Field>::max());
            return static_cast<Value>(fits ? static_cast<Field>(*number) : 0);
        }
    }
    // The leading decimal number of a text, as a C library reads it; nothing when it passes 64 bits.
    static std::optional<LONGLONG> WholeNumber(const char* column);
    // The same for a value, whose text would say the same of a whole number.
    static std::optional<LONGLONG> WholeNumber(const Column& column) { return column.WholeNumber(); }
    static const char* Text(const char* column) { return column ? column : ""; }

public:
    // The open database, for a query object that reads the same copy; null when it does not open. It stays
    // open for as long as either holds it.
    std::shared_ptr<sqlite3> ShareDatabase();

    // Values for a statement. Ids are compared as texts, which a column of numbers converts.
    static std::string Literal(std::string_view text);
    static std::string Literal(DWORD id) { return Literal(std::to_string(id)); }

private:
    EngineStatus Run(sqlite3_stmt* statement, const std::function<EngineStatus(Row)>& visit);
    // Before the database closes, which it cannot while a statement is prepared on it.
    void FinalizeStatements();

    std::wstring path_;
    std::shared_ptr<sqlite3> database_;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

enum class DataSourceKind : DWORD { Capabilities = 5, UiLayout = 6 };

// Null for another kind.
std::unique_ptr<IDataSource> CreateDataSource(DataSourceKind kind);
