#include "printproc/stream/text_formatter.h"

#include <utility>

bool TextFormatter::Feed(ByteView text) {
    return std::ranges::all_of(text, [&](BYTE byte) { return FeedByte(static_cast<char>(byte)); });
}

bool TextFormatter::Finish() {
    const auto lead = std::exchange(leadByte_, std::nullopt);
    return (!lead || Append({&*lead, 1})) && EndRun();
}

bool TextFormatter::FeedByte(char byte) {
    if (const auto lead = std::exchange(leadByte_, std::nullopt))
        return Append(std::string{*lead, byte});

    if (std::exchange(returnFedLine_, false) && byte == '\n')
        return true;
    if ((byte == '\r' || byte == '\n' || byte == '\f') && !EndRun())
        return false;
    switch (byte) {
    case '\r':
        ReturnCarriage();
        returnFedLine_ = layout_.translateReturn;
        line_ += returnFedLine_;
        return true;
    case '\n':
        ++line_;
        if (layout_.translateLineFeed)
            ReturnCarriage();
        return true;
    case '\f':
        // The page ends only when something is drawn, so a closing form feed adds no empty page.
        line_ = layout_.linesPerPage;
        ReturnCarriage();
        return true;
    case '\t': return AppendTab();
    default:
        if (!IsDBCSLeadByteEx(layout_.codePage, byte))
            return Append({&byte, 1});
        leadByte_ = byte;
        return true;
    }
}

bool TextFormatter::Append(std::string_view character) {
    const size_t used = column_ + run_.size();
    if (used > 0 && used + character.size() > layout_.columns) {
        if (!EndRun())
            return false;
        column_ = 0;
        ++line_;
    }
    run_ += character;
    columnInSourceLine_ += character.size();
    return true;
}

bool TextFormatter::AppendTab() {
    do {
        if (!Append(" "))
            return false;
    } while (columnInSourceLine_ % layout_.tabs != 0);
    return true;
}

bool TextFormatter::EndRun() {
    const bool startsPage = !run_.empty() && line_ >= layout_.linesPerPage;
    if (startsPage)
        line_ %= layout_.linesPerPage;
    const bool goOn = sink_({run_, column_, line_, startsPage});
    column_ += static_cast<DWORD>(run_.size());
    run_.clear();
    return goOn;
}

void TextFormatter::ReturnCarriage() {
    column_ = 0;
    columnInSourceLine_ = 0;
}
