#include "uiplugin/features/product_rows.h"

#include <vector>

#include "common/guarded.h"

EngineStatus ForEachValue(IProductDbQuery* query, const std::string& sql,
                          const std::function<void(const char*)>& visit) {
    if (!query)
        return kFailure;
    // A visit may run rules, and so other handlers' statements: the rows are read first.
    std::vector<std::string> values;
    const RowCallback collect = [](void* context, int count, char** columns, char**) -> int {
        return !Guarded([&] {
            if (count > 0 && columns && columns[0])
                static_cast<std::vector<std::string>*>(context)->emplace_back(columns[0]);
        });
    };
    query->SetRowCallback(collect, &values);
    const EngineStatus status = query->Execute(sql.c_str());
    query->SetRowCallback(nullptr, nullptr);
    for (const std::string& value : values)
        visit(value.c_str());
    return status;
}
