#include "common/driver_ini.h"
#include "tests/install/printer_values.h"

namespace {

std::wstring ProcessorOf(const TestDriver& printer) {
    return GetPrinterInfo2(printer.Handle())->pPrintProcessor;
}

}  // namespace

TEST_CASE("a new printer gets its print processor, module paths, date and defaults") {
    const auto clock =
        STANDIN_OVERRIDE(GetSystemTime, [](auto, SYSTEMTIME* now) { *now = {2008, 3, 5, 7, 14, 5, 9, 0}; });
    const TestDriver printer;
    CHECK(ProcessorOf(printer) == L"printproc");
    for (const wchar_t* name : {L"PrinterSettingAPIModule", L"PrinterUIPlugIn"})
        CHECK(PrinterText(printer, name) == printer.DriverFile(L"orvoplug.dll").native());
    CHECK(PrinterText(printer, L"InstallDate") == L"03/07/2008:14:05:09");
    CHECK(ReadPrinterData(printer.Handle(), L"OrvoDefaultDM").value().size() == 6892);
    const Bytes stored = ReadPrinterData(printer.Handle(), L"OrvoPublicDefaultDM").value();
    REQUIRE(stored.size() == 220);
    const DEVMODEW defaults = ByteReader(stored).Read<DEVMODEW>().value();
    CHECK(std::wstring(defaults.dmDeviceName) == printer.Name());
    CHECK((defaults.dmSpecVersion == 0x0401 && defaults.dmSize == 220 && defaults.dmDriverExtra == 0));
    CHECK(defaults.dmPrintQuality == 300);
    CHECK((defaults.dmFields & (DM_PAPERSIZE | DM_PRINTQUALITY | DM_ORIENTATION | DM_YRESOLUTION)) ==
          (DM_PAPERSIZE | DM_PRINTQUALITY | DM_ORIENTATION));
    // Neither a parallel port nor a product without a site's file has more to do.
    for (const wchar_t* name : {L"DSQUERY", L"SerialNumber", L"ZELUPDATE", L"ZELStatus"})
        CHECK(!ReadPrinterData(printer.Handle(), name));

    for (const auto& [setting, processor] :
         {std::pair{L"other.v2.dll", L"other"}, {L".hidden", L".hidden"}, {L"", L".hidden"}}) {
        printer.SetComponent(Component::PrintProcessor, setting);
        printer.Initialize();
        CHECK(ProcessorOf(printer) == processor);
    }

    printer.SetComponent(Component::SettingsApi, nullptr);
    const TestDriver second({.name = L"Second"});
    CHECK(!ReadPrinterData(second.Handle(), L"PrinterUIPlugIn"));
}

TEST_CASE("without its outside components a printer is still usable") {
    const TestDriver first;
    REQUIRE(DeleteFileW(first.DriverFile(L"autoconfig.dll").c_str()));
    REQUIRE(DeleteFileW(first.DriverFile(L"oids.xml").c_str()));
    first.SetComponent(Component::AutoConfigFile, L"site.ini");
    const auto noJobs = STANDIN_OVERRIDE_IN("winspool.drv", StartDocPrinterW, [](auto...) { return DWORD{0}; });
    for (const wchar_t* port : {L"USB001", L"IP_10.0.0.7"}) {
        const TestDriver printer({.name = port, .port = port});
        CHECK(PrinterNumber(printer, L"ZELStatus") == 0);
        CHECK(PrinterNumber(printer, L"InstallComplete") == 0);
        CHECK(PrinterText(printer, L"SerialNumber") == L"<unavailable>");
        CHECK(printer.OptionIn(printer.With({{Feature::Orientation, 2}}), Feature::Orientation) == 2);
    }
}

TEST_CASE("a cache refresh leaves the driver state alone, and every other printer event reaches it") {
    const TestDriver printer;
    const UniversalDriver driver(printer.Name());
    std::wstring name = printer.Name();
    int lookups = 0;
    const auto counted = STANDIN_OVERRIDE(GetPrinterDriverW, [&](auto next, auto... arguments) {
        ++lookups;
        return next(arguments...);
    });
    CHECK(driver.Plugin().PrinterEvent(name.data(), PRINTER_EVENT_CACHE_REFRESH, 0, 0) == S_OK);
    CHECK(lookups == 0);
    CHECK(driver.Plugin().PrinterEvent(name.data(), PRINTER_EVENT_ATTRIBUTES_CHANGED, 0, 0) == S_OK);
    CHECK(lookups > 0);
}
