#pragma once

#include <functional>
#include <string_view>
#include <vector>

using MeasureText = std::function<int(std::wstring_view)>;

// Breaks a shortcut's name into at most three lines of about that width. The blank at a break begins
// the next line.
std::vector<std::wstring_view> WrapText(std::wstring_view text, int width, const MeasureText& measure);
