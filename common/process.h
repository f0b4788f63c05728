#pragma once

// Starting other programs. Nobody waits for them.

#include <string>
#include <string_view>

// In quotes, and escaped so that the started program reads it as one argument whatever it holds.
std::wstring QuoteArgument(std::wstring_view argument);

// Starts exactly the file at `path`, also when the path has blanks.
bool StartProgram(const std::wstring& path, const std::wstring& arguments = {});
// Leaves it to Windows to find the program in the line.
bool StartCommandLine(std::wstring commandLine);
