// The shortcuts of the installed driver: on their page in the real sheet, and chosen by a program.

#include "common/spooler.h"
#include "standin/sample/printer_sheets.h"
#include "standin/system/pretend.h"
#include "standin/universal/universal_driver.h"
#include "standin/user/user.h"
#include "tests/shortcuts/printer_pool.h"
#include "tests/support/test.h"
#include "uiplugin/shortcuts/shortcut_ids.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

using namespace standin;

namespace {

// Drives the preferences sheet of a sample printer, and programs' own settings sessions on the
// same printer, and compares what each leaves in the document and in the printer's shared shortcut
// pool. WorkPage hands back the Devmode that the sheet gives, and a test passes it to the next
// sheet or opens a SettingsSession on it to read single features. The pool is what sheets and
// programs share, so a test that needs a shortcut of its own stores the record and the index entry
// before it opens the sheet that is to list it. The numbers below pick out the controls.
constexpr int kList = 1056, kSaveAs = 1104, kDelete = 1105, kOrientation = 1334, kSides = 1336;
constexpr int kName = 1341, kNameOk = 1343;
constexpr int kMirrorImage = 1405;

// Works the page, and closes the sheet with OK.
Devmode WorkPage(const SamplePrinter& printer, const Devmode& devmode,
                 const std::function<void(Window sheet, Window page)>& script) {
    // Stays empty until ShowPreferences has returned, which is after the script and the click on
    // OK. The value() at the end throws if there is still no document, so a test cannot go on with
    // a made-up one.
    std::optional<Devmode> accepted;
    WhileOpen([&] { accepted = ShowPreferences(printer, devmode); },
              [&](Window sheet) {
                  // The page is turned to before the script runs, so a script starts on the
                  // shortcuts and may move to another page. It has to leave the sheet open for the
                  // click on OK.
                  script(sheet, sheet.GoTo(L"Printing Shortcuts"));
                  sheet[IDOK].Click();
              });
    return accepted.value();
}

// Each as "feature: option", followed by its kind unless that is 1, in the order of the features.
std::vector<std::string> StoredSettings(const SamplePrinter& printer, const wchar_t* name) {
    std::vector<std::string> settings;
    // No record gives an empty list, just as a record without settings does.
    if (const auto record = ShortcutPool(printer.Name(), /*isPerUser*/ false).ReadOwnRecord(name)) {
        for (const ShortcutSetting& setting : record->settings)
            settings.push_back(
                std::to_string(setting.featureId) + ": " + std::to_string(setting.option) +
                (setting.kind == SettingKind::Option ? "" : " kind " + std::to_string(static_cast<int>(setting.kind))));
    }
    // Sorted as text, so that a test can compare with a fixed list whatever order the record
    // keeps: "4118: 2" comes before "6402: 2".
    std::ranges::sort(settings);
    return settings;
}

Devmode Landscape(const SamplePrinter& printer) {
    // The session ends with this function, so only the returned document carries the landscape,
    // and the printer's default document is still what other sessions start from.
    SettingsSession document(printer.Handle(), printer.DefaultDevmode());
    REQUIRE(document.Set(Feature::Orientation, 2));
    return document.Save();
}

// What programs and the print system do with a printer all the time, changing nothing.
void ReadPrinter(const SamplePrinter& printer, const Devmode& document) {
    // The option read is dropped, since the loading and reading are what matter here. The session
    // is a temporary and ends with this statement.
    SettingsSession(printer.Handle(), document).Current(Feature::Orientation);
    UniversalDriver(printer.Name()).DevmodeToTicket(document);
}

}  // namespace

