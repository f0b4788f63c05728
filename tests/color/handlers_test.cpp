// The colour dialog, the profile and the calibration properties of the sample printer.

#include "common/registry.h"
#include "standin/sample/printer_sheets.h"
#include "standin/user/user.h"
#include "tests/driver/test_driver.h"
#include "tests/engine/sample_engine.h"
#include "uiplugin/features/color/color_profile_handlers.h"
#include "uiplugin/features/schema/print_ticket.h"

using namespace standin;
using Texts = std::vector<std::wstring>;

// Four visits to the dialog build on each other: darken and cancel, find it plain, darken and
// accept, then find it plain again after the mode was switched to the application and back.
TEST_CASE("the sliders repaint the sample picture, Cancel takes them back, and so does the application's mode") {
    constexpr int kAdvanced = 1045, kMode = 1119, kBrightness = 1057, kSample = 1113, kOk = 1368, kCancel = 1369;
    const TestDriver driver;
    // A track bar counts from the lowest value.
    constexpr int kMiddle = 50;
    // Reads the pixel in the middle of the control, where the picture is drawn. Screenshot settles
    // first, so a repaint caused by the slider is already in it.
    const auto redOfSample = [](Window dialog) {
        const Picture picture = dialog[kSample].Screenshot();
        return int{GetRValue(picture.At(picture.Width() / 2, picture.Height() / 2))};
    };
    WhileOpen([&] { ShowPreferences(driver, driver.DefaultDevmode()); },
              [&](Window sheet) {
                  const Window page = sheet.GoTo(L"Color");
                  const auto inDialog = [&](int button, const std::function<void(Window)>& script) {
                      // The click returns only once the inner dialog has closed, so one visit is
                      // over before the next begins. The inner WhileOpen answers the dialog while
                      // the outer one still waits for the sheet.
                      WhileOpen([&] { page[kAdvanced].Click(); },
                                [&](Window dialog) {
                                    script(dialog);
                                    dialog[button].Click();
                                });
                  };
                  // Written by darken and read by isPlain, so a visit that darkens has to come
                  // first.
                  int plain = 0;
                  const auto isPlain = [&](Window dialog) {
                      CHECK(dialog[kBrightness].Position() == kMiddle);
                      CHECK(redOfSample(dialog) == plain);
                  };
                  const auto darken = [&](Window dialog) {
                      plain = redOfSample(dialog);
                      // Position 0 is the lowest brightness, -50, as position 50 stands for no
                      // adjustment.
                      dialog[kBrightness].Slide(0);
                      CHECK(redOfSample(dialog) < plain);
                      // At the lowest brightness the curve is a square, in whole numbers: a red of
                      // 128 gives 128 * 128 * 256 / 65025 = 64. The order of multiplying before
                      // dividing matters for the rounding.
                      CHECK(redOfSample(dialog) == plain * plain * 256 / (255 * 255));
                  };
                  inDialog(kCancel, darken);
                  inDialog(kCancel, isPlain);
                  inDialog(kOk, darken);
                  // The darkening was accepted just before, so the plain picture at the end shows
                  // that passing through this mode discards it.
                  page[kMode].Choose(L"Managed by the application");
                  CHECK(!page[kAdvanced].IsEnabled());
                  page[kMode].Choose(L"Wide-gamut RGB");
                  inDialog(kCancel, isPlain);
              });
}

TEST_CASE("the profile follows the colour mode and the media") {
    const TestDriver driver;
    // The last two rows differ in the media alone, which decides between the two profiles of
    // colour mode 4.
    const std::pair<Choices, std::wstring> kCases[] = {
        {{}, L"sRGB Color Space Profile.icm"},
        {{{Feature::InputColorSpace, 2}}, L"Adobe RGB (1998) D65 WP 2.2 Gamma.icc"},
        {{{Feature::InputColorSpace, 4}}, L"orvo_plain.icc"},
        {{{Feature::InputColorSpace, 4}, {Feature::MediaType, 13}}, L"orvo_photo.icc"},
    };
    UniversalDriver universal(driver.Name());
    // A missing profile becomes an empty text, so it fails the comparison instead of throwing.
    for (const auto& [choices, expected] : kCases)
        CHECK(universal.ColorProfile(driver.With(choices)).value_or(L"") == expected);
}

