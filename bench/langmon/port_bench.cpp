#include <windows.h>

#include <psapi.h>

#include "bench/support/bench.h"
#include "standin/port/monitored_port.h"

using namespace standin;

namespace {

constexpr size_t kMegabyte = 1024 * 1024;
constexpr size_t kJobSize = 256 * kMegabyte;
constexpr size_t kBlockSize = 4096;
constexpr size_t kByteCap = 20 * kMegabyte;
const std::string spoolerWrite(65536, 'x');

UniqueHandle portFile;

BOOL WINAPI WriteToFile(HANDLE, BYTE* data, DWORD size, DWORD* written) {
    return WriteFile(portFile.get(), data, size, written, nullptr);
}

double SecondsToFillFile(const std::function<void()>& write) {
    portFile.reset();
    portFile.reset(
        CreateFileW(L"C:\\port.prn", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    Require(static_cast<bool>(portFile), "making the port's file");
    return SecondsOf(write);
}

void SendJob(MonitoredPort& port, size_t size) {
    for (size_t sent = 0; sent < size; sent += spoolerWrite.size())
        Require(port.Write(spoolerWrite), "WritePort");
}

double PortWriteRatio() {
    const InstalledPrinter installed;
    LanguageMonitor monitor(installed);
    MONITOR2 filePort = PortPrinter::Functions();
    filePort.pfnWritePort = WriteToFile;
    MonitoredPort port(monitor, L"FILE:", filePort);
    const auto throughMonitor = [&] {
        Require(port.StartDocument(1), "StartDocPort");
        SendJob(port, kJobSize);
        Require(port.EndDocument(), "EndDocPort");
    };
    // The spooler's buffer is its own again once WritePort returns, so every byte must be copied once
    // before the port takes it: the floor copies each block of each write into a block of its own and
    // writes that. Nothing that returns before the port has written can do less.
    const auto bare = [] {
        Bytes block(kBlockSize);
        for (size_t sent = 0; sent < kJobSize; sent += spoolerWrite.size()) {
            for (size_t offset = 0; offset < spoolerWrite.size(); offset += kBlockSize) {
                std::memcpy(block.data(), spoolerWrite.data() + offset, kBlockSize);
                DWORD written = 0;
                Require(WriteToFile(nullptr, block.data(), kBlockSize, &written) && written == kBlockSize, "WriteFile");
            }
        }
    };
    const ScopeExit deleteFile([] { portFile.reset(); });
    return MedianRatioOf([&] { return SecondsToFillFile(throughMonitor); }, [&] { return SecondsToFillFile(bare); }, 5);
}

PROCESS_MEMORY_COUNTERS MemoryInUse() {
    PROCESS_MEMORY_COUNTERS counters = {};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

double PortMemoryRatio() {
    const InstalledPrinter installed;
    LanguageMonitor monitor(installed);
    MonitoredPort port(monitor, L"LPT1:");
    port.printer.SetScript([](ByteView) { return PortPrinter::WriteOutcome{false, 0}; });
    Require(port.StartDocument(1), "StartDocPort");
    const size_t before = MemoryInUse().WorkingSetSize;

    // The monitor asks after the job only when it has no room left.
    size_t peak = 0;
    const auto whenFull = STANDIN_OVERRIDE_IN("spoolss.dll", GetJobW, [&](auto next, auto... arguments) {
        peak = std::max<size_t>(peak, MemoryInUse().WorkingSetSize);
        monitor.router.DeleteJob(1);
        return next(arguments...);
    });
    SendJob(port, 3 * kByteCap);
    port.EndDocument();
    return static_cast<double>(peak - before) / kByteCap;
}

// Memory first, while the heap has not grown yet.
const Benchmark portMemory("port-memory", 1.25, PortMemoryRatio);
const Benchmark portWrite("port-write", 1.5, PortWriteRatio);

}  // namespace
