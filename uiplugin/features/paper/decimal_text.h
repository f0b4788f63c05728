#pragma once

// Decimal numbers with a full stop, whatever locale the host program has chosen.

#include <string>
#include <string_view>

// Reads as far as the text is a number; 0 when it is none.
double ParseDecimal(std::wstring_view text);
// For the measures of a sheet of paper, with up to six decimals.
std::wstring FormatDecimal(double value, int decimals);