TEST_CASE("changes outlast the sheet, are saved under a name, and come back with the shortcut") {
    const SamplePrinter printer;
    // Three changes on two pages: the base shortcut and the orientation here, and the mirror image
    // on the Advanced page. Save As has to be disabled before the orientation changes, as a
    // shortcut just chosen has nothing to save.
    const Devmode changed = WorkPage(printer, printer.DefaultDevmode(), [](Window sheet, Window page) {
        page[kList].Choose(L"Two-sided printing");
        CHECK(!page[kSaveAs].IsEnabled());
        page[kOrientation].Choose(L"Landscape");
        sheet.GoTo(L"Advanced")[kMirrorImage].Click();
    });
    // Opens on the document of the first sheet, not on the default one, so whatever shows here has
    // travelled in the Devmode. "Automatic" comes from the two-sided shortcut.
    const Devmode saved = WorkPage(printer, changed, [](Window, Window page) {
        CHECK(page[kSides].Chosen() == L"Automatic");
        // The click does not come back until the name dialog closes, so the dialog is worked by
        // the second function while the first is still inside the click.
        WhileOpen([&] { page[kSaveAs].Click(); },
                  [](Window dialog) {
                      dialog[kName].Type(L"Handouts");
                      dialog[kNameOk].Click();
                  });
        CHECK(page[kList].Chosen() == L"Handouts");
    });
    // Starts again from the default document, so the three options checked next can only come from
    // the stored shortcut: duplex 3 from its base, orientation 2 and mirror print 2 from the
    // changes saved over it.
    const Devmode applied =
        WorkPage(printer, printer.DefaultDevmode(), [](Window, Window page) { page[kList].Choose(L"Handouts"); });
    {
        const SettingsSession settings(printer.Handle(), applied);
        CHECK(settings.Current(Feature::Duplex) == 3);
        CHECK(settings.Current(Feature::Orientation) == 2);
        CHECK(settings.Current(Feature::MirrorPrint) == 2);
    }
    WorkPage(printer, saved, [](Window, Window page) {
        // The extra parentheses make the condition a single bool, because the test macros do not
        // take apart an expression with && in it.
        CHECK((page[kList].Chosen() == L"Handouts" && !page[kSaveAs].IsEnabled()));
        // Has to exist before the click, as the delete asks its question in a message box and
        // would otherwise wait for a user.
        MessageBoxes agree;
        page[kDelete].Click();
        // With the shortcut gone the page falls back to its base, and the landscape that was saved
        // over the base goes too.
        CHECK((page[kList].Chosen() == L"Two-sided printing" && page[kOrientation].Chosen() == L"Portrait"));
    });
    // A document that names the deleted shortcut keeps its settings.
    CHECK(SettingsSession(printer.Handle(), saved).Current(Feature::MirrorPrint) == 2);
}

TEST_CASE("a program that chooses a shortcut gets what the sheet gives, and its changes are its document's") {
    const SamplePrinter printer;
    constexpr OptionId kMine = Shortcut::FirstOfUser, kEnvelope = 16, kLandscape = 2;
    const OptionId base =
        SettingsSession(printer.Handle(), printer.DefaultDevmode()).Current(Feature::Shortcuts).value();
    // The index lists the shortcut and the record holds its settings, under the name that the
    // index gives. Id, base and name are the same in both.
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
        // Set before the shortcut, so that choosing the shortcut has a change to replace. The
        // sheet never had this landscape, so the comparison of the orientation below fails if it
        // survives the choice.
        REQUIRE(program.Set(Feature::Orientation, kLandscape));
        REQUIRE(program.Set(Feature::Shortcuts, kMine));
        for (const FeatureId feature : {Feature::MirrorPrint, Feature::PaperSize, Feature::Orientation,
                                        Feature::MediaType, Feature::PrintQuality, Feature::Duplex}) {
            CAPTURE(feature);
            CHECK(program.Current(feature) == sheet.Current(feature));
        }
        // Agreement alone would also hold if the sheet and the program both ignored the shortcut,
        // so its two settings are checked by value as well.
        CHECK((program.Current(Feature::MirrorPrint) == 2 && program.Current(Feature::PaperSize) == kEnvelope));
        CHECK(program.Current(Feature::ShortcutModified) == KnownOption::Unchanged);

        // Only a sheet saves changes under a name, so nothing of them goes into the pool.
        REQUIRE(program.Set(Feature::MirrorPrint, 1));
        // The pool is looked at twice, here with the session still open and again after it has
        // ended, so a write made on closing would show too.
        CHECK(program.Current(Feature::ShortcutModified) == KnownOption::Changed);
        CHECK(!pool.ReadOwnRecord(kCustomizedName));
    }
    CHECK(!pool.ReadOwnRecord(kCustomizedName));
}

