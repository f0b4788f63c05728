/*
 * Runs host.exe as a child process and returns what it left on disk as text. Run and Refusal both
 * go through Host, which waits for the child and sends its standard error to a file that each call
 * overwrites. An exit status of 0 means success.
 */
#pragma once

#include "common/owners.h"
#include "standin/system/files.h"
#include "tests/support/test.h"

// ./run print and its kin. A suite that uses it depends on the target `host`.
struct PrintCommand {
    // What job.txt holds, or "failed".
    std::string Run(const std::wstring& arguments) const {
        if (Host(L"print --out \"" + out.native() + L"\" " + arguments) != 0)
            return "failed";
        const Bytes list = standin::ReadWholeFile(out / L"job.txt");
        return {list.begin(), list.end()};
    }

    // What a command that fails writes to its standard error; "succeeded" when it does not fail.
    std::string Refusal(const std::wstring& arguments) const {
        if (Host(arguments) == 0)
            return "succeeded";
        const Bytes errors = standin::ReadWholeFile(errorFile);
        return {errors.begin(), errors.end()};
    }

    DWORD Host(const std::wstring& arguments) const {
        std::wstring line = L'"' + (standin::ProgramFolder() / L"host.exe").native() + L"\" " + arguments;
        // The child can write to the file only if the handle is inheritable and CreateProcessW is
        // told to pass handles on.
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        const UniqueHandle errors(CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        REQUIRE(errors);
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = errors.get();
        PROCESS_INFORMATION started;
        // CreateProcessW may write into the command line, so it gets the string's own buffer and
        // not a constant.
        REQUIRE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started));
        const UniqueHandle process(started.hProcess), thread(started.hThread);
        WaitForSingleObject(process.get(), INFINITE);
        DWORD status = 1;
        REQUIRE(GetExitCodeProcess(process.get(), &status));
        return status;
    }

    // Declared first because both paths below are built from it.
    ScratchFolder folder;
    standin::Path out = folder / L"out";
    standin::Path errorFile = folder / L"errors.txt";
};
