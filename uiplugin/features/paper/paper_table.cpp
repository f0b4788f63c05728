/*
 * Turns rows of the capabilities database's paper table into papers, custom size limits and form
 * margins. The three queries share one helper, which looks up the table's name and collects the
 * rows as texts before they are converted. Paper sizes are converted to 0.1 mm, the limits keep
 * the stored numbers, and margins are read as decimals. Only for papers can a caller tell a failed
 * query from one without rows: the first gives nullopt, the second an empty list.
 */
#include "uiplugin/features/paper/paper_table.h"

#include <algorithm>
#include <cstdlib>

#include "common/text.h"
#include "uiplugin/features/paper/decimal_text.h"
#include "uiplugin/features/product_rows.h"

namespace {

// Every row has all the columns that were asked for.
std::optional<std::vector<TextRow>> Select(IProductDbQuery& query, const std::string& columns,
                                           const std::wstring& condition) {
    char table[kFeatureTableNameSize];
    if (query.MakeFeatureTableName(Feature::PaperSize, table) != kSuccess)
        return std::nullopt;
    std::vector<TextRow> rows;
    // The values of a row follow the order of `columns`, and the callers pick them by that
    // position, so a column list and the indexes used on it must change together.
    if (CollectRows(&query, "SELECT " + columns + " FROM " + table + " WHERE " + Narrow(condition), rows) != kSuccess)
        return std::nullopt;
    return rows;
}

// Text without a leading number gives 0, and so does a null column, which arrives as the empty
// text.
LONG Integer(const std::string& column) {
    return std::atol(column.c_str());
}

LONG ToTenths(const std::string& column) {
    constexpr double kTenthsPerInch = kMicrometresPerInch / kMicrometresPerTenth;
    // Adding 0.5 before the cut rounds to the nearest tenth: 9921 units are 8.2675 inches or
    // 2099.945 tenths, which gives 2100 instead of 2099.
    return static_cast<LONG>(static_cast<DWORD>(Integer(column)) / kDatabaseUnitsPerInch * kTenthsPerInch + 0.5);
}

}  // namespace

std::optional<std::vector<Paper>> QueryPapers(IProductDbQuery& query) {
    // DISTINCT drops only rows that agree in all six columns, so a paper can still come more than
    // once, with different values.
    const auto rows = Select(query, "DISTINCT PaperIndex, OptionID, ReportedIndex, DimX, DimY, Borderless",
                             Format(L"PaperIndex BETWEEN '%d' AND '%d'", kFirstDatabasePaper, kLastDatabasePaper));
    if (!rows)
        return std::nullopt;
    std::vector<Paper> papers;
    for (const TextRow& row : *rows) {
        const Paper paper{Integer(row[0]),
                          Integer(row[1]),
                          Integer(row[2]),
                          {ToTenths(row[3]), ToTenths(row[4])},
                          Integer(row[5]) != 0};
        // A paper keeps the place of its first row and the values of its last.
        if (const auto known = std::ranges::find(papers, paper.id, &Paper::id); known != papers.end())
            *known = paper;
        else
            papers.push_back(paper);
    }
    return papers;
}

std::optional<CustomSizeLimits> QueryCustomSizeLimits(IProductDbQuery& query) {
    const auto rows = Select(query, "PaperName, DimX, DimY",
                             L"PaperName IN ('CustomMin', 'CustomMax') AND MM='0' AND Duplex='0' AND Orientation='1'");
    CustomSizeLimits limits;
    // A failed query is treated as one without rows, and both end in nullopt below.
    for (const TextRow& row : rows.value_or(std::vector<TextRow>{})) {
        // The condition admits two names only, so a row that is not the minimum is the maximum.
        const bool isMinimum = row[0] == "CustomMin";
        (isMinimum ? limits.minWidth : limits.maxWidth) = Integer(row[1]);
        (isMinimum ? limits.minHeight : limits.maxHeight) = Integer(row[2]);
    }
    // A range is given only as a whole: the CustomMin row alone is not enough.
    const bool isComplete = limits.minWidth && limits.minHeight && limits.maxWidth && limits.maxHeight;
    return isComplete ? std::optional(limits) : std::nullopt;
}

std::optional<PaperMargins> QueryFormMargins(IProductDbQuery& query, const MarginConditions& conditions) {
    const auto rows = Select(
        query,
        "EKeyFloat_PmPaperTopMarginInches, EKeyFloat_PmPaperBottomMarginInches, EKeyFloat_PmPaperLeftMarginInches, "
        "EKeyFloat_PmPaperRightMarginInches, EKeyFloat_VqIjPmTopOverspray, EKeyFloat_VqIjPmBottomOverspray, "
        "EKeyFloat_VqIjPmLeftOverspray, EKeyFloat_VqIjPmRightOverspray",
        Format(L"OptionID='%d' AND MM='%d' AND Duplex='%d' AND Borderless='%d' AND Orientation='%d'",
               Option::CustomPaper, conditions.minimized, conditions.duplex, conditions.borderless,
               conditions.orientation));
    if (!rows || rows->empty())
        return std::nullopt;
    // When several rows match, the last one counts. The indexes follow the column list above,
    // which has the same order as the fields of PaperMargins.
    const auto column = [&](size_t index) { return ParseDecimal(Widen(rows->back()[index])); };
    return PaperMargins{column(0), column(1), column(2), column(3), column(4), column(5), column(6), column(7)};
}
