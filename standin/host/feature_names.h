#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "common/contracts/feature_ids.h"

namespace host {

// What the external interface does not tell of a feature.
struct NamedFeature {
    FeatureId id;
    std::wstring name;
    // Such a feature takes any number of its range.
    bool isNumber;
    LONG lowest;
    LONG highest;
    // A page, a print ticket or the universal driver's own settings show it. The others are the
    // driver's own record, such as the page that was open last.
    bool isShown;
};

// The types of control that choose no option: buttons, texts and pictures, as an SQL list.
std::string ControlsThatChooseNothing();

// The device features of the printer's capabilities database, by id.
std::vector<NamedFeature> ReadFeatureNames(HANDLE printer);

// By its id or its name in any case. Fails for one that the printer lacks.
NamedFeature FindFeature(const std::vector<NamedFeature>& features, const std::wstring& name);

// Runs the query on one of the printer's product databases, with its layout database attached as "layout";
// `take` gets each row.
void QueryPrinterDatabase(HANDLE printer, const wchar_t* component, const char* query, sqlite3_callback take,
                          void* into);
// The number in a column of a row that such a query gives; 0 for NULL.
LONG ColumnNumber(char** columns, int column);

}  // namespace host
