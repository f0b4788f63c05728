#include "common/process.h"

#include "common/owners.h"

namespace {

bool Start(const wchar_t* application, std::wstring commandLine) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(application, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    return true;
}

}  // namespace

std::wstring QuoteArgument(std::wstring_view argument) {
    // Backslashes are doubled only where a quote follows them.
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'"')
            quoted.append(backslashes + 1, L'\\');
        backslashes = character == L'\\' ? backslashes + 1 : 0;
        quoted += character;
    }
    return quoted.append(backslashes, L'\\') + L'"';
}

bool StartProgram(const std::wstring& path, const std::wstring& arguments) {
    return Start(path.c_str(), L'"' + path + L'"' + (arguments.empty() ? L"" : L" ") + arguments);
}

bool StartCommandLine(std::wstring commandLine) {
    return Start(nullptr, std::move(commandLine));
}
