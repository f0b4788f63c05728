/*
 * Runs a statement on a query object and gathers its rows as texts, for the caller or for a
 * visitor of first columns. The visits start only after the statement has ended.
 */
#include "uiplugin/features/product_rows.h"

#include <span>

#include "common/guarded.h"

EngineStatus CollectRows(IProductDbQuery* query, const std::string& sql, std::vector<TextRow>& rows) {
    if (!query)
        return kFailure;
    const RowCallback collect = [](void* context, int count, char** columns, char**) -> int {
        // A row that could not be stored is reported to the query as nonzero.
        return !Guarded([&] {
            TextRow& row = static_cast<std::vector<TextRow>*>(context)->emplace_back();
            for (const char* column : std::span(columns, columns ? count : 0))
                row.emplace_back(column ? column : "");
        });
    };
    query->SetRowCallback(collect, &rows);
    const EngineStatus status = query->Execute(sql.c_str());
    // The callback points at the caller's `rows`, so it must not stay set after this call.
    query->SetRowCallback(nullptr, nullptr);
    return status;
}

EngineStatus ForEachValue(IProductDbQuery* query, const std::string& sql,
                          const std::function<void(const char*)>& visit) {
    std::vector<TextRow> rows;
    const EngineStatus status = CollectRows(query, sql, rows);
    // Rows gathered before a failure are visited too.
    for (const TextRow& row : rows) {
        if (!row.empty() && !row.front().empty())
            visit(row.front().c_str());
    }
    return status;
}
