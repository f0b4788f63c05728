#include <atomic>
#include <random>

#include "common/printer_data.h"
#include "common/spooler.h"
#include "tests/langmon/port_fixture.h"

namespace {

constexpr DWORD kError = PORT_STATUS_TYPE_ERROR;
constexpr DWORD kWarning = PORT_STATUS_TYPE_WARNING;
const std::wstring kLow = L"An ink cartridge is low";
const std::wstring kEmpty = L"An ink cartridge is empty";
constexpr wchar_t kCounterPath[] = L"/Printer/DynamicCounterInfo";

std::string Zeros(size_t count) {
    return std::string(count, '0');
}

std::string CounterCommand(char high, char low) {
    return kExit + "@PJL ENTER LANGUAGE=PCL3GUI\n\x1B*o5W\xC0\x01"s + '\0' + high + low + '\n' + kExit;
}

struct StatusFixture : PortFixture {
    struct Answer {
        DWORD result;
        std::wstring schema;
        DWORD type;
        int number;
        std::wstring text;
    };

    std::vector<Answer> Ask(const wchar_t* action, std::wstring path = L"", int argument = 0,
                            DWORD access = BIDI_ACCESS_USER) {
        BIDI_REQUEST_CONTAINER request = {};
        request.Count = 1;
        request.aData[0].pSchema = path.data();
        request.aData[0].data.u.iData = argument;
        BIDI_RESPONSE_CONTAINER* response = nullptr;
        error = monitor->pfnSendRecvBidiDataFromPort(port.Handle(), access, action, &request, &response);
        std::vector<Answer> answers;
        if (!response)
            return answers;
        for (const auto& [result, number, schema, data] : std::span(+response->aData, response->Count)) {
            const bool isText = data.dwBidiType == BIDI_TEXT || data.dwBidiType == BIDI_ENUM;
            answers.push_back(
                {result, schema ? schema : L"", data.dwBidiType, data.u.iData, isText ? data.u.sData : L""});
        }
        Router::FreeResponse(response);
        return answers;
    }

    int Get(const wchar_t* path, int argument = 0) { return Ask(L"get", path, argument).at(0).number; }

    void SetDeviceId(std::optional<std::string> id) {
        port.printer.state.Change([&](auto& state) { state.deviceId = id; });
    }

    void SetSetting(const wchar_t* name, DWORD value) {
        REQUIRE(CPrinterDataStore(CScopedPrinter(installed.Handle()), name, REG_DWORD).WriteDword(value));
    }

    std::string Stored(const wchar_t* name) {
        const Bytes data = ReadPrinterData(installed.Handle(), name).value_or(Bytes());
        return {data.begin(), data.end()};
    }

    // What a document's start publishes; status 0 when it publishes nothing.
    Router::PortStatus Published() {
        monitor.router.record.Change([](auto& record) { record.portStatuses.clear(); });
        REQUIRE((port.StartDocument(kJob) && port.EndDocument()));
        return monitor.router.record.Get().portStatuses.at(0);
    }

    DWORD error = 0;
};

// The path of its "PrinterDriverData" key would be 260 characters long.
struct PrinterWithLongName : PortFixture {
    PrinterWithLongName() : PortFixture({.name = std::wstring(194, L'K')}) {}
};

}  // namespace