TEST_CASE("a shortcut that a program chooses sets every feature as choosing it in the sheet does") {
    const SamplePrinter printer;
    constexpr OptionId kFast = 2, kPhoto = 5, kBooklet = 7, kMine = Shortcut::FirstOfUser, kHandouts = kMine + 1;
    constexpr FeatureId kPaperLink = 6400, kColorLink = 6404;
    // Options of the summary's links: a photo paper, and black ink only.
    constexpr OptionId kFiveBySeven = 8, kBlackInk = 3;
    // The sample's landscape, given to the orientation's link as a custom option.
    constexpr OptionId kLandscape = 2;
    constexpr WidgetState kShown = WidgetState::Enabled;
    // One setting on a link of one feature, one on a link of two, one on a device feature and one custom option.
    const ShortcutRecord kRecords[] = {
        {kMine,
         L"Mine",
         kPhoto,
         L"Photo printing",
         {{kPaperLink, SettingKind::Option, kFiveBySeven, 0, kShown},
          {Feature::MirrorPrint, SettingKind::Option, KnownOption::On, 0, kShown}}},
        {kHandouts,
         L"Handouts",
         kBooklet,
         L"Booklet printing",
         {{kColorLink, SettingKind::Option, kBlackInk, 0, kShown},
          {Feature::Orientation, SettingKind::CustomOption, 0, kLandscape, kShown}}},
    };
    ShortcutIndex index;
    for (const ShortcutRecord& record : kRecords) {
        StoreInPrinterPool(printer, record);
        index.push_back({record.id, record.baseId, record.name});
    }
    StoreInPrinterPool(printer, kShortcutIndexName, SerializeShortcutIndex(index));

    const auto shortcuts = SettingsSession(printer.Handle(), printer.DefaultDevmode()).Options(Feature::Shortcuts);
    // A fixed count, so that a stored shortcut missing from the list stops the test instead of
    // being passed over by the loop.
    REQUIRE(shortcuts.size() == 10);
    for (const ListedOption& shortcut : shortcuts) {
        CAPTURE(shortcut.text);
        // Each is chosen after another, so that choosing it is a change.
        const ListedOption& before =
            shortcut.id == kFast ? shortcuts.back() : *std::ranges::find(shortcuts, kFast, &ListedOption::id);
        const SettingsSession sheet(printer.Handle(),
                                    WorkPage(printer, printer.DefaultDevmode(), [&](Window, Window page) {
                                        page[kList].Choose(before.text);
                                        page[kList].Choose(shortcut.text);
                                    }));
        SettingsSession program(printer.Handle(), printer.DefaultDevmode());
        // The same two choices in the same order as in the sheet, so that anything the first
        // leaves behind is left in both.
        REQUIRE(program.Set(Feature::Shortcuts, before.id));
        REQUIRE(program.Set(Feature::Shortcuts, shortcut.id));
        // Each as "feature: the program's option, the sheet's".
        std::vector<std::string> differing;
        for (FeatureId feature = Feature::FirstDevice; feature < Feature::FirstControl; ++feature) {
            // The optionals themselves are compared, so a feature without an option differs from
            // one whose option is 0, although both are printed as 0.
            const auto ours = program.Current(feature), theirs = sheet.Current(feature);
            if (ours != theirs)
                differing.push_back(std::to_string(feature) + ": " + std::to_string(ours.value_or(0)) + ", " +
                                    std::to_string(theirs.value_or(0)));
        }
        // Compared with an empty list rather than tested for being empty, so that a failure prints
        // each feature that differs.
        CHECK(differing == std::vector<std::string>());
    }
}

