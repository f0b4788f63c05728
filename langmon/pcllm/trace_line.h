#pragma once

// printf to the debugger's output, when something there receives it. A text of 64 KB or more is not
// written.
void TraceLine(const char* format, ...);
