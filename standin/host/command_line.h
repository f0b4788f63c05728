#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// Ends the command: main prints the line and exits with 1, as it does for any std::exception.
[[noreturn]] void Fail(const std::wstring& line);

// Writes UTF-8 to the standard output.
void Print(const std::wstring& text);

// The arguments after the command's name. A command takes what it knows and then calls Finish, which
// names what it took when something is left.
class CommandLine {
public:
    CommandLine(std::wstring command, std::vector<std::wstring> arguments)
        : command_(std::move(command)), arguments_(std::move(arguments)) {}

    bool TakeFlag(const std::wstring& name);
    // The values of every "NAME VALUE", and of the last one.
    std::vector<std::wstring> TakeValues(const std::wstring& name);
    std::optional<std::wstring> TakeValue(const std::wstring& name);
    // What is left and is no option, such as "files". Take the options first.
    std::vector<std::wstring> TakeOperands(const std::wstring& what);
    // Fails when anything is left.
    void Finish() const;

private:
    std::wstring command_;
    std::vector<std::wstring> arguments_;
    std::vector<std::wstring> taken_;
};

// A path that the user gave, as Windows programs name it. Messages name it as it was given.
std::wstring WindowsPath(const std::wstring& path);
// Fails unless the path is that of a file.
std::wstring ExistingFile(const std::wstring& path);
// Makes the folder and what leads to it, or fails naming it.
std::wstring MadeFolder(const std::wstring& path);

}  // namespace host