TEST_CASE(
    "programs that read or change the printer's settings while the sheet is open leave the sheet's changes to be "
    "saved") {
    const SamplePrinter printer;
    const Devmode landscape = Landscape(printer);
    WorkPage(printer, printer.DefaultDevmode(), [&](Window, Window page) {
        page[kList].Choose(L"Two-sided printing");
        page[kOrientation].Choose(L"Landscape");
        // Default, landscape, default: each document differs from the one read before it, so a
        // load that touched the sheet's orientation would have two chances to show.
        for (const Devmode& document : {printer.DefaultDevmode(), landscape, printer.DefaultDevmode()})
            ReadPrinter(printer, document);
        // One program's session has ended, and another's is still open when the sheet saves.
        REQUIRE(SettingsSession(printer.Handle(), printer.DefaultDevmode()).Set(Feature::MirrorPrint, 2));
        // Lives to the end of the script, so it is open through the whole Save As. Its mirror
        // print, like that of the ended session above, must not turn up in the stored settings.
        SettingsSession open(printer.Handle(), printer.DefaultDevmode());
        REQUIRE(open.Set(Feature::MirrorPrint, 2));
        WhileOpen([&] { page[kSaveAs].Click(); },
                  [](Window dialog) {
                      dialog[kName].Type(L"Handouts");
                      dialog[kNameOk].Click();
                  });
        CHECK(page[kList].Chosen() == L"Handouts");
    });
    // The summary's orientation link, and the orientation itself.
    CHECK(StoredSettings(printer, L"Handouts") == std::vector<std::string>{"4118: 2", "6402: 2"});
}

TEST_CASE("a program's own changes mark its document and go when taken back, and a load's are none") {
    const SamplePrinter printer;
    const Devmode landscape = Landscape(printer);
    const ShortcutPool pool(printer.Name(), /*isPerUser*/ false);
    constexpr OptionId kEnvelope = 16, kPhotoPaper = 13, kBest = 4;
    // Features that the summary links, alone or in pairs, and one that it does not.
    const struct {
        FeatureId feature;
        OptionId option;
    } kChanges[] = {{Feature::Orientation, 2},
                    {Feature::PaperSize, kEnvelope},
                    {Feature::MediaType, kPhotoPaper},
                    {Feature::PrintQuality, kBest},
                    {Feature::MirrorPrint, 2}};
    for (const auto& [feature, option] : kChanges) {
        CAPTURE(feature);
        // Reads a landscape document among others before the session opens, so the check for 1
        // below also shows that such loads do not count as changes.
        for (const Devmode& document : {printer.DefaultDevmode(), landscape})
            ReadPrinter(printer, document);
        SettingsSession program(printer.Handle(), printer.DefaultDevmode());
        REQUIRE(program.Current(Feature::Shortcuts) == 1);
        CHECK(program.Current(Feature::ShortcutModified) == 1);
        // Read rather than assumed, since the mark goes back to 1 only when the feature has
        // exactly the option it started with.
        const OptionId original = program.Current(feature).value();

        REQUIRE(program.Set(feature, option));
        CHECK(program.Current(Feature::ShortcutModified) == 2);
        REQUIRE(program.Set(feature, original));
        CHECK(program.Current(Feature::ShortcutModified) == 1);
        CHECK(!pool.ReadOwnRecord(kCustomizedName));
    }

    // Taken back one by one, the last ends the change.
    SettingsSession program(printer.Handle(), printer.DefaultDevmode());
    // Two changes at once: with the orientation back at 1 the mirror print still differs, so the
    // mark stays 2, and it falls to 1 with the second.
    REQUIRE((program.Set(Feature::Orientation, 2) && program.Set(Feature::MirrorPrint, 2)));
    REQUIRE(program.Set(Feature::Orientation, 1));
    CHECK(program.Current(Feature::ShortcutModified) == 2);
    REQUIRE(program.Set(Feature::MirrorPrint, 1));
    CHECK(program.Current(Feature::ShortcutModified) == 1);
    CHECK(!pool.ReadOwnRecord(kCustomizedName));
}

