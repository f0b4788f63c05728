#pragma once

#include "common/owners.h"
#include "standin/system/files.h"
#include "tests/support/test.h"

// ./run print. A suite that uses it depends on the target `host`.
struct PrintCommand {
    // What job.txt holds, or "failed".
    std::string Run(const std::wstring& arguments) const {
        std::wstring line = L'"' + (standin::ProgramFolder() / L"host.exe").native() + L"\" print --out \"" +
                            out.native() + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started;
        REQUIRE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
        const UniqueHandle process(started.hProcess), thread(started.hThread);
        WaitForSingleObject(process.get(), INFINITE);
        if (DWORD status = 1; !GetExitCodeProcess(process.get(), &status) || status != 0)
            return "failed";
        const Bytes list = standin::ReadWholeFile(out / L"job.txt");
        return {list.begin(), list.end()};
    }

    ScratchFolder folder;
    standin::Path out = folder / L"out";
};
