#include <atomic>
#include <random>

#include "tests/langmon/port_fixture.h"

namespace {

constexpr size_t kMegabyte = 1024 * 1024;

// Holds no escape, and no block of it is like another.
std::string JobData(size_t size, int seed = 0) {
    std::string block(4099, ' ');
    std::ranges::generate(block, [random = std::minstd_rand(seed + 1)]() mutable { return 'A' + random() % 26; });
    std::string data;
    while (data.size() < size)
        data += block;
    data.resize(size);
    return data;
}

bool HasTriedToWrite(const PortPrinter::State& state) {
    return state.writes.size() > 5;
}

}  // namespace

TEST_CASE_FIXTURE(PortFixture,
                  "a job's first two writes go out whole and the rest in blocks without waiting for its end") {
    const std::string data = JobData(5000 + 100 + 10000);
    REQUIRE(port.StartDocument(kJob));
    CHECK(port.Write(data.substr(0, 5100), 5000));
    CHECK(port.Write(data.substr(5100)));
    REQUIRE(port.printer.state.WaitUntil([&](const auto& state) { return state.received == data; }));
    CHECK(port.EndDocument());
    CHECK(port.printer.state.Get().writes == std::vector<size_t>{5000, 100, 4096, 4096, 1808});
    CHECK(WasReported(kJob, JOB_CONTROL_LAST_PAGE_EJECTED));
    CHECK(monitor.router.record.Get().openPrinters == 0);

    // Outside a document, and larger than the whole buffer.
    CHECK(port.Write("direct"));
    const std::string large = JobData(21 * kMegabyte);
    REQUIRE(port.StartDocument(kJob + 1));
    CHECK(port.Write(large, large.size()));
    CHECK(port.EndDocument());
    CHECK((port.printer.state.Get().received == data + "direct" + large));
}

