#pragma once

// The shortcuts that come with the printer, from its capabilities database.

#include <vector>

#include "uiplugin/engine/product_db_query.h"

// What one control of the summary stands for under one shortcut.
struct ShortcutRow {
    OptionId shortcut;
    FeatureId link;
    DWORD stringId;
    DWORD softLinkState;
    FeatureId first;
    FeatureId second;
    // The link's option, in the user's language.
    OptionId value;
    DWORD auxIndex;
    DWORD auxBit;
    DWORD helpId;
    LONG maxDpiSupported;
};

EngineStatus ReadShortcutRows(IProductDbQuery* database, OptionId shortcut, std::vector<ShortcutRow>& rows);
// 0 for a shortcut without rows.
DWORD ReadShortcutBitmapId(IProductDbQuery* database, OptionId shortcut);