TEST_CASE_FIXTURE(StatusFixture, "every form of the status field is shown in the queue") {
    const struct {
        std::string id;
        DWORD status;
        DWORD severity;
        std::wstring text = L"";
    } cases[] = {
        {"S:01" + Zeros(12) + "04", PORT_STATUS_OFFLINE, kWarning},
        {"S:02" + Zeros(12) + "0e", PORT_STATUS_PAPER_JAM, kError},
        {"S:03" + Zeros(12) + "0E09", PORT_STATUS_PAPER_OUT, kError},
        // A lasting state is shown again for the next job.
        {"S:04" + Zeros(18) + "09", PORT_STATUS_PAPER_OUT, kError},
        {"S:07" + Zeros(12) + "0A", PORT_STATUS_USER_INTERVENTION, kWarning},
        {"S:009" + Zeros(11) + "05", PORT_STATUS_DOOR_OPEN, kError},
        {"S:00" + Zeros(12) + "FF", 0, 0},
        {"S:03" + Zeros(16) + "2" + "C1000050" + "C2070000", 0, kWarning, kEmpty},
        {"S:01" + Zeros(14) + "6" + Zeros(40) + "00000014", 0, kWarning, kLow},
        {"S:01" + Zeros(14) + "6" + Zeros(40) + "00000015", 0, 0},
        {"S:02" + Zeros(14) + "8" + Zeros(28) + "0600", 0, kWarning, kEmpty},
        {"S:02" + Zeros(14) + "8" + Zeros(16) + "0400", 0, kWarning, kLow},
        {"VSTATUS:$AB0$AC0,ff,UP,OOPA,CUT,K3,C0,SM;", PORT_STATUS_DOOR_OPEN, kError},
        {"VSTATUS:$AB0$AC0,ff,IDLE;", 0, 0},
        {"VSTATUS:$AB0,ff,PHMZ", PORT_STATUS_PAPER_PROBLEM, kWarning},
        {"VSTATUS:$AB0,ff,DN,BUSY,CUT,K1,C3,SM;", 0, kWarning, kLow},
        {"VSTATUS:$AB0$AC0,ff,DN,PRNT,CUT,K1,C3,SM;", 0, kWarning, kEmpty},
        {"S:009;MDL:a:b;VSTATUS:$AB0,ff,DN,PWDN;XS:009", PORT_STATUS_OFFLINE, kError},
        {"MFG:Korvane;", 0, 0},
    };
    for (const auto& each : cases) {
        CAPTURE(each.id);
        SetDeviceId(each.id);
        const auto shown = Published();
        CHECK(shown.status == each.status);
        CHECK(shown.severity == each.severity);
        CHECK(shown.text == each.text);
        CHECK(Stored(PrinterValue::StatusText) == each.id);
    }
}

TEST_CASE_FIXTURE(StatusFixture, "the status thread publishes each change once and retries a refused one") {
    // Somebody else's event of the stop event's name, and signalled.
    const UniqueHandle taken(CreateEventW(nullptr, TRUE, TRUE, (installed.Name() + L"USB001"s).c_str()));
    std::atomic<int> offers = 0;
    const auto refuseFirst = STANDIN_OVERRIDE_IN(
        "spoolss.dll", SetPortW, [&](auto next, auto... arguments) { return ++offers > 1 && next(arguments...); });
    REQUIRE(port.StartDocument(kJob));
    port.printer.SetStatus(kPaperOut);
    const int reads = port.printer.state.Get().deviceIdReads;
    REQUIRE(port.printer.state.WaitUntil([&](const auto& state) { return state.deviceIdReads > reads + 4; }));
    CHECK(port.EndDocument());
    const auto shown = monitor.router.record.Get().portStatuses;
    REQUIRE(shown.size() == 2);
    CHECK(shown[0].status == PORT_STATUS_PAPER_OUT);
    CHECK(shown[1].status == 0);
}

TEST_CASE_FIXTURE(PrinterWithLongName,
                  "a printer whose name leaves no room for its driver data still shows its state") {
    port.printer.SetStatus(kPaperOut);
    REQUIRE(port.StartDocument(kJob));
    port.printer.SetStatus(kIdle);
    REQUIRE(monitor.router.record.WaitUntil([](const auto& record) { return record.portStatuses.size() == 2; }));
    CHECK(port.EndDocument());
    const auto shown = monitor.router.record.Get().portStatuses;
    REQUIRE(shown.size() == 3);
    CHECK(shown[0].status == PORT_STATUS_PAPER_OUT);
    CHECK(shown[1].status == 0);
    CHECK(shown[1].port == L"USB001");
    CHECK_FALSE(ReadPrinterData(installed.Handle(), PrinterValue::StatusText));
}

