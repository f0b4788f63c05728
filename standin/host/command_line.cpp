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
    return std::erase(arguments_, name) > 0;
}

std::vector<std::wstring> CommandLine::TakeValues(const std::wstring& name) {
    std::vector<std::wstring> values;
    for (auto found = std::ranges::find(arguments_, name); found != arguments_.end();
         found = std::ranges::find(arguments_, name)) {
        if (found + 1 == arguments_.end())
            Fail(name + L" needs a value");
        values.push_back(found[1]);
        arguments_.erase(found, found + 2);
    }
    return values;
}

std::optional<std::wstring> CommandLine::TakeValue(const std::wstring& name) {
    const auto values = TakeValues(name);
    return values.empty() ? std::nullopt : std::optional(values.back());
}

std::vector<std::wstring> CommandLine::TakeOperands() {
    const auto operands = std::ranges::stable_partition(arguments_, [](auto& text) { return text.starts_with(L"--"); });
    std::vector<std::wstring> taken(operands.begin(), operands.end());
    arguments_.erase(operands.begin(), operands.end());
    return taken;
}

void CommandLine::Finish() const {
    if (!arguments_.empty())
        Fail(L"this command does not take '" + arguments_.front() + L"'; see ./run --help");
}

std::wstring WindowsPath(const std::wstring& path) {
    // Wine's drive Z: is the root of the machine.
    return std::filesystem::absolute(path.starts_with(L'/') ? L"Z:" + path : path).make_preferred();
}

}  // namespace host
