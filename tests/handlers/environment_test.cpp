// The handlers that fit the driver to its user, its host program and its installation.

#include <set>

#include "tests/engine/sample_engine.h"
#include "tests/handlers/environment_fixture.h"
#include "uiplugin/features/environment/app_compat_handler.h"
#include "uiplugin/features/environment/driver_info_handler.h"
#include "uiplugin/features/environment/environment_ids.h"

using namespace standin;

namespace {

using Texts = std::vector<std::wstring>;

Texts Lines(SampleEngine& engine, FeatureId list) {
    Texts lines;
    for (int line = 1; line <= engine.Services().GetOptionCount(list); ++line)
        lines.push_back(engine.Text(list, line));
    return lines;
}

void SetNumber(HANDLE printer, std::wstring name, DWORD value) {
    SetPrinterDataW(printer, name.data(), REG_DWORD, reinterpret_cast<BYTE*>(&value), sizeof value);
}

bool IsHidden(SampleEngine& engine, FeatureId feature) {
    DWORD enabled = 1;
    engine.Services().GetFeatureEnabled(feature, enabled);
    return engine.Services().GetFeatureState(feature) == WidgetState::Removed && enabled == 0;
}

}  // namespace

TEST_CASE("stored pop-up flags are loaded by their first byte, and a reset shows all again") {
    SampleEngine engine;
    const HANDLE printer = engine.printer.Handle();
    REQUIRE(!FindOrCreateUserGuid(printer).empty());
    const UniqueKey key = CreateUserKey(printer, L"QKPopupSettings", KEY_WRITE);
    WriteValue(key.get(), L"6110", REG_BINARY, Bytes{'2', 'x'});
    WriteValue(key.get(), L"6111", REG_BINARY, {});
    WriteValue(key.get(), L"6027", REG_BINARY, Bytes{'2'});
    engine.Load();
    CHECK(engine.Current(kHideMaxDpiNotice) == 2);
    CHECK(engine.Current(kHidePhotoPaperNotice) == 1);
    CHECK(engine.Current(Feature::HideMarginsNotice) == 2);

    for (const FeatureId target : {Feature::PopupSettings, Feature::MarginMode})
        CHECK(engine.Services().SendFeatureNotification(0, target, Notification::ResetPopups) == kSuccess);
    for (const FeatureId popup : {kHideMaxDpiNotice, kHidePhotoPaperNotice, Feature::HideMarginsNotice})
        CHECK((engine.Current(popup) == 1 && StoredFlag(printer, popup) == Bytes{'1'}));

    // The user has not touched the margin mode.
    LONG answer = 0;
    engine.HandlerOf(Feature::MarginMode).QueryOptionText(Feature::MarginMode, "132", "6027", "Popup", answer);
    CHECK(answer == kSkipPopup);
}

TEST_CASE("the About page lists the driver's files and how the printer was configured") {
    SampleEngine engine({.port = L"IP_192.0.2.7"});
    const HANDLE printer = engine.printer.Handle();
    const auto writtenOn = [](const SYSTEMTIME& day) {
        FILETIME written;
        SystemTimeToFileTime(&day, &written);
        SetFileTime(UniqueHandle(CreateFileW(InstalledPrinter::DriverFile(L"oids.xml").c_str(), GENERIC_WRITE, 0,
                                             nullptr, OPEN_EXISTING, 0, nullptr))
                        .get(),
                    nullptr, nullptr, &written);
    };
    writtenOn({2007, 12, 0, 31, 12, 0, 0, 0});
    WritePrinterText(printer, L"InstallDate", L"01/02/2008:12:00:00");
    SetNumber(printer, L"ZELStatus", 1);
    const auto versions =
        STANDIN_OVERRIDE(VerQueryValueW, [](auto next, LPCVOID block, LPCWSTR name, void** value, UINT* size) {
            const BOOL found = next(block, name, value, size);
            if (found && name == L"\\"sv) {
                auto& fixed = *static_cast<VS_FIXEDFILEINFO*>(*value);
                fixed.dwFileVersionMS = 0x00010002;
                fixed.dwFileVersionLS = 0x00030004;
                fixed.dwProductVersionMS = 0x00060000;
                fixed.dwProductVersionLS = 0x00020007;
            }
            return found;
        });

    engine.Load();
    CHECK(Lines(engine, Feature::DriverVersion) == Texts{GetDriverInfo3(printer)->pName + L"  (6.0.2.7)"s});
    const Texts files = Lines(engine, Feature::DriverFiles);
    CAPTURE(files);
    CHECK(std::ranges::count(files, L"ORVOPLUG.DLL\t\t1.2.3.4"s) == 1);
    CHECK(std::ranges::count(files, L"OIDS.XML    \t\t12.31.2007"s) == 1);
    // The INI is the data file and a dependent file too; each file is listed once.
    std::set<std::wstring> names;
    for (const std::wstring& line : files)
        CHECK(names.insert(line.substr(0, line.find(L'\t'))).second);
    CHECK(names.contains(L"ORVO.INI    "));
    CHECK(Lines(engine, Feature::ConfigurationStatus) ==
          Texts{L"Auto-Configured 01/02/2008", L"The printer reported nothing to configure",
                L"Last configured on 01/02/2008", L"Default configuration"});

    SetNumber(printer, L"ZELStatus", 3);
    SetNumber(printer, L"PrnPropChng", 1);
    // A file that is written again is read again.
    writtenOn({2008, 7, 0, 4, 12, 0, 0, 0});
    engine.Load();
    CHECK(std::ranges::count(Lines(engine, Feature::DriverFiles), L"OIDS.XML    \t\t7.4.2008"s) == 1);
    CHECK(Lines(engine, Feature::ConfigurationStatus).back() == L"Administrator-Configured");
    engine.HandlerOf(Feature::ConfigurationStatus).OnApply();
    const std::wstring applied = TextOfValue(ReadPrinterData(printer, L"NotifyDate").value());
    CHECK(Lines(engine, Feature::ConfigurationStatus) ==
          Texts{L"Auto-Configured 01/02/2008", L"Last configured on " + FormatStoredDate(applied), L"User-Configured"});
    for (const std::wstring damaged : {L"", L"yesterday", L"13/45/2008:00:00:00"})
        CHECK(FormatStoredDate(damaged) == damaged);
}