TEST_CASE_FIXTURE(StatusFixture, "the device ID is handed out without its length and within the caller's buffer") {
    const auto read = [&](std::wstring name, DWORD size, DWORD& count) {
        std::string buffer(size + 1, '#');
        SetLastError(0);
        const BOOL succeeded = monitor->pfnGetPrinterDataFromPort(
            port.Handle(), 0, name.data(), nullptr, 0, reinterpret_cast<wchar_t*>(buffer.data()), size, &count);
        CHECK(buffer.back() == '#');
        return succeeded ? buffer.substr(0, buffer.find_first_of("#\0"s)) : "error " + std::to_string(GetLastError());
    };
    DWORD count = 0;
    SetDeviceId("\0\x47MFG:Korvane;"s);
    CHECK(read(L"QKSTSSTR", 13, count) == "MFG:Korvane;");
    CHECK(count == 12);
    CHECK(read(L"QKSTATUS", 5, count) == "ane;");
    CHECK(count == 5);
    CHECK(read(L"QKSTSSTR", 0, count) == "error 122");
    CHECK(count == 12);
    CHECK(read(L"qkstsstr", 13, count) == "error 87");
    SetDeviceId("\x01");
    CHECK(read(L"QKSTSSTR", 13, count) == "");
    SetDeviceId(std::string(2000, 'x'));
    CHECK(read(L"QKSTSSTR", 2000, count) == std::string(1300, 'x'));

    std::minstd_rand random(1);
    for (const std::string& whole : {"S:01" + std::string(63, 'F'), "VSTATUS:" + kIdle + kIdle}) {
        for (size_t length = 0; length < whole.size(); ++length) {
            std::string id = whole.substr(0, length + 1);
            id[random() % id.size()] = random();
            SetDeviceId(id);
            Get(L"/Printer/PenStatus");
            CHECK(error == 0);
        }
    }
}

TEST_CASE_FIXTURE(StatusFixture, "bidi requests are answered from the schema and a fresh status") {
    const auto paths = Ask(L"EnumSchema");
    REQUIRE(paths.size() == 9);
    CHECK(paths[8].text == kCounterPath);
    CHECK(Ask(L"Get", L"/printer/inputbin").at(0).schema == L"/Printer/InputBin");
    CHECK(Ask(L"Get", L"/Printer/Alerts").at(0).result == static_cast<DWORD>(E_FAIL));
    CHECK(Ask(L"GetAll", L"/Printer/Alerts").at(2).text == L"CoverOpen");
    CHECK(Ask(L"GetAll", L"/Printer/InputBin").size() == 1);
    CHECK(Get(L"/Communication/Version") == 1);
    CHECK(Get(L"/Printer/Installableoption/Duplexunit") == 1);

    const std::pair<std::string, int> pens[] = {
        {"$AB0$AC0", 4},
        {"$AC0$Ad0", 5},
        {"$AD0,ff", 3},
        {"$AB0$AC0,ff,DN,PENF", 7},
        {"$AB0,ff,DN,PENF", -1},
        {"03" + Zeros(16) + "2" + "0A000000" + "02000000", 10},
        {"01" + Zeros(14) + "3" + "03000000" + "01000000" + "02000000", 9},
        {"01" + Zeros(14) + "3" + "03000000" + "0A000000" + "02000000", 11},
    };
    for (const auto& [status, code] : pens) {
        port.printer.SetStatus(status);
        CHECK(Get(L"/Printer/PenStatus") == code);
    }
    port.printer.SetStatus("00000001");
    CHECK(Get(L"/Printer/InputBin") == 1);
    CHECK(Get(L"/Printer/Installableoption/Duplexunit") == 0);
    SetDeviceId(std::nullopt);
    CHECK(Get(L"/Printer/InputBin") == -1);

    CHECK((Ask(L"Set").empty() && error == ERROR_NOT_SUPPORTED));
    CHECK((Ask(L"EnumSchema", L"", 0, 0).empty() && error == ERROR_ACCESS_DENIED));
    const auto noMemory =
        STANDIN_OVERRIDE_IN("spoolss.dll", RouterAllocBidiMem, [](auto...) -> void* { return nullptr; });
    CHECK((Ask(L"EnumSchema").empty() && error == ERROR_NOT_ENOUGH_MEMORY));
}

