/*
 * Takes a command's arguments apart by removal: each Take method erases what it recognises and
 * notes the name it looked for, found or not. Finish rejects the first argument left over and
 * lists the noted names, so it has to come after the last Take call. The path checks convert a
 * user's path to its Windows form, but put the path as typed in their messages.
 */
#include "standin/host/command_line.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "common/text.h"

namespace host {

void Fail(const std::wstring& line) {
    throw std::runtime_error(Narrow(line, CP_UTF8));
}

void Print(const std::wstring& text) {
    std::fputs(Narrow(text, CP_UTF8).c_str(), stdout);
    std::fflush(stdout);
}

bool CommandLine::TakeFlag(const std::wstring& name) {
    taken_.push_back(name);
    return std::erase(arguments_, name) > 0;
}

std::vector<std::wstring> CommandLine::TakeValues(const std::wstring& name) {
    taken_.push_back(name);
    std::vector<std::wstring> values;
    // The search starts again from the front because erase invalidates the iterator. "--set A=1
    // --set B=2" gives A=1, then B=2.
    for (auto found = std::ranges::find(arguments_, name); found != arguments_.end();
         found = std::ranges::find(arguments_, name)) {
        // One leading dash is allowed in a value: -5 passes, while --model counts as a missing
        // value.
        if (found + 1 == arguments_.end() || found[1].starts_with(L"--"))
            Fail(name + L" needs a value");
        if (found[1].empty())
            Fail(name + L" needs a value, not ''");
        values.push_back(found[1]);
        arguments_.erase(found, found + 2);
    }
    return values;
}

std::optional<std::wstring> CommandLine::TakeValue(const std::wstring& name) {
    const auto values = TakeValues(name);
    return values.empty() ? std::nullopt : std::optional(values.back());
}

std::vector<std::wstring> CommandLine::TakeOperands(const std::wstring& what) {
    taken_.push_back(what);
    // The returned range is the tail: "-x a -y b" becomes "-x -y a b", and a and b are taken in
    // that order.
    const auto operands = std::ranges::stable_partition(arguments_, [](auto& text) { return text.starts_with(L'-'); });
    std::vector<std::wstring> taken(operands.begin(), operands.end());
    arguments_.erase(operands.begin(), operands.end());
    return taken;
}

void CommandLine::Finish() const {
    if (arguments_.empty())
        return;
    std::wstring accepted;
    for (size_t index = 0; index < taken_.size(); ++index)
        accepted += (index == 0 ? L"" : index + 1 == taken_.size() ? L" and " : L", ") + taken_[index];
    Fail(command_ + L" does not take '" + arguments_.front() + L"': it takes " +
         (accepted.empty() ? L"nothing" : accepted));
}

std::wstring WindowsPath(const std::wstring& path) {
    // Wine's drive Z: is the root of the machine.
    return std::filesystem::absolute(path.starts_with(L'/') ? L"Z:" + path : path).make_preferred();
}

std::wstring ExistingFile(const std::wstring& path) {
    std::error_code ignored;
    if (path.empty())
        Fail(L"'' names no file");
    if (std::filesystem::is_directory(WindowsPath(path), ignored))
        Fail(path + L" is a folder, not a file");
    if (!std::filesystem::is_regular_file(WindowsPath(path), ignored))
        Fail(L"there is no file " + path);
    return WindowsPath(path);
}

std::wstring MadeFolder(const std::wstring& path) {
    std::error_code error;
    // An error here is not final: the check below decides, so a folder that already exists is
    // accepted.
    std::filesystem::create_directories(WindowsPath(path), error);
    if (!std::filesystem::is_directory(WindowsPath(path), error))
        Fail(L"the folder " + path + L" cannot be made");
    return WindowsPath(path);
}

}  // namespace host
