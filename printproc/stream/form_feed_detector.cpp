#include "printproc/stream/form_feed_detector.h"

namespace {

constexpr BYTE kEscape = 0x1B;

// The commands that follow an escape, by their parameters. All others have none.
constexpr std::string_view kOneByteCommands = "-35ACIJNPQSUW_";
constexpr std::string_view kTwoByteCommands = "Xde";
constexpr std::string_view kTerminatedCommands = "BD";
constexpr std::string_view kCountedCommands = "KLYZ\\";
constexpr std::string_view kCountedBracketCommands = "@CFIST\\g";
constexpr std::string_view kEjectingCommands = "Eo";

bool IsOneOf(std::string_view commands, char command) {
    return commands.find(command) != std::string_view::npos;
}

}  // namespace

void FormFeedDetector::Feed(BYTE byte) {
    switch (state_) {
    case State::Plain: FeedPlain(byte); break;
    case State::Escape: FeedEscape(byte); break;
    case State::BracketEscape: state_ = IsOneOf(kCountedBracketCommands, byte) ? State::CountLow : State::Plain; break;
    case State::Skipping: Skip(remaining_ - 1); break;
    case State::SkippingToZero: state_ = byte == 0 ? State::Plain : state_; break;
    case State::CountLow:
        remaining_ = byte;
        state_ = State::CountHigh;
        break;
    case State::CountHigh: Skip(MAKEWORD(remaining_, byte)); break;
    }
}

bool FormFeedDetector::NeedsFormFeed(Datatype datatype) const {
    return (datatype == Datatype::RawFormFeedAppended && ending_ != Ending::EjectingEscape) ||
           (datatype == Datatype::RawFormFeedAuto && ending_ == Ending::Text);
}

void FormFeedDetector::FeedPlain(BYTE byte) {
    if (byte >= ' ')
        ending_ = Ending::Text;
    else if (byte == kFormFeed)
        ending_ = Ending::FormFeed;
    else if (byte == kEscape)
        state_ = State::Escape;
}

void FormFeedDetector::FeedEscape(char command) {
    state_ = State::Plain;
    if (IsOneOf(kOneByteCommands, command))
        Skip(1);
    else if (IsOneOf(kTwoByteCommands, command))
        Skip(2);
    else if (IsOneOf(kTerminatedCommands, command))
        state_ = State::SkippingToZero;
    else if (IsOneOf(kCountedCommands, command))
        state_ = State::CountLow;
    else if (command == '[')
        state_ = State::BracketEscape;
    else if (IsOneOf(kEjectingCommands, command))
        ending_ = Ending::EjectingEscape;
}

void FormFeedDetector::Skip(DWORD count) {
    remaining_ = count;
    state_ = count > 0 ? State::Skipping : State::Plain;
}