TEST_CASE("the profile's handler keeps up with changes, and tells the size that its name needs") {
    SampleEngine engine;
    engine.Load();
    OEMUIPROCS procedures{};
    OEMUIOBJ driver{sizeof driver, &procedures};
    DEVMODEW devmode{};
    wchar_t name[MAX_PATH] = {};
    // Too small on purpose. The handler counts in bytes and replaces this with the size it needs.
    ULONG size = 10;
    FLONG kind = 0;
    // Captures by reference, so the name, size and kind left by one call are there for the next.
    const auto ask = [&](ULONG mode) {
        return static_cast<CColorProfileHandler&>(engine.HandlerOf(Feature::ColorProfile))
            .GetProfileFileName(nullptr, &driver, &devmode, &devmode, mode, name, &size, &kind);
    };
    // The inner parentheses are needed because the macro cannot take a bare && apart. The && also
    // makes sure that ask has run before size and the last error are read.
    CHECK((ask(1) == E_FAIL && size == 10));
    // "sRGB Color Space Profile.icm" has 28 characters; with the terminator that is 29 of two
    // bytes each, or 58.
    CHECK((ask(0) == E_FAIL && GetLastError() == ERROR_INSUFFICIENT_BUFFER && size == 58));

    engine.Choose(Feature::InputColorSpace, 4);
    engine.Choose(Feature::MediaType, 13);
    CHECK(engine.Text(Feature::ColorProfile, 1) == L"orvo_photo.icc");
    // The size is still 58 from the failed call, and "orvo_photo.icc" needs 30, so it fits without
    // setting size again.
    CHECK((ask(0) == S_OK && name == L"orvo_photo.icc"s && kind == 2));
    engine.Choose(Feature::InputColorSpace, 3);
    CHECK(ask(0) == E_FAIL);
}

TEST_CASE("a ticket's colour management picks the mode, and a ticket without it changes nothing") {
    const TestDriver driver;
    // Mode 2 is neither of the modes that the tickets pick, and the cyan of 20 shows whether the
    // adjustments were kept or cleared.
    const Devmode base = driver.With({{Feature::InputColorSpace, 2}, {Feature::Cyan, 20}});
    const std::tuple<std::wstring, OptionId, OptionId> kCases[] = {
        {FeatureXml(L"psk:PageColorManagement", L"psk:Driver"), 1, 20},
        {FeatureXml(L"psk:PageColorManagement", L"psk:System"), 3, 0},
        {L"", 2, 20},
    };
    for (const auto& [content, mode, cyan] : kCases) {
        const Devmode devmode = driver.WithTicket(driver.Ticket(content), base);
        CHECK(driver.OptionIn(devmode, Feature::InputColorSpace) == mode);
        CHECK(driver.OptionIn(devmode, Feature::Cyan) == cyan);
    }
}

TEST_CASE("tickets name the toolbox and whether a calibration is due, once however often they are written") {
    SampleEngine engine;
    engine.Load();
    const std::wstring printer = engine.printer.Name();
    const std::wstring key = L"SOFTWARE\\Korvane\\QKXT Printing System Config\\" + printer;
    REQUIRE(WriteTextValue(CreateKey(HKEY_LOCAL_MACHINE, key, KEY_WRITE).get(), L"ToolboxPath", L"toolbox.exe"));
    // Runs when the test is left in any way, including by a failed REQUIRE further down, so the
    // machine-wide key does not outlast it.
    const ScopeExit removeKey([&] { DeleteRegistryTree(HKEY_LOCAL_MACHINE, key); });
    wchar_t directory[MAX_PATH] = {};
    DWORD size = 0;
    GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory), sizeof directory, &size);
    const std::wstring command = directory + L"\\3\\toolbox.exe \""s + printer + L"\" /run ServicesPlugin";
    const std::wstring values = L"/*/psf:Feature/psf:Option/psf:ScoredProperty[starts-with(@name, 'bpe:')]/psf:Value";

    IFeatureHandler& handler = engine.HandlerOf(Feature::Calibration);
    const auto ticket = XmlDocument::WithRoot(L"PrintTicket", L"urn:device");
    CPrintTicket document(ticket.get());
    // Both passes write into the same document. Exactly two values after the second one prove that
    // the first pair was replaced and not joined by another.
    for (const auto& [option, isDue] : {std::pair{1, L"false"}, {0, L"true"}}) {
        engine.Store().SetDefaultOption(Feature::Calibration, option);
        CHECK(handler.WritePrintTicket(document) == S_OK);
        CHECK(ticket.Select(values) == Texts{command, isDue});
    }
    // The prefix appears inside attribute values, where it means something only if the document
    // declares it.
    CHECK(ticket.Text().find(L"xmlns:bpe=") != std::wstring::npos);

    const auto capabilities = XmlDocument::WithRoot(L"PrintCapabilities", L"urn:device");
    CHECK(handler.WritePrintCapabilities(nullptr, capabilities.get()) == S_OK);
    // The capabilities describe the property, so they hold a placeholder where the ticket has the
    // command.
    CHECK(capabilities.Select(values) == Texts{L"Path", L"true"});
}

