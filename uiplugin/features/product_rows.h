#pragma once

// Reading one column of the capabilities database.

#include <functional>
#include <string>

#include "uiplugin/engine/data_source.h"
#include "uiplugin/engine/product_db_query.h"

// Visits the first column of each row that has one. Fails without a query object.
EngineStatus ForEachValue(IProductDbQuery* query, const std::string& sql,
                          const std::function<void(const char*)>& visit);
