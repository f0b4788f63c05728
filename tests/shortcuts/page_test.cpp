// The shortcuts' page in the real sheet of the installed driver.

#include "standin/sample/printer_sheets.h"
#include "standin/system/pretend.h"
#include "standin/user/user.h"
#include "tests/support/test.h"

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
