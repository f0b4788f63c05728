#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "common/bytes.h"

struct TextLayout {
    DWORD columns;
    DWORD linesPerPage;
    DWORD tabs;
    UINT codePage;
    // A line feed also returns to the first column.
    bool translateLineFeed = true;
    // A carriage return also feeds a line.
    bool translateReturn = true;
};

struct TextRun {
    std::string_view text;
    DWORD column;
    DWORD line;
    bool startsPage;
};

// Breaks plain text into runs, each within one line. The text may arrive cut anywhere.
class TextFormatter {
public:
    // Hears of every run, the empty ones too, and answers whether to go on.
    using Sink = std::function<bool(const TextRun&)>;

    TextFormatter(const TextLayout& layout, Sink sink) : layout_(layout), sink_(std::move(sink)) {}

    // Both answer false as soon as the sink does.
    bool Feed(ByteView text);
    bool Finish();

private:
    bool FeedByte(char byte);
    bool Append(std::string_view character);
    bool AppendTab();
    bool EndRun();
    void ReturnCarriage();

    TextLayout layout_;
    Sink sink_;
    std::string run_;
    // Where the run begins.
    DWORD column_ = 0;
    DWORD line_ = 0;
    // Counted on across wraps, so that tab stops stay aligned.
    size_t columnInSourceLine_ = 0;
    std::optional<char> leadByte_;
    bool returnFedLine_ = false;
};
