/*
 * Converts between numbers and text by handling the digits itself, so the full stop is the decimal
 * sign under every locale.
 */
#include "uiplugin/features/paper/decimal_text.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"

double ParseDecimal(std::wstring_view text) {
    // Text of blanks alone gives npos, which min turns into the full length.
    text.remove_prefix(std::min(text.find_first_not_of(L" \t"), text.size()));
    const bool isNegative = text.starts_with(L'-');
    if (isNegative || text.starts_with(L'+'))
        text.remove_prefix(1);
    double digits = 0;
    // Digits gather as one whole number and are divided once at the end: -8.25 gives 825 and 100.
    double divisor = 1;
    bool isFraction = false;
    for (const wchar_t character : text) {
        if (character == L'.' && !isFraction) {
            isFraction = true;
        } else if (character >= L'0' && character <= L'9') {
            digits = digits * 10 + (character - L'0');
            divisor *= isFraction ? 10 : 1;
        } else {
            break;
        }
    }
    return (isNegative ? -digits : digits) / divisor;
}

std::wstring FormatDecimal(double value, int decimals) {
    constexpr double kLargest = 1e9;
    long long scale = 1;
    for (int place = 0; place < decimals; ++place)
        scale *= 10;
    // Rounding before the split lets a carry reach the whole part: 7.999 becomes 800, then 8.00.
    // The cap keeps the whole part within an int.
    const long long scaled = std::llround(std::min(std::abs(value), kLargest) * static_cast<double>(scale));
    return Format(L"%s%d.%0*d", value < 0 && scaled != 0 ? L"-" : L"", static_cast<int>(scaled / scale), decimals,
                  static_cast<int>(scaled % scale));
}
