#pragma once

#include "langmon/pcllm/worker_thread.h"
#include "standin/port/monitored_port.h"
#include "tests/support/test.h"

using namespace standin;

inline const std::string kExit = "\x1B%-12345X";
inline const std::string kIdle = "$AB0$AC0,ff,DN,IDLE,CUT,K0,C0,SM";
inline const std::string kPaperOut = "$AB0$AC0,ff,DN,OOPA,CUT,K0,C0,SM";

inline PortPrinter::WriteOutcome Refuse(ByteView) {
    return {false, 0};
}

// The monitor on a USB port, with its pauses of seconds shortened.
struct PortFixture {
    static constexpr DWORD kJob = 7;

    explicit PortFixture(PrinterSetup setup = {}) : installed(std::move(setup)) {}

    bool WasReported(DWORD jobId, DWORD command) {
        return std::ranges::count(monitor.router.record.Get().jobCommands, Router::JobCommand{jobId, command}) > 0;
    }

    static DWORD Shortened(DWORD time) { return time >= 100 && time <= 5000 ? 20 : time; }

    Override quickPolls = STANDIN_OVERRIDE(
        WaitForSingleObject, [](auto next, HANDLE object, DWORD time) { return next(object, Shortened(time)); });
    Override quickPauses = STANDIN_OVERRIDE(Sleep, [](auto next, DWORD time) { next(Shortened(time)); });
    InstalledPrinter installed;
    LanguageMonitor monitor{installed};
    MonitoredPort port{monitor, L"USB001"};
};