TEST_CASE("a host program is known by its file name in any case, and by its version where a row has one") {
    const std::pair<const wchar_t*, DWORD> kHosts[] = {
        {L"C:\\Office\\excel.exe", 0x80008000},
        {L"C:\\Design\\INDESIGN.EXE", 0x00010000},
        {L"C:\\a.b\\EXCEL", 0},
        {L"C:\\Windows\\notepad.exe", 0},
        {L"illustra.exe", 0x00010021},
        {L"C:\\excel2.exe", 0},
    };
    for (const auto& [path, workarounds] : kHosts)
        CHECK(MatchHostApplication(path) == workarounds);
    CHECK(MatchHostApplication(L"notepad.exe", 0x0003000A, 7) == 0x0C000002);
}

TEST_CASE("direct printing, a file port and some programs hide the layout features") {
    struct Case {
        const wchar_t* port;
        DWORD attributes;
        const wchar_t* program;
        DWORD workarounds;
        bool hidden;
    };
    constexpr Case kCases[] = {
        {L"USB001", 0, L"C:\\excel.exe", 0x80008000, false},
        {L"USB001", PRINTER_ATTRIBUTE_DIRECT, L"C:\\any.exe", 0, true},
        {L"FILE:", 0, L"C:\\any.exe", 0, true},
        {L"USB001", 0, L"C:\\qw.exe", 0x20, true},
    };
    for (const Case& row : kCases) {
        SampleEngine engine({.port = row.port, .attributes = row.attributes});
        const auto host = PretendHostProgram(row.program);
        engine.Load();
        LONG workarounds = -1;
        engine.Services().GetOptionValue(Feature::AppCompat, 1, workarounds);
        CHECK(static_cast<DWORD>(workarounds) == row.workarounds);
        CHECK(engine.Current(Feature::LayoutHidden) == (row.hidden ? 2 : 1));
        for (const FeatureId feature : {4119, 4120, 4121, 4124, 4125, 4126, 4127, 4128, 4129, 4130, 4131}) {
            CAPTURE(feature);
            CHECK(IsHidden(engine, feature) == row.hidden);
        }
    }
}

TEST_CASE("a remote queue has no preview and no manual two-sided printing, and without a duplexer no booklets") {
    SampleEngine engine({.port = L"TS001"});
    engine.Load();
    CHECK((IsHidden(engine, Feature::PrintPreview) && !IsHidden(engine, Feature::NupChoice)));
    CHECK(!engine.Services().HasOption(Feature::Duplex, 2));
    CHECK(engine.Services().HasOption(Feature::BookletPrintingChoice, 2));

    SampleEngine::ChangeCapabilities("DELETE FROM CAP_OPTIONS_INFO WHERE Featureid = 4125 AND Optionid = 3");
    engine.Load();
    CHECK(engine.Services().GetOptionCount(Feature::BookletPrintingChoice) == 1);
}

TEST_CASE("without a toolbox the button is hidden and nothing starts, and a bare name means the driver's own") {
    SampleEngine engine;
    Texts started;
    const auto watch = WatchPrograms([&](const wchar_t* application) { started.push_back(ToUpper(application)); });
    const auto press = [&] {
        engine.Load();
        engine.HandlerOf(Feature::Toolbox).OnControlCommand(Feature::Toolbox);
        LONG isPresent = -1;
        engine.Services().SendFeatureNotification(0, Feature::Toolbox, Notification::IsToolboxPresent, nullptr,
                                                  &isPresent);
        return isPresent;
    };
    CHECK(press() == 0);
    CHECK((started.empty() && engine.Services().GetFeatureState(Feature::Toolbox) == WidgetState::Removed));

    const ToolboxRegistration registration(engine.printer.Handle(), L"..\\other.exe");
    CHECK(press() == 1);
    CHECK(started == Texts{ToUpper(InstalledPrinter::DriverFile(L"orvotoolbox.exe").wstring())});
}