TEST_CASE_FIXTURE(StatusFixture, "the counter is asked for during a document but never inside its bytes") {
    SetSetting(L"QKPrintingLanguage", 4);
    SetSetting(L"QKDynCtrDigits", 5);
    SetDeviceId("MFG:Korvane;CTR:04660,77;");
    port.printer.SetScript([](ByteView) { return PortPrinter::WriteOutcome{true, 4}; });
    CHECK(Get(kCounterPath, 0x1234) == FALSE);

    REQUIRE(port.StartDocument(kJob));
    const auto answer = Ask(L"Get", kCounterPath, 0x1234).at(0);
    CHECK((answer.result == 1 && answer.type == BIDI_BOOL && answer.number == TRUE));
    CHECK(Stored(L"CTR:04660") == "CTR:04660,77;");
    CHECK(Get(kCounterPath, 0x10001) == FALSE);

    CHECK(port.Write("job"));
    CHECK(Get(kCounterPath, 0x1234) == FALSE);
    CHECK(port.EndDocument());
    const std::string reset = CounterCommand(0, 0);
    CHECK(port.printer.state.Get().received ==
          CounterCommand(0x12, 0x34) + reset + CounterCommand(0, 1) + reset + "job");

    port.printer.SetScript(Refuse);
    REQUIRE(port.StartDocument(kJob));
    CHECK(Get(kCounterPath, 0x1234) == FALSE);
}

TEST_CASE_FIXTURE(StatusFixture, "the counter is sent and read back as the printer's settings say") {
    SetSetting(L"QKPrintingLanguage", 3);
    SetSetting(L"QKDynCtrDigits", 0);
    REQUIRE(port.StartDocument(kJob));
    CHECK(Get(kCounterPath, 12) == FALSE);
    CHECK(port.printer.state.Get().received.empty());

    SetSetting(L"QKPrintingLanguage", 4);
    CHECK(Get(kCounterPath, 12) == FALSE);
    CHECK(port.printer.state.Get().received == CounterCommand(0, 12) + CounterCommand(0, 0));

    // The value's name is cut to its 15 characters, and so is the text looked for.
    SetSetting(L"QKDynCtrDigits", 20);
    SetDeviceId("MFG:Korvane;CTR:00000000000000000012;");
    CHECK(Get(kCounterPath, 12) == TRUE);
    CHECK(Stored(L"CTR:00000000000") == "CTR:00000000000000000012;");

    // The printer takes a while to answer, and is asked more and more slowly.
    SetSetting(L"QKDynCtrDigits", 5);
    SetDeviceId("MFG:Korvane;");
    std::vector<DWORD> pauses;
    const auto answerLate = STANDIN_OVERRIDE(Sleep, [&](auto next, DWORD time) {
        if (time >= 100)
            pauses.push_back(time);
        if (pauses.size() == 2)
            SetDeviceId("MFG:Korvane;CTR:00012,9;");
        next(time);
    });
    CHECK(Get(kCounterPath, 12) == TRUE);
    CHECK(pauses == std::vector<DWORD>{100, 200});
    CHECK(Stored(L"CTR:00012") == "CTR:00012,9;");
    CHECK(port.EndDocument());
}

TEST_CASE_FIXTURE(StatusFixture, "Windows 2000 has no bidi and asks for the counter after the last job") {
    SetSetting(L"QKPrintingLanguage", 4);
    SetSetting(L"QKSETCTR", 12);
    const auto print = [&] { return port.StartDocument(kJob) && port.Write("job") && port.EndDocument(); };
    CHECK(monitor->cbSize == (sizeof(void*) == 8 ? 160 : 80));
    CHECK(print());

    const auto version = PretendWindowsVersion(kWindows2000);
    monitor.router.AddJob(kJob + 1);
    CHECK(print());
    monitor.router.RemoveJob(kJob + 1);
    CHECK(print());
    CHECK(port.printer.state.Get().received == "jobjobjob" + CounterCommand(0, 12) + CounterCommand(0, 0));

    const LanguageMonitor old(installed);
    CHECK(old->cbSize == (sizeof(void*) == 8 ? 148 : 76));
    CHECK((old->pfnSendRecvBidiDataFromPort == nullptr));
}