TEST_CASE("a delete asks with what text there is, and one that cannot have the texts says why and deletes nothing") {
    const SamplePrinter printer;
    constexpr OptionId kMine = Shortcut::FirstOfUser;
    const std::wstring question = L"Do you want to delete the selected item?", caption = L"Printing Shortcuts";
    const std::wstring noTexts =
        L"The printing shortcut was not deleted: the texts of the printer's driver could not be found.";
    // A function that makes the override, not the override itself, so that it takes effect only
    // when a case calls it.
    const auto withoutQuestion = [] {
        return Overrides{STANDIN_OVERRIDE(
            FindResourceExW, [](auto next, HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) -> HRSRC {
                // The block of the string module that holds the question, 877.
                if (type == RT_STRING && name == MAKEINTRESOURCEW(877 / 16 + 1)) {
                    // String resources are stored sixteen to a block and the blocks count from 1,
                    // so 877 is in block 877 / 16 + 1 = 55, with 864 to 879. Every other resource
                    // goes on to the next function.
                    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
                    return nullptr;
                }
                return next(module, type, name, language);
            })};
    };
    // Turns a function that makes one override into one that makes an Overrides, called afresh for
    // its case, so building the table below disturbs nothing.
    const auto failing = [](auto override) { return [override] { return Overrides{override()}; }; };
    const struct {
        const char* what;
        std::function<Overrides()> disturb;
        std::wstring text, caption;
        UINT style;
        bool isDeleted;
    } kCases[] = {
        {"nothing", [] { return Overrides(); }, question, caption, MB_OKCANCEL | MB_ICONEXCLAMATION, true},
        {"the string module lacks the question", withoutQuestion, L"", caption, MB_OKCANCEL | MB_ICONEXCLAMATION, true},
        {"the printer does not open", failing([] {
             return STANDIN_OVERRIDE(OpenPrinterW, [](auto, LPWSTR, HANDLE*, PRINTER_DEFAULTSW*) {
                 SetLastError(ERROR_ACCESS_DENIED);
                 return FALSE;
             });
         }),
         noTexts, caption, MB_ICONEXCLAMATION | MB_TASKMODAL, false},
        {"its driver cannot be read", failing([] {
             return STANDIN_OVERRIDE(GetPrinterDriverW, [](auto, HANDLE, LPWSTR, DWORD, BYTE*, DWORD, DWORD*) {
                 SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                 return FALSE;
             });
         }),
         noTexts, caption, MB_ICONEXCLAMATION | MB_TASKMODAL, false},
    };
    const ShortcutPool pool(printer.Name(), /*isPerUser*/ false);
    for (const auto& test : kCases) {
        CAPTURE(test.what);
        const OptionId base =
            SettingsSession(printer.Handle(), printer.DefaultDevmode()).Current(Feature::Shortcuts).value();
        // Stored anew for each case, since a case that deletes the shortcut leaves none for the
        // next.
        StoreInPrinterPool(printer, kShortcutIndexName, SerializeShortcutIndex({{kMine, base, L"Mine"}}));
        StoreInPrinterPool(printer, {kMine, L"Mine", base, L"", {}});
        WorkPage(printer, printer.DefaultDevmode(), [&](Window, Window page) {
            page[kList].Choose(L"Mine");
            MessageBoxes boxes;
            {
                // Lasts for the click alone. The sheet has opened and the shortcut is chosen
                // before it, and the closing and the reads of the pool come after it, so only the
                // delete meets the failure.
                const Overrides disturbed = test.disturb();
                page[kDelete].Click();
            }
            const auto shown = boxes.All();
            // Exactly one box, either the question or the reason, and the checks below need it to
            // be there before they index the list.
            REQUIRE(shown.size() == 1);
            CHECK(shown[0].text == test.text);
            CHECK(shown[0].caption == test.caption);
            // The flag for right-to-left reading is masked out, so a box with it and a box without
            // it count as the same.
            CHECK((shown[0].style & ~MB_RTLREADING) == test.style);
            CHECK((page[kList].Chosen() == L"Mine") == !test.isDeleted);
        });
        // Read after the sheet has closed. The shortcut was the only entry, so a delete leaves the
        // index empty and no record, and a refused one leaves both.
        CHECK(pool.ReadShortcutPool().empty() == test.isDeleted);
        CHECK(pool.ReadOwnRecord(L"Mine").has_value() == !test.isDeleted);
    }
}
