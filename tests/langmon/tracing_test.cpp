#include <atomic>

#include "tests/langmon/port_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Keeps the system's buffer of debug output and reads what is sent to it, as a debug viewer does.
class DebugOutputViewer : Pinned {
public:
    DebugOutputViewer() {
        constexpr DWORD kBufferSize = 4096;
        Require(static_cast<bool>(bufferReady_) && static_cast<bool>(dataReady_), "the viewer's events");
        Require(static_cast<bool>(buffer_), "the debug output buffer");
        text_ = static_cast<const char*>(MapViewOfFile(buffer_.get(), FILE_MAP_READ, 0, 0, kBufferSize));
        Require(text_ != nullptr, "a view of the buffer");
        reader_.Start([this] { Read(); });
    }

    ~DebugOutputViewer() {
        isEnding_ = true;
        SetEvent(dataReady_.get());
        reader_.Join();
        UnmapViewOfFile(text_);
    }

    // What came from the language monitor.
    SharedState<Lines> lines;

private:
    void Read() {
        while (WaitForSingleObject(dataReady_.get(), INFINITE) == WAIT_OBJECT_0 && !isEnding_) {
            // The sender's process id comes first.
            const std::string line = text_ + sizeof(DWORD);
            if (line.find("Langmon") != std::string::npos)
                lines.Change([&](Lines& all) { all.push_back(line); });
            SetEvent(bufferReady_.get());
        }
    }

    UniqueHandle bufferReady_{CreateEventW(nullptr, FALSE, TRUE, L"DBWIN_BUFFER_READY")};
    UniqueHandle dataReady_{CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")};
    UniqueHandle buffer_{CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, L"DBWIN_BUFFER")};
    const char* text_ = nullptr;
    std::atomic<bool> isEnding_ = false;
    WorkerThread reader_;
};

const Lines kJobWrite = {"[Langmon]- Write Port timing Start", "[Langmon]The byte is 3 \n\n",
                         "Langmon - Write Port timing End"};

struct TracingFixture : PortFixture {
    // Every line that the language monitor sends, whether or not anything receives it.
    SharedState<Lines> sent;
    Override recordLines = STANDIN_OVERRIDE(OutputDebugStringA, [this](auto next, LPCSTR text) {
        sent.Change([&](Lines& all) { all.push_back(text); });
        next(text);
    });
};

}  // namespace

TEST_CASE_FIXTURE(TracingFixture, "the monitor's debugger lines reach a viewer that comes in the middle of a job") {
    REQUIRE(port.StartDocument(kJob));
    for (int write = 0; write < 100; ++write)
        REQUIRE(port.Write("job"));
    CHECK(sent.Get().empty());

    DebugOutputViewer viewer;
    std::atomic<bool> isPrinting = true;
    WorkerThread spooler;
    spooler.Start([&] {
        while (isPrinting)
            port.Write("job");
    });
    const bool hasSeenWrites = viewer.lines.WaitUntil([](const Lines& lines) { return lines.size() >= 3; });
    isPrinting = false;
    spooler.Join();
    REQUIRE(hasSeenWrites);

    const Lines lastWrite = {"[Langmon]- Write Port timing Start", "[Langmon]The byte is 4 \n\n",
                             "Langmon - Write Port timing End"};
    REQUIRE(port.Write("job!"));
    CHECK(viewer.lines.WaitUntil([&](const Lines& lines) {
        return lines.size() >= 3 && std::equal(lastWrite.begin(), lastWrite.end(), lines.end() - 3);
    }));
    CHECK(port.EndDocument());
}

TEST_CASE_FIXTURE(TracingFixture, "an attached debugger is given every line at once") {
    std::atomic<bool> isAttached = false;
    const auto debugger = STANDIN_OVERRIDE(IsDebuggerPresent, [&](auto) -> BOOL { return isAttached; });
    REQUIRE(port.StartDocument(kJob));
    REQUIRE(port.Write("job"));
    CHECK(sent.Get().empty());

    isAttached = true;
    REQUIRE(port.Write("job"));
    CHECK(sent.Get() == kJobWrite);
    isAttached = false;
    REQUIRE(port.Write("job"));
    CHECK(sent.Get() == kJobWrite);

    // Outside a document the port is written at once.
    isAttached = true;
    sent.Change([](Lines& lines) { lines.clear(); });
    REQUIRE(port.EndDocument());
    REQUIRE(port.Write("direct"));
    CHECK(sent.Get() == Lines{"[Langmon]- Write Port timing Start", "[Langmon][NonPRDMgr]The byte passed is 6 \n\n",
                              "[Langmon][NonPRDMgr]The byte written is 6 \n\n", "Langmon - Write Port timing End"});

    // A call on a handle that is no port's is refused after its first line.
    sent.Change([](Lines& lines) { lines.clear(); });
    DWORD written = 0;
    CHECK_FALSE(monitor->pfnWritePort(&written, nullptr, 0, &written));
    CHECK(sent.Get() == Lines{"[Langmon]- Write Port timing Start"});
}
