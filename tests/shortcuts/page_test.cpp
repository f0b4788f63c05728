// The shortcuts of the installed driver: on their page in the real sheet, and chosen by a program.

#include "common/spooler.h"
#include "standin/sample/printer_sheets.h"
#include "standin/system/pretend.h"
#include "standin/user/user.h"
#include "tests/support/test.h"
#include "uiplugin/shortcuts/shortcut_ids.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

using namespace standin;

namespace {

constexpr int kList = 1056, kSaveAs = 1104, kDelete = 1105, kOrientation = 1334, kSides = 1336;
constexpr int kName = 1341, kNameOk = 1343;
constexpr int kMirrorImage = 1405;

// Works the page, and closes the sheet with OK.
Devmode WorkPage(const SamplePrinter& printer, const Devmode& devmode,
                 const std::function<void(Window sheet, Window page)>& script) {
    std::optional<Devmode> accepted;
    WhileOpen([&] { accepted = ShowPreferences(printer, devmode); },
              [&](Window sheet) {
                  script(sheet, sheet.GoTo(L"Printing Shortcuts"));
                  sheet[IDOK].Click();
              });
    return accepted.value();
}

void StoreInPrinterPool(const SamplePrinter& printer, const wchar_t* name, const Bytes& value) {
    REQUIRE(SetPrinterDataExW(printer.Handle(), L"QKPresetRoot\\CustomShortcutPoolData", name, REG_BINARY,
                              const_cast<BYTE*>(value.data()), static_cast<DWORD>(value.size())) == ERROR_SUCCESS);
}

}  // namespace

TEST_CASE("changes outlast the sheet, are saved under a name, and come back with the shortcut") {
    const SamplePrinter printer;
    const Devmode changed = WorkPage(printer, printer.DefaultDevmode(), [](Window sheet, Window page) {
        page[kList].Choose(L"Two-sided printing");
        CHECK(!page[kSaveAs].IsEnabled());
        page[kOrientation].Choose(L"Landscape");
        sheet.GoTo(L"Advanced")[kMirrorImage].Click();
    });
    const Devmode saved = WorkPage(printer, changed, [](Window, Window page) {
        CHECK(page[kSides].Chosen() == L"Automatic");
        WhileOpen([&] { page[kSaveAs].Click(); },
                  [](Window dialog) {
                      dialog[kName].Type(L"Handouts");
                      dialog[kNameOk].Click();
                  });
        CHECK(page[kList].Chosen() == L"Handouts");
    });
    const Devmode applied =
        WorkPage(printer, printer.DefaultDevmode(), [](Window, Window page) { page[kList].Choose(L"Handouts"); });
    {
        const SettingsSession settings(printer.Handle(), applied);
        CHECK(settings.Current(Feature::Duplex) == 3);
        CHECK(settings.Current(Feature::Orientation) == 2);
        CHECK(settings.Current(Feature::MirrorPrint) == 2);
    }
    WorkPage(printer, saved, [](Window, Window page) {
        CHECK((page[kList].Chosen() == L"Handouts" && !page[kSaveAs].IsEnabled()));
        MessageBoxes agree;
        page[kDelete].Click();
        CHECK((page[kList].Chosen() == L"Two-sided printing" && page[kOrientation].Chosen() == L"Portrait"));
    });
    // A document that names the deleted shortcut keeps its settings.
    CHECK(SettingsSession(printer.Handle(), saved).Current(Feature::MirrorPrint) == 2);
}

TEST_CASE("a program that chooses a shortcut gets what the sheet gives, and its changes collect against it") {
    const SamplePrinter printer;
    constexpr OptionId kMine = Shortcut::FirstOfUser, kEnvelope = 16, kLandscape = 2;
    const OptionId base =
        SettingsSession(printer.Handle(), printer.DefaultDevmode()).Current(Feature::Shortcuts).value();
    StoreInPrinterPool(printer, kShortcutIndexName, SerializeShortcutIndex({{kMine, base, L"Mine"}}));
    StoreInPrinterPool(
        printer, L"Mine",
        SerializeShortcut({kMine,
                           L"Mine",
                           base,
                           L"Everyday printing",
                           {{Feature::MirrorPrint, SettingKind::Option, 2, 0, WidgetState::Enabled},
                            {Feature::PaperSize, SettingKind::Option, kEnvelope, 0, WidgetState::Enabled}}}));
    const Devmode inSheet =
        WorkPage(printer, printer.DefaultDevmode(), [](Window, Window page) { page[kList].Choose(L"Mine"); });
    const SettingsSession sheet(printer.Handle(), inSheet);

    const ShortcutPool pool(printer.Name(), /*isPerUser*/ false);
    {
        SettingsSession program(printer.Handle(), printer.DefaultDevmode());
        REQUIRE(program.Set(Feature::Orientation, kLandscape));
        REQUIRE(program.Set(Feature::Shortcuts, kMine));
        for (const FeatureId feature : {Feature::MirrorPrint, Feature::PaperSize, Feature::Orientation,
                                        Feature::MediaType, Feature::PrintQuality, Feature::Duplex}) {
            CAPTURE(feature);
            CHECK(program.Current(feature) == sheet.Current(feature));
        }
        CHECK((program.Current(Feature::MirrorPrint) == 2 && program.Current(Feature::PaperSize) == kEnvelope));
        CHECK(program.Current(Feature::ShortcutModified) == KnownOption::Unchanged);

        // The changes go where an administrator keeps shortcuts.
        REQUIRE(program.Set(Feature::MirrorPrint, 1));
        CHECK(program.Current(Feature::ShortcutModified) == KnownOption::Changed);
        const auto customized = pool.ReadOwnRecord(kCustomizedName);
        REQUIRE(customized.has_value());
        CHECK((customized->baseId == kMine && customized->settings.size() == 1));
        CHECK((customized->settings.at(0).featureId == Feature::PaperSize &&
               customized->settings.at(0).option == kEnvelope));
        CHECK(ReadPrinterData(printer.Handle(), L"QKDUMMY").has_value());
    }
    CHECK(!pool.ReadOwnRecord(kCustomizedName));
}
