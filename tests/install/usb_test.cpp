#include "standin/settings_helper/settings_helper.h"
#include "tests/install/printer_values.h"
#include "uiplugin/engine/device_query.h"

namespace {

// The spooler, and a language monitor that reads the device's status at the end of a job.
class UsbSpooler : Pinned {
public:
    std::vector<std::wstring> jobs;
    bool acceptsJobs = true;

private:
    const standin::Overrides overrides_ = {
        standin::PretendElevation(TokenElevationTypeDefault),
        STANDIN_OVERRIDE_IN("winspool.drv", StartDocPrinterW,
                            [this](auto, HANDLE printer, DWORD, BYTE* info) {
                                const auto& document = *reinterpret_cast<DOC_INFO_1W*>(info);
                                jobs.push_back(document.pDocName + L" "s + document.pDatatype);
                                CHECK(ReadPrinterData(printer, L"QKSTSSTR") == Bytes{0});
                                return DWORD{acceptsJobs};
                            }),
        STANDIN_OVERRIDE_IN("winspool.drv", EndDocPrinter,
                            [](auto, HANDLE printer) {
                                BYTE status[] = "MDL:Orvo 400;SN:KV0042;";
                                wchar_t name[] = L"QKSTSSTR";
                                return SetPrinterDataW(printer, name, REG_BINARY, status, sizeof status) ==
                                       ERROR_SUCCESS;
                            }),
    };
};

}  // namespace

TEST_CASE("one empty job brings a USB printer's serial number") {
    UsbSpooler spooler;
    const TestDriver printer({.port = L"USB001"});
    CHECK(PrinterText(printer, L"SerialNumber") == L"KV0042");
    CHECK(PrinterNumber(printer, L"DSQUERY") == 1);
    printer.Initialize();
    CHECK(spooler.jobs == std::vector{L"SerialNumberJob RAW"s});
    // One to be tried again finds the status that the job brought, and needs no other.
    SetPrinterValue(printer, L"DSQUERY", BytesOf(DWORD{0}));
    printer.Initialize();
    CHECK(spooler.jobs.size() == 1);
    CHECK(PrinterNumber(printer, L"DSQUERY") == 0);

    spooler.acceptsJobs = false;
    CHECK(PrinterNumber(TestDriver({.name = L"Refused", .port = L"USB002"}), L"DSQUERY") == 0);

    spooler.jobs.clear();
    {
        const auto elevated = standin::PretendElevation(TokenElevationTypeFull);
        CHECK(PrinterNumber(TestDriver({.name = L"Elevated", .port = L"USB003"}), L"DSQUERY") == 1);
    }
    printer.ChangeDatabase(L"capabilities.db", "INSERT INTO UI_BIDI_INFO VALUES (0, 1)");
    CHECK(PrinterNumber(TestDriver({.name = L"Forbidden", .port = L"USB004"}), L"DSQUERY") == kAbsent);
    CHECK(spooler.jobs.empty());
}

TEST_CASE("the settings helper answers for a USB printer's duplex unit and calibration") {
    UsbSpooler spooler;
    const TestDriver printer({.port = L"USB001"});
    const auto device = CreateDeviceQuery(printer.Handle());
    REQUIRE(device);
    bool supported = false;
    OptionId value = -1;
    CHECK(!device->IsFeatureSupported(Feature::DuplexUnit, supported));
    CHECK(!device->GetFeatureValue(Feature::Calibration, value));

    SetPrinterValue(printer, standin::HelperValue::DuplexUnit, BytesOf(DWORD{1}));
    SetPrinterValue(printer, standin::HelperValue::DefaultOption, BytesOf(DWORD{0}));
    CHECK(!device->IsFeatureSupported(Feature::Calibration, supported));
    CHECK(!device->GetFeatureValue(Feature::DuplexUnit, value));
    CHECK((device->IsFeatureSupported(Feature::DuplexUnit, supported) && supported));
    printer.Initialize();
    CHECK(printer.OptionIn(printer.DefaultDevmode(), Feature::Calibration) == 0);
}

TEST_CASE("the product's questions and the printer's port choose the task") {
    const auto noJobs = STANDIN_OVERRIDE_IN("winspool.drv", StartDocPrinterW, [](auto...) { return DWORD{0}; });
    const TestDriver printer;
    const std::tuple<int, int, const wchar_t*, bool> kCases[] = {
        {1, 0, L"IP_10.0.0.7", false}, {1, 0, L"USB001", true}, {0, 1, L"IP_10.0.0.7", true},
        {0, 1, L"USB001", false},      {1, 1, L"LPT1:", false}, {0, 0, L"USB001", false},
    };
    for (const auto& [serialNumber, deviceUpdate, port, isAsked] : kCases) {
        CAPTURE(Narrow(port));
        CAPTURE(serialNumber);
        CAPTURE(deviceUpdate);
        printer.ChangeDatabase(L"capabilities.db",
                               Narrow(Format(L"DELETE FROM UI_BIDI_INFO; INSERT INTO UI_BIDI_INFO VALUES (%d, %d)",
                                             serialNumber, deviceUpdate)));
        const TestDriver attached({.name = L"Attached", .port = port});
        CHECK((CreateDeviceQuery(attached.Handle()) != nullptr) == isAsked);
    }
}
