/*
 * Queries the shortcut table of the printer's database for one shortcut and turns the text it
 * returns into numbers. Both readers go through Select, which chooses the table and converts every
 * column. The row reader then picks columns by position and takes the link's option from the
 * column for the user's language.
 */
#include "uiplugin/shortcuts/shipped_shortcuts.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "common/system_info.h"
#include "uiplugin/features/product_rows.h"

namespace {

constexpr char kRowColumns[] =
    "PSOptionID, PSName ,CustomBitmapID, FeatureID, FeatureName, StringID, SoftLinkState, SoftLinkedFID1, "
    "SoftLinkedFID2, DefaultOptionID, AuxIndex, AuxBit, HelpID, DefaultNonUS, DefaultJapanese, MaxDPISupported";

// Positions in kRowColumns, counted from 0. The gaps are columns that are selected but not used,
// so a column added or moved there must be matched here.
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

EngineStatus Select(IProductDbQuery* database, const std::string& columns, OptionId shortcut,
                    std::vector<Numbers>& rows) {
    if (!database || database->SetMode(Feature::Shortcuts) != kSuccess)
        return kFailure;
    const std::string sql = "SELECT " + columns + " FROM FDT" + std::to_string(Feature::Shortcuts) +
                            " WHERE PSOptionID=\"" + std::to_string(shortcut) + '"';
    std::vector<TextRow> texts;
    const EngineStatus status = CollectRows(database, sql, texts);
    for (const TextRow& text : texts) {
        Numbers& row = rows.emplace_back();
        // Text without leading digits becomes 0, so the name columns carry no meaning after this.
        std::ranges::transform(text, std::back_inserter(row),
                               [](const std::string& column) { return std::atol(column.c_str()); });
    }
    return status;
}

Column ValueColumn() {
    // The whole language id is compared: British English is not US English and takes the default
    // branch.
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
        // Indexing a shorter row by Column would read past its end.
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
    // With several rows the last one decides. A failed query without rows also gives 0.
    return table.empty() || table.back().empty() ? 0 : table.back().front();
}
