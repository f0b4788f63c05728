#include "presentation/widgets/text_wrap.h"

#include <algorithm>

namespace {

// The length of the first line, judged by the text's average character.
size_t BreakPosition(std::wstring_view text, int extent, int width) {
    const int length = static_cast<int>(text.size());
    int fitting = std::clamp(width / std::max(extent / length, 1), 0, length);
    if (fitting > 0 && fitting < length && text[fitting] == L' ')
        --fitting;
    const size_t blank = text.rfind(L' ', fitting);
    return blank != text.npos && blank > 0 ? blank : std::max(fitting - 2, 1);
}

// Answers whether the last line was too wide, and has become two.
bool BreakLastLine(std::vector<std::wstring_view>& lines, int width, const MeasureText& measure) {
    const std::wstring_view line = lines.back();
    const int extent = measure(line);
    if (line.size() < 2 || extent <= width)
        return false;
    const size_t position = BreakPosition(line, extent, width);
    lines.back() = line.substr(0, position);
    lines.push_back(line.substr(position));
    return true;
}

}  // namespace

std::vector<std::wstring_view> WrapText(std::wstring_view text, int width, const MeasureText& measure) {
    std::vector lines{text};
    if (BreakLastLine(lines, width, measure) && lines[1].size() > lines[0].size())
        BreakLastLine(lines, width, measure);
    return lines;
}
