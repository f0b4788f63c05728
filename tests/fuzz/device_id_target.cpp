/*
 * Feeds altered device ids to the language monitor through a port. Each input becomes the
 * printer's answer, is read by a document with three bidirectional queries, and is then read as
 * status text into a buffer of varying size. The port and the monitor live on between inputs.
 */
#include "common/printer_data.h"
#include "tests/fuzz/target.h"
#include "tests/langmon/port_fixture.h"

namespace {

// What a printer answers through its port, as the language monitor reads it.
class DeviceIdTarget : public Target, PortFixture {
    std::vector<Input> Samples(Mutator& mutator) override {
        // Pieces of the answers' syntax, which chance alone would seldom put together.
        mutator.tokens = {";", ":", ",", "$", "S:", ";S:0", "VSTATUS:", "SN:", "CTR:", "F", "FF", "9", "00", "K", "C"};
        const std::string zeros(12, '0');
        const std::string answers[] = {
            PortPrinter::DeviceIdWithStatus(kIdle),
            PortPrinter::DeviceIdWithStatus(kPaperOut),
            "MFG:Korvane;S:00" + zeros + "05;",
            "S:01" + zeros + "002C1000050C2070014;",
            "S:02" + zeros + "0E80400060004000600040006000400060;",
            "S:03" + zeros + "0E092C1000050C2070000;",
            "S:04" + zeros + "000000092C1000050C2070000;SN:KV400A1234;",
        };
        std::vector<Input> samples;
        for (const std::string& answer : answers)
            samples.push_back({Bytes(answer.begin(), answer.end())});
        return samples;
    }

    void Feed(const Input& input) override {
        port.printer.state.Change([&](auto& state) { state.deviceId.emplace(input[0].begin(), input[0].end()); });
        // The queries run only in a document that started, which is then ended so that the next
        // input can start its own.
        if (port.StartDocument(kJob)) {
            for (const wchar_t* path :
                 {L"/Printer/Installableoption/Duplexunit", L"/Printer/PenStatus", L"/Printer/InputBin"})
                Ask(path);
            port.EndDocument();
        }
        // Gives an even size from 0 to twice the input's length, thus whole wide characters. With
        // 5 bytes the remainder is 0 to 10, and 7 becomes 6. The hash makes the size repeatable
        // for an input.
        ReadIntoBuffer(HashOf(input) % (2 * input[0].size() + 1) / 2 * 2);
        // Without this the records would grow with each input.
        monitor.router.record.Change([](auto& record) {
            record.jobCommands.clear();
            record.portStatuses.clear();
        });
    }

    // Takes a copy, because the request needs a writable path.
    void Ask(std::wstring path) {
        BIDI_REQUEST_CONTAINER request = {};
        request.Count = 1;
        request.aData[0].pSchema = path.data();
        BIDI_RESPONSE_CONTAINER* response = nullptr;
        monitor->pfnSendRecvBidiDataFromPort(port.Handle(), BIDI_ACCESS_USER, BIDI_ACTION_GET, &request, &response);
        if (response)
            Router::FreeResponse(response);
    }

    void ReadIntoBuffer(DWORD size) {
        const GuardedCopy buffer{Bytes(size)};
        std::wstring name = PrinterValue::StatusText;
        DWORD returned = 0;
        monitor->pfnGetPrinterDataFromPort(port.Handle(), 0, name.data(), nullptr, 0, buffer.As<wchar_t>(), size,
                                           &returned);
    }
};

}  // namespace

TargetPtr MakeDeviceIdTarget() {
    return std::make_unique<DeviceIdTarget>();
}
