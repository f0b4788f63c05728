#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// Ends the command: main prints the line and exits with 1, as it does for any std::exception.
[[noreturn]] void Fail(const std::wstring& line);

// Writes UTF-8 to the standard output.
void Print(const std::wstring& text);

// The arguments after the command's name. A command takes what it knows and then calls Finish.
class CommandLine {
public:
    explicit CommandLine(std::vector<std::wstring> arguments) : arguments_(std::move(arguments)) {}

    bool TakeFlag(const std::wstring& name);
    // The values of every "NAME VALUE", and of the last one.
    std::vector<std::wstring> TakeValues(const std::wstring& name);
    std::optional<std::wstring> TakeValue(const std::wstring& name);
    // What is left and is no option. Take the options first.
    std::vector<std::wstring> TakeOperands();
    // Fails when anything is left.
    void Finish() const;

private:
    std::vector<std::wstring> arguments_;
};

// A path that the user gave, as Windows programs name it.
std::wstring WindowsPath(const std::wstring& path);

}  // namespace host
