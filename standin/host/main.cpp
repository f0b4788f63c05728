/*
 * Runs the command that the first argument names and turns its outcome into an exit code. wmain
 * looks the name up in kCommands and hands the remaining arguments to that entry's function. It
 * returns 0 when the function comes back, and 1 after printing the message of what was thrown.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "standin/host/commands.h"

namespace {

struct Command {
    std::wstring_view name;
    void (*run)(host::CommandLine&);
};

constexpr Command kCommands[] = {
    {L"options", host::RunOptions}, {L"ticket", host::RunTicket}, {L"capabilities", host::RunCapabilities},
    {L"prefs", host::RunPrefs},     {L"print", host::RunPrint},
};

}  // namespace

int wmain(int count, wchar_t** arguments) {
    // The lines are read on Linux.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    try {
        // An empty name matches no command, so the range from arguments + 2 is built only when a
        // name was given.
        const std::wstring name = count > 1 ? arguments[1] : L"";
        const auto command = std::ranges::find(kCommands, name, &Command::name);
        if (command == std::end(kCommands))
            host::Fail(L"there is no command '" + name + L"'");
        host::CommandLine line(name, {arguments + 2, arguments + count});
        command->run(line);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "run: %s\n", failure.what());
    } catch (...) {
        std::fputs("run: the command failed\n", stderr);
    }
    return 1;
}