TEST_CASE_FIXTURE(PortFixture,
                  "bytes arrive complete and in order through short writes and refusals on several ports") {
    MonitoredPort parallel(monitor, L"LPT1:"), network(monitor, L"IP_10.0.0.5");
    MonitoredPort* ports[] = {&port, &parallel, &network};
    WorkerThread spoolers[3];
    bool printed[3] = {};
    for (int index = 0; index < 3; ++index) {
        // The USB port refuses at most twice a block; the others more often than it might.
        ports[index]->printer.SetScript([index, call = 0](ByteView) mutable -> PortPrinter::WriteOutcome {
            const int step = ++call % 40;
            if (step < (index == 0 ? 2 : 5))
                return {false, 0};
            return {step % 3 != 0, step == 9 ? 0u : 1000u + step};
        });
        spoolers[index].Start([&, index] {
            MonitoredPort& own = *ports[index];
            printed[index] =
                own.StartDocument(index + 1) && own.Write(JobData(300'000, index), 7001) && own.EndDocument();
        });
    }
    for (int index = 0; index < 3; ++index) {
        spoolers[index].Join();
        CHECK(printed[index]);
        CHECK((ports[index]->printer.state.Get().received == JobData(300'000, index)));
    }
}

TEST_CASE_FIXTURE(PortFixture, "a USB job waits for paper whatever another printer reports") {
    MonitoredPort other(monitor, L"USB002");
    port.printer.SetStatus(kPaperOut);
    port.printer.SetScript(Refuse);
    REQUIRE(port.StartDocument(kJob));
    REQUIRE(other.StartDocument(kJob + 1));
    CHECK(port.Write(JobData(50'000)));
    REQUIRE(port.printer.state.WaitUntil(HasTriedToWrite));

    port.printer.SetScript(nullptr);
    port.printer.SetStatus(kIdle);
    CHECK(port.EndDocument());
    CHECK((port.printer.state.Get().received == JobData(50'000)));
}

TEST_CASE_FIXTURE(PortFixture, "20 MiB may wait for the port besides the block that is being written") {
    MonitoredPort stalled(monitor, L"LPT1:");
    std::atomic<bool> isStalled = true;
    stalled.printer.SetScript([&](ByteView offered) -> PortPrinter::WriteOutcome {
        return {!isStalled, isStalled ? 0 : offered.size()};
    });
    const std::string data = JobData(30 * kMegabyte);
    REQUIRE(stalled.StartDocument(kJob));
    std::atomic<int> writesDone = 0;
    WorkerThread spooler;
    const ScopeExit unstall([&] { isStalled = false; });
    spooler.Start([&] {
        for (size_t start = 0; start < data.size(); start += kMegabyte) {
            if (!stalled.Write(std::string_view(data).substr(start, kMegabyte), kMegabyte))
                return;
            ++writesDone;
        }
    });
    REQUIRE(stalled.printer.state.WaitUntil([&](const auto&) { return writesDone >= 21; }));
    // The spooler has had many turns to find room while the port refused the first write again and again.
    const size_t attempts = stalled.printer.state.Get().writes.size();
    REQUIRE(stalled.printer.state.WaitUntil([&](const auto& state) { return state.writes.size() > attempts + 30; }));
    CHECK(writesDone == 21);

    isStalled = false;
    spooler.Join();
    CHECK(writesDone == 30);
    CHECK(stalled.EndDocument());
    CHECK((stalled.printer.state.Get().received == data));
}

TEST_CASE_FIXTURE(PortFixture, "the spooler is told of every job that did not reach the printer") {
    SUBCASE("the USB port refuses a block three times") {
        port.printer.SetScript(Refuse);
        REQUIRE(port.StartDocument(kJob));
        CHECK_FALSE(port.Write(JobData(21 * kMegabyte)));
        CHECK(GetLastError() == ERROR_WRITE_FAULT);
        CHECK(port.printer.state.Get().writes.size() == 3);
        CHECK_FALSE(port.EndDocument());
    }
    SUBCASE("the last block is refused while the document ends") {
        port.printer.SetScript(Refuse);
        REQUIRE(port.StartDocument(kJob));
        port.Write("all of it");
        CHECK_FALSE(port.EndDocument());
        CHECK(GetLastError() == ERROR_WRITE_FAULT);
    }
    SUBCASE("the port monitor cannot end the document") {
        port.printer.state.Change([](auto& state) { state.refusesToEnd = true; });
        REQUIRE(port.StartDocument(kJob));
        CHECK_FALSE(port.EndDocument());
        CHECK(GetLastError() == ERROR_NOT_READY);
    }
    SUBCASE("there is no thread for the writer") {
        const auto noThreads = STANDIN_OVERRIDE(CreateThread, [](auto...) { return HANDLE{}; });
        CHECK_FALSE(port.StartDocument(kJob));
        CHECK(GetLastError() == ERROR_NOT_ENOUGH_MEMORY);
    }
    CHECK_FALSE(WasReported(kJob, JOB_CONTROL_LAST_PAGE_EJECTED));
    CHECK_FALSE(port.printer.state.Get().isInDocument);
    CHECK(port.StartDocument(kJob + 1));
}

TEST_CASE_FIXTURE(PortFixture, "a deleted job on a stalled port ends with zeros and the universal exit") {
    MonitoredPort stalled(monitor, L"LPT1:");
    stalled.printer.SetScript([](ByteView offered) -> PortPrinter::WriteOutcome {
        const bool isJobData = offered[0] >= 'A';
        return {!isJobData, isJobData ? 0 : offered.size()};
    });
    REQUIRE(stalled.StartDocument(kJob));
    WorkerThread user;
    user.Start([&] {
        stalled.printer.state.WaitUntil(HasTriedToWrite);
        monitor.router.DeleteJob(kJob);
    });
    CHECK(stalled.Write(JobData(30 * kMegabyte)));
    CHECK(stalled.EndDocument());
    CHECK((stalled.printer.state.Get().received == std::string(5 * 4096, '\0') + kExit));
    CHECK(WasReported(kJob, JOB_CONTROL_LAST_PAGE_EJECTED));
}

TEST_CASE_FIXTURE(PortFixture, "a cancel at the printer deletes that job and not a later one with its id") {
    MonitoredPort other(monitor, L"USB002");
    REQUIRE(port.StartDocument(kJob));
    REQUIRE(other.StartDocument(kJob + 1));
    port.printer.SetStatus("$AB0$AC0,ff,DN,CNCL,CUT,K0,C0,SM");
    REQUIRE(monitor.router.record.WaitUntil([](const auto& record) { return !record.jobCommands.empty(); }));
    CHECK(port.EndDocument());
    CHECK(WasReported(kJob, JOB_CONTROL_DELETE));
    CHECK_FALSE(WasReported(kJob + 1, JOB_CONTROL_DELETE));
    CHECK(port.printer.state.Get().received.ends_with(kExit));

    port.printer.SetStatus(kIdle);
    CHECK((port.StartDocument(kJob) && port.Write(JobData(50'000), 1000) && port.EndDocument()));
    CHECK(port.printer.state.Get().received.ends_with(kExit + JobData(50'000)));
}

TEST_CASE_FIXTURE(PortFixture, "a cancel at the printer ends the writer after the block that it is writing") {
    const std::string data = JobData(50'000);
    const std::string variable = "Job" + std::to_string(kJob) + "CancelStatus";
    // The two whole writes, then a block that goes out 1000 bytes at a time, cancelled in its second part.
    port.printer.SetScript([&, call = 0](ByteView offered) mutable -> PortPrinter::WriteOutcome {
        if (++call == 4)
            SetEnvironmentVariableA(variable.c_str(), "1");
        return {true, std::min<size_t>(offered.size(), 1000)};
    });
    REQUIRE(port.StartDocument(kJob));
    CHECK((port.Write(data.substr(0, 100)) && port.Write(data.substr(100, 100)) && port.Write(data.substr(200))));
    constexpr size_t kWritten = 100 + 100 + 4096;
    REQUIRE(port.printer.state.WaitUntil([](const auto& state) { return state.received.size() >= kWritten; }));
    char value[8] = {};
    CHECK(GetEnvironmentVariableA(variable.c_str(), value, sizeof value) == 1);
    CHECK(std::string(value) == "0");
    port.EndDocument();
    CHECK((port.printer.state.Get().received == data.substr(0, kWritten)));
}

TEST_CASE_FIXTURE(PortFixture, "closing a port under a stalled job fails the job and frees the port") {
    for (const size_t size : {size_t{100}, 21 * kMegabyte}) {
        MonitoredPort stalled(monitor, L"LPT1:");
        stalled.printer.SetScript(Refuse);
        REQUIRE(stalled.StartDocument(kJob));
        bool printed = true;
        WorkerThread spooler;
        spooler.Start([&] { printed = stalled.Write(JobData(size)) && stalled.EndDocument(); });
        REQUIRE(stalled.printer.state.WaitUntil(HasTriedToWrite));
        CHECK(stalled.Close());
        spooler.Join();
        CHECK_FALSE(printed);
        CHECK_FALSE(stalled.printer.state.Get().isOpen);
        CHECK_FALSE(stalled.Write("late"));
        CHECK(GetLastError() == ERROR_INVALID_PARAMETER);
    }
    CHECK(monitor.router.record.Get().openPrinters == 0);
}

TEST_CASE_FIXTURE(PortFixture, "opening and starting refuse what cannot work and leave the port usable") {
    PortPrinter printer;
    MONITOR2 below = PortPrinter::Functions();
    HANDLE handle = nullptr;
    const auto openError = [&](std::wstring name) {
        return monitor->pfnOpenPortEx(nullptr, &printer, name.data(), nullptr, &handle, &below) ? 0 : GetLastError();
    };
    CHECK(openError(L"usb001") == ERROR_BUSY);
    printer.state.Change([](auto& state) { state.refusesToOpen = true; });
    CHECK(openError(L"LPT2:") == ERROR_UNKNOWN_PORT);
    below.cbSize = offsetof(MONITOR2, pfnReadPort);
    CHECK(openError(L"LPT2:") == ERROR_INVALID_PRINT_MONITOR);
    CHECK_NOTHROW(MonitoredPort(monitor, L"LPT2:"));

    DOC_INFO_1W document = {};
    const auto startError = [&](const wchar_t* name, DWORD level) {
        auto* info = reinterpret_cast<BYTE*>(&document);
        return monitor->pfnStartDocPort(port.Handle(), const_cast<wchar_t*>(name), 1, level, info) ? 0 : GetLastError();
    };
    port.printer.state.Change([](auto& state) { state.deviceId.reset(); });
    CHECK(startError(nullptr, 1) == ERROR_INVALID_PARAMETER);
    CHECK(startError(installed.Name(), 3) == ERROR_INVALID_LEVEL);
    CHECK(startError(installed.Name(), 2) == 0);
    CHECK(startError(installed.Name(), 1) == ERROR_BUSY);
    CHECK_FALSE(monitor->pfnReadPort(&document, nullptr, 0, nullptr));
}

TEST_CASE_FIXTURE(PortFixture, "a printer that does not answer loses its job unless nobody could ask it") {
    port.printer.state.Change([](auto& state) { state.deviceId.reset(); });
    DWORD job = 0;
    for (const wchar_t* name : {L"Letter", L"SerialNumber Job", L"SerialNumberJob"}) {
        CHECK((port.StartDocument(++job, name) && port.EndDocument()));
        CHECK(WasReported(job, JOB_CONTROL_DELETE) == (job == 1));
    }

    MONITOR2 oneWay = PortPrinter::Functions();
    oneWay.pfnGetPrinterDataFromPort = nullptr;
    oneWay.pfnEndDocPort = nullptr;
    MonitoredPort file(monitor, L"FILE:", oneWay);
    CHECK((file.StartDocument(kJob) && file.Write("data") && file.EndDocument()));
    CHECK(file.printer.state.Get().received == "data");
}
