#include "standin/host/feature_names.h"

#include <sqlite3.h>

#include "common/printer_access.h"
#include "common/text.h"
#include "standin/host/command_line.h"

namespace host {
namespace {

int AddFeature(void* features, int, char** columns, char**) {
    const auto number = [&](int column) { return columns[column] ? std::atol(columns[column]) : 0; };
    if (IsDeviceFeature(number(0))) {
        static_cast<std::vector<NamedFeature>*>(features)->push_back(
            {static_cast<FeatureId>(number(0)), Widen(columns[1], CP_UTF8), number(2) == 1, number(3), number(4)});
    }
    return 0;
}

}  // namespace

std::vector<NamedFeature> ReadFeatureNames(HANDLE printer) {
    constexpr char kQuery[] =
        "SELECT Featureid, FeatureName, IsFeatureUserInput, RangeMin, RangeMax FROM CAP_FEATURES_INFO ORDER BY 1";
    wchar_t path[MAX_PATH];
    sqlite3* database = nullptr;
    const ScopeExit close([&] { sqlite3_close(database); });
    std::vector<NamedFeature> features;
    if (!CPrinterAccess(printer).GetComponentPath(Component::CapabilityDatabase, path) ||
        sqlite3_open16(path, &database) != SQLITE_OK ||
        sqlite3_exec(database, kQuery, AddFeature, &features, nullptr) != SQLITE_OK)
        Fail(L"the printer's capabilities cannot be read");
    return features;
}

}  // namespace host
