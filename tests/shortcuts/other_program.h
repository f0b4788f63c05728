#pragma once

// This test program again, in a process of its own, to be another program of the machine.

#include "common/owners.h"
#include "tests/support/test.h"

// Runs the test cases of this program that match `cases`, skipped ones too; answers the process.
inline UniqueHandle StartThisProgram(const std::wstring& cases) {
    wchar_t program[MAX_PATH];
    REQUIRE(GetModuleFileNameW(nullptr, program, MAX_PATH) > 0);
    std::wstring command = L"\"" + std::wstring(program) + L"\" --no-skip --test-case=\"" + cases + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    REQUIRE(CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
    const UniqueHandle thread(started.hThread);
    return UniqueHandle(started.hProcess);
}
