#pragma once

#include <windows.h>

#include "printproc/datatypes.h"

inline constexpr BYTE kFormFeed = 0x0C;

// Follows a job's escape sequences far enough to tell whether its data eject the last page.
class FormFeedDetector {
public:
    void Feed(BYTE byte);
    bool NeedsFormFeed(Datatype datatype) const;

private:
    enum class State { Plain, Escape, BracketEscape, Skipping, SkippingToZero, CountLow, CountHigh };
    enum class Ending { Text, FormFeed, EjectingEscape };

    void FeedPlain(BYTE byte);
    void FeedEscape(char command);
    void Skip(DWORD count);

    State state_ = State::Plain;
    Ending ending_ = Ending::Text;
    DWORD remaining_ = 0;
};
