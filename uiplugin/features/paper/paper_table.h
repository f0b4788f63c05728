#pragma once

// What the capabilities database says of papers.

#include <optional>
#include <vector>

#include "uiplugin/engine/product_db_query.h"
#include "uiplugin/features/paper/paper_notifications.h"
#include "uiplugin/settings/page_layout.h"

inline constexpr LONG kMicrometresPerTenth = 100;
inline constexpr double kDatabaseUnitsPerInch = 1200;

struct Paper {
    PaperId id;
    OptionId option;
    // Its dmPaperSize.
    LONG reported;
    // In 0.1 mm.
    PaperDimensions size;
    bool borderless = false;
};

// The settings that a user's form takes its margins from.
struct MarginConditions {
    bool minimized;
    bool duplex;
    bool borderless;
    OptionId orientation;
};

// In inches.
struct PaperMargins {
    double top, bottom, left, right;
    double topOverspray, bottomOverspray, leftOverspray, rightOverspray;
};

// Each answers nothing when the query fails; the last two also when the table has no such rows.
std::optional<std::vector<Paper>> QueryPapers(IProductDbQuery& query);
std::optional<CustomSizeLimits> QueryCustomSizeLimits(IProductDbQuery& query);
std::optional<PaperMargins> QueryFormMargins(IProductDbQuery& query, const MarginConditions& conditions);
