/*
 * Runs a statement on the capabilities database, collects its rows as texts, and turns single
 * column texts into numbers. ExecProductDatabase hands the rows to AppendRow, which adds them to
 * the vector that QueryProductRows returns. Both number readers take off white space and sign
 * first, then read the leading digits and ignore what follows.
 */
#include "uiplugin/settings/product_query.h"

#include <charconv>

#include "common/exceptions.h"
#include "common/guarded.h"
#include "common/product_database.h"
#include "common/text.h"

namespace {

int AppendRow(void* rows, int columnCount, char** columns, char**) {
    const bool appended = Guarded([&] {
        ProductRow& row = static_cast<std::vector<ProductRow>*>(rows)->emplace_back();
        for (const char* column : std::span(columns, columnCount))
            row.push_back(column ? std::optional(Widen(column)) : std::nullopt);
    });
    return appended ? 0 : 1;
}

// Takes the white space and the sign off a number, and answers whether it is negative.
bool TakeSign(std::wstring_view& text) {
    // For blank text the search gives npos; the minimum keeps the prefix within the text.
    text.remove_prefix(std::min(text.find_first_not_of(L" \t\n\v\f\r"), text.size()));
    const bool isNegative = text.starts_with(L'-');
    if (isNegative || text.starts_with(L'+'))
        text.remove_prefix(1);
    return isNegative;
}

}  // namespace

std::vector<ProductRow> QueryProductRows(sqlite3* database, const std::string& sql) {
    std::vector<ProductRow> rows;
    char* errorText = nullptr;
    const int result = ExecProductDatabase(database, sql.c_str(), AppendRow, &rows, &errorText);
    const UniqueDatabaseText error(errorText);
    if (result != 0)
        throw COrvoException(ERROR_INVALID_DATA);
    return rows;
}

DWORD ColumnInteger(std::wstring_view text) {
    const bool isNegative = TakeSign(text);
    DWORD value = 0;
    // An end of npos takes the whole text. L" -12mm" leaves 12 here and yields 0 - 12, which is
    // 0xFFFFFFF4.
    for (const wchar_t digit : text.substr(0, text.find_first_not_of(L"0123456789")))
        value = value * 10 + (digit - L'0');
    return isNegative ? 0 - value : value;
}

float ColumnFloat(std::wstring_view text) {
    const bool isNegative = TakeSign(text);
    std::string digits = Narrow(text);
    // The measures of a user's form are formatted in the host's locale.
    std::ranges::replace(digits, ',', '.');
    double value = 0;
    // Ignores the locale, and leaves the 0 when no number is found. "-1,5" arrives as "1.5" and
    // gives -1.5.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return static_cast<float>(isNegative ? -value : value);
}
