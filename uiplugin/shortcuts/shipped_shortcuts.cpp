#include "uiplugin/shortcuts/shipped_shortcuts.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "common/guarded.h"
#include "common/system_info.h"

namespace {

constexpr char kRowColumns[] =
    "PSOptionID, PSName ,CustomBitmapID, FeatureID, FeatureName, StringID, SoftLinkState, SoftLinkedFID1, "
    "SoftLinkedFID2, DefaultOptionID, AuxIndex, AuxBit, HelpID, DefaultNonUS, DefaultJapanese, MaxDPISupported";

enum Column {
    kShortcut,
    kLink = 3,
    kStringId = 5,
    kSoftLinkState,
    kFirst,
    kSecond,
    kValueUs,
    kAuxIndex,
    kAuxBit,
    kHelpId,
    kValueElsewhere,
    kValueJapanese,
    kMaxDpi,
    kColumnCount,
};

using Numbers = std::vector<LONG>;

int OnShortcutQueryRow(void* context, int columnCount, char** columns, char**) {
    return !Guarded([&] {
        Numbers& row = static_cast<std::vector<Numbers>*>(context)->emplace_back();
        for (int column = 0; columns && column < columnCount; ++column)
            row.push_back(columns[column] ? std::atol(columns[column]) : 0);
    });
}

// The rows are collected first: applying one reaches other handlers, which use the same query object.
EngineStatus Select(IProductDbQuery* database, const std::string& columns, OptionId shortcut,
                    std::vector<Numbers>& rows) {
    if (!database || database->SetMode(Feature::Shortcuts) != kSuccess)
        return kFailure;
    const std::string sql = "SELECT " + columns + " FROM FDT" + std::to_string(Feature::Shortcuts) +
                            " WHERE PSOptionID=\"" + std::to_string(shortcut) + '"';
    database->SetRowCallback(OnShortcutQueryRow, &rows);
    const EngineStatus status = database->Execute(sql.c_str());
    database->SetRowCallback(nullptr, nullptr);
    return status;
}

Column ValueColumn() {
    switch (GetUiLanguage()) {
    case MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US): return kValueUs;
    case MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT): return kValueJapanese;
    default: return kValueElsewhere;
    }
}

}  // namespace

EngineStatus ReadShortcutRows(IProductDbQuery* database, OptionId shortcut, std::vector<ShortcutRow>& rows) {
    std::vector<Numbers> table;
    const EngineStatus status = Select(database, kRowColumns, shortcut, table);
    for (const Numbers& row : table) {
        if (row.size() < kColumnCount)
            continue;
        const auto word = [&](Column column) { return static_cast<DWORD>(row[column]); };
        rows.push_back({row[kShortcut], word(kLink), word(kStringId), word(kSoftLinkState), word(kFirst), word(kSecond),
                        row[ValueColumn()], word(kAuxIndex), word(kAuxBit), word(kHelpId), row[kMaxDpi]});
    }
    return status;
}

DWORD ReadShortcutBitmapId(IProductDbQuery* database, OptionId shortcut) {
    std::vector<Numbers> table;
    Select(database, "CustomBitmapID", shortcut, table);
    return table.empty() || table.back().empty() ? 0 : table.back().front();
}
