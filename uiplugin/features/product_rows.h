#pragma once

// Reading rows of the capabilities database through a handler's query object.

#include <functional>
#include <string>
#include <vector>

#include "uiplugin/engine/data_source.h"
#include "uiplugin/engine/product_db_query.h"

// The columns of a row as texts; a null column is the empty text.
using TextRow = std::vector<std::string>;

// Adds every row to `rows` before it returns: what is done with a row may run rules, and so other handlers'
// statements on the same query object. Fails without a query object.
EngineStatus CollectRows(IProductDbQuery* query, const std::string& sql, std::vector<TextRow>& rows);

// Visits the first column of each row where it is not empty.
EngineStatus ForEachValue(IProductDbQuery* query, const std::string& sql,
                          const std::function<void(const char*)>& visit);