TEST_CASE("a bound printer's tickets name the toolbox as it is registered when each of them is written") {
    const TestDriver driver;
    UniversalDriver universal(driver.Name());
    const Devmode devmode = driver.DefaultDevmode();
    const std::wstring key = L"SOFTWARE\\Korvane\\QKXT Printing System Config\\"s + driver.Name();
    const auto removeKey = [&](REGSAM view) { RegDeleteKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), view, 0); };
    // Either view may still hold the key when a check fails, so both are cleared. Deleting one
    // that is already gone does no harm, and the result is ignored.
    const ScopeExit removeKeys([&] {
        removeKey(0);
        removeKey(KEY_WOW64_32KEY);
    });
    wchar_t directory[MAX_PATH] = {};
    DWORD size = 0;
    GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory), sizeof directory, &size);
    const auto commandFor = [&](const std::wstring& file) {
        return directory + (L"\\3\\" + file) + L" \"" + driver.Name() + L"\" /run ServicesPlugin";
    };
    const std::wstring path = L"/*/psf:Feature[@name='bpe:JobAPPrinterUtilityPath']//psf:Value";

    // The program's own view is the one read first; the 32-bit view is where a 32-bit installer writes. For a
    // 32-bit program the two are one.
    constexpr REGSAM kOwnView = 0;
    // In a 64-bit program old.exe is still in the 32-bit view once new.exe is removed. In a 32-bit
    // program new.exe replaced it in the one key, and nothing is left.
    constexpr const wchar_t* kLeftIn32BitView = sizeof(void*) == sizeof(UINT64) ? L"old.exe" : L"";
    // The rows run in order and each starts from what the ones before left registered. A null file
    // removes the key from that view. In the fifth row both views may hold a name, and the
    // program's own wins.
    const struct {
        REGSAM view;
        const wchar_t* file;
        const wchar_t* named;
    } kRegistrations[] = {
        {kOwnView, L"first.exe", L"first.exe"},
        {kOwnView, L"second.exe", L"second.exe"},
        {kOwnView, nullptr, L""},
        {KEY_WOW64_32KEY, L"old.exe", L"old.exe"},
        {kOwnView, L"new.exe", L"new.exe"},
        {kOwnView, nullptr, kLeftIn32BitView},
    };
    // With nothing registered the command is still written, with no file name after the directory.
    CHECK(universal.DevmodeToTicket(devmode).SelectOne(path) == commandFor(L""));
    for (const auto& [view, file, named] : kRegistrations) {
        INFO(view, " ", file ? Narrow(file) : "removed");
        if (file)
            REQUIRE(WriteTextValue(CreateKey(HKEY_LOCAL_MACHINE, key, KEY_WRITE | view).get(), L"ToolboxPath", file));
        else
            removeKey(view);
        // The same driver object serves all the rows, so a path remembered from an earlier ticket
        // would show here.
        CHECK(universal.DevmodeToTicket(devmode).SelectOne(path) == commandFor(named));
    }
}
