#pragma once

#include <windows.h>

#include "common/xd_string.h"

// A feature or an option as the capabilities offer it.
struct KeywordEntry {
    CXDString text = {};
    bool present = false;
    // Written in decimal as the display name, unless it is 0.
    int displayId = 0;
    // Whether this is the option that changes nothing.
    bool identity = false;
};

// The root of the keyword sets, each of which describes one feature and belongs to its handler.
class CSchemaKeywords {
public:
    virtual ~CSchemaKeywords() = default;
};
