// A site's configuration, from its file to the sheets.

#include "common/driver_ini.h"
#include "standin/sample/printer_sheets.h"
#include "standin/user/user.h"
#include "tests/install/printer_values.h"

namespace {

constexpr int kPagesPerSheet = 1030;
constexpr int kMirrorImage = 1405;
constexpr LONG kLocked = 2;
constexpr LONG kFree = 3;

void Configure(const TestDriver& printer, std::string_view configuration) {
    standin::WriteWholeFile(printer.DriverFile(L"site.ini"), configuration);
    printer.SetComponent(Component::AutoConfigFile, L"site.ini");
    printer.Initialize();
}

std::vector<LONG> Snapshot(const TestDriver& printer) {
    const Bytes bytes = ReadPrinterData(printer.Handle(), L"ZELSnapshotFeatureData").value_or(Bytes());
    std::vector<LONG> words;
    for (ByteReader reader(bytes); const auto word = reader.Read<LONG>();)
        words.push_back(*word);
    return words;
}

}  // namespace

TEST_CASE("a site's configuration changes the defaults, and its locks hold when the sheets open") {
    const TestDriver printer;
    const Devmode older = printer.With({{Feature::MirrorPrint, 2}});
    Configure(printer, R"(
[printing/Orientation]
option=landscape
[printing/NupChoice]
option=TwoUp
offers=OneUp,,TwoUp
lock=TRUE
[printing/NupChoice(TwoUp)/NUpPageOrderChoice]
option=LeftThenDown
[printing/NupChoice(TwoUp)/Orientation]
option=landscape
[printing/NupChoice(OneUp)/PrintQuality]
option=Best
[printing/Stapler]
option=On
[printing/QKMirrorPrint]
option=Sideways
lock=true
[printing/InkVolumeOptions]
option=Soaking
[physical/Tray2]
option=NotInstalled
)");
    CHECK(PrinterNumber(printer, L"ZELUPDATE") == 1);
    CHECK(PrinterNumber(printer, L"ZELStatus") == 3);
    CHECK(PrinterNumber(printer, L"ZELFeatureCount") == 7);
    // clang-format off
    CHECK(Snapshot(printer) == std::vector<LONG>{
        4118, 2,  kFree,   0,
        4128, 2,  kLocked, 1,
        4218, -1, kLocked, 1,
        4302, 0,  kFree,   0,
        4129, 3,  kFree,   0,
        0,    0,  0,       0,
        4305, 2,  kFree,   0});
    // clang-format on

    const Devmode defaults = printer.DefaultDevmode();
    CHECK(defaults.get()->dmOrientation == DMORIENT_LANDSCAPE);
    for (const auto& [feature, option] : Choices{{Feature::NupChoice, 2},
                                                 {Feature::NUpPageOrderChoice, 3},
                                                 {Feature::MirrorPrint, 1},
                                                 {Feature::InkVolumeOptions, 0},
                                                 {Feature::Tray2, 2}})
        CHECK(printer.OptionIn(defaults, feature) == option);

    standin::WhileOpen([&] { ShowPreferences(printer, older); },
                       [](standin::Window sheet) {
                           const auto pagesPerSheet = sheet.GoTo(L"Features")[kPagesPerSheet];
                           CHECK(pagesPerSheet.Chosen() == L"2 pages per sheet");
                           CHECK(!pagesPerSheet.IsEnabled());
                           const auto mirror = sheet.GoTo(L"Advanced")[kMirrorImage];
                           CHECK((mirror.IsChecked() && !mirror.IsEnabled()));
                       });
}

TEST_CASE("the status tells how far a configuration came") {
    const TestDriver printer;
    printer.SetComponent(Component::AutoConfigFile, L"missing.ini");
    printer.Initialize();
    CHECK(PrinterNumber(printer, L"ZELStatus") == 0);

    const auto physicalOnly = "[physical/DuplexUnit]\noption=NotInstalled\n"sv;
    printer.SetComponent(Component::AutoConfigLibrary, L"settingshelper.dll");
    Configure(printer, physicalOnly);
    CHECK(PrinterNumber(printer, L"ZELStatus") == 0);
    CHECK(!ReadPrinterData(printer.Handle(), L"ZELExist"));

    printer.SetComponent(Component::AutoConfigLibrary, L"autoconfig.dll");
    Configure(printer, "");
    CHECK(PrinterNumber(printer, L"ZELStatus") == 1);
    CHECK(PrinterNumber(printer, L"ZELFeatureCount") == 0);
    CHECK(ReadPrinterData(printer.Handle(), L"ZELExist") == BytesIn("T\0r\0u\0e\0\0\0\0\0\0\0"sv));

    printer.ChangeDatabase(L"capabilities.db", "UPDATE CAP_FEATURES_INFO SET Featureid = 4295 WHERE Featureid = 4312");
    Configure(printer, physicalOnly);
    CHECK(Snapshot(printer).empty());
    printer.ChangeDatabase(L"capabilities.db", "UPDATE CAP_FEATURES_INFO SET Featureid = 4312 WHERE Featureid = 4295");
    CHECK(Snapshot(printer) == std::vector<LONG>{4221, 2, kFree, 0});
}
