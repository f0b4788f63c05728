#pragma once

// The options of a feature as they are handed to a widget, which keeps its own copies.

#include <windows.h>

#include <string>

#include "common/contracts/feature_records.h"

// DRAWITEMSTRUCT's item of an empty list.
inline constexpr UINT kNoItem = static_cast<UINT>(-1);

struct WidgetItem {
    LONG OptionId;
    std::wstring Text;
    OptionState State;
};

struct ComboImageItem {
    LONG OptionId;
    std::wstring Text;
    DWORD BitmapId;
    // Drawn over the bitmap of an option that is in conflict.
    DWORD IconId;
    OptionState State;
    // A line is drawn above the entry that has the text of this string id, or else the item's own text.
    bool IsSeparator = false;
    DWORD SeparatorStringId = 0;
};

struct ListImageItem {
    LONG OptionId;
    std::wstring Text;
    DWORD BitmapId;
};

struct TreeItem {
    LONG Id;
    std::wstring Text;
    // 1 for the top level, 2 for the one below it, anything else for the third.
    DWORD Kind;
};
