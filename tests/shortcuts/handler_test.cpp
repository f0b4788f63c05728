// The shortcuts of the sample printer, in the loaded engine.

#include "common/printer_data.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "common/text.h"
#include "common/user_settings.h"
#include "standin/strain/fault.h"
#include "standin/system/pretend.h"
#include "tests/shortcuts/shortcuts_page.h"
#include "uiplugin/shortcuts/shortcut_ids.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

using namespace standin;
using namespace ShortcutControl;

namespace {

constexpr OptionId kEveryday = 1, kFast = 2, kTwoSided = 3, kPhoto = 5, kBorderless = 6, kBooklet = 7;
// Links of the summary. Choosing one sets the features behind it, and changing those moves the
// link: kColorLink 3 gives PrintColorAsGray 2 with PrintColorAsGrayOptions 4, and PrintColorAsGray
// 1 brings the link back to 1.
constexpr FeatureId kPaperLink = 6400, kQualityLink = 6401, kSidesLink = 6403, kColorLink = 6404;
constexpr OptionId kA4 = 10, kLetter = 25, kEnvelope = 16;

}  // namespace

TEST_CASE("a shipped shortcut resets the features and sets them through single and paired links") {
    Page page;
    // The rows run on one page, so each also has to undo the one before: kBorderless follows
    // kBooklet and must bring both duplex and booklet from 2 back to 1.
    const struct {
        OptionId shortcut, media, paper, quality, duplex, booklet;
    } kCases[] = {
        {kPhoto, 13, 5, 4, 1, 1},       {kTwoSided, 1, kLetter, 3, 3, 1}, {kBooklet, 1, kLetter, 3, 2, 2},
        {kBorderless, 13, 30, 4, 1, 1}, {kFast, 1, kLetter, 1, 1, 1},     {9, 1, kLetter, 3, 1, 1},
    };
    for (const auto& expected : kCases) {
        CAPTURE(expected.shortcut);
        // None of these shortcuts is expected to mirror, so the 2 set here has to be back at 1
        // after the pick.
        page.Choose(Feature::MirrorPrint, 2);
        page.Pick(expected.shortcut);
        CHECK(page.Current(Feature::MediaType) == expected.media);
        CHECK(page.Current(Feature::PaperSize) == expected.paper);
        CHECK(page.Current(Feature::PrintQuality) == expected.quality);
        CHECK(page.Current(Feature::Duplex) == expected.duplex);
        CHECK(page.Current(Feature::BookletPrintingChoice) == expected.booklet);
        CHECK((page.Current(Feature::MirrorPrint) == 1 && page.Current(Feature::NupChoice) == 1));
        CHECK(page.Store().GetFeatureState(kPaperLink) ==
              (expected.shortcut == 9 ? WidgetState::Disabled : WidgetState::Enabled));
        // Picking is not a change: there is nothing to save, a shipped shortcut cannot be deleted,
        // and no customized record is written.
        CHECK((!page.IsEnabled(Save) && !page.IsEnabled(Delete) && !page.Pool().ReadOwnRecord(kCustomizedName)));
    }
    // The paper of a shipped shortcut depends on the user's language: under German, Everyday gives
    // A4, where the rows above expect Letter for the shortcuts that use the regional size.
    const auto german = PretendUiLanguage(1031);
    page.Pick(kEveryday);
    CHECK(page.Current(Feature::PaperSize) == kA4);
}

TEST_CASE("the summary and the features follow each other, and undoing or resetting leaves nothing to save") {
    Page page;
    REQUIRE(page.Choose(kOrientationLink, 2));
    CHECK((page.Current(Feature::Orientation) == 2 && page.IsEnabled(Save) && page.IsEnabled(Reset)));
    // Going back to the shortcut's own value counts as no change, so Save goes off again without a
    // reset.
    REQUIRE(page.Choose(kOrientationLink, 1));
    CHECK((page.Current(Feature::Orientation) == 1 && !page.IsEnabled(Save)));
    CHECK(!page.Pool().ReadOwnRecord(kCustomizedName));

    REQUIRE(page.Choose(kColorLink, 3));
    CHECK((page.Current(Feature::PrintColorAsGray) == 2 && page.Current(Feature::PrintColorAsGrayOptions) == 4));
    REQUIRE(page.Choose(Feature::PrintColorAsGray, 1));
    CHECK(page.Current(kColorLink) == 1);
    // Option 5 of the sides link is a booklet setting. Changing Duplex to 1 afterwards has to move
    // the link too, although the link was set through another feature.
    REQUIRE(page.Choose(kSidesLink, 5));
    CHECK((page.Current(Feature::BookletPrintingChoice) == 3 && page.Current(kSidesLink) == 5));
    REQUIRE(page.Choose(Feature::Duplex, 1));
    CHECK(page.Current(kSidesLink) == 1);
    REQUIRE(page.Choose(Feature::PaperSize, kEnvelope));
    CHECK(page.Current(kPaperLink) == kEnvelope);

    page.Press(Reset);
    CHECK((page.Current(Feature::PaperSize) == kLetter && !page.IsEnabled(Save)));
    CHECK((page.Current(Feature::ShortcutModified) == 1 && !page.Pool().ReadOwnRecord(kCustomizedName)));
}

TEST_CASE("changes on the other pages collect against the shortcut, and those taken back are forgotten") {
    Page page;
    // Gives nullopt both when there is no customized record and when the record lacks the feature.
    // `none` lets the reference bind to an existing object in either case, so the iterator stays
    // valid until the option is read.
    const auto recorded = [&](FeatureId feature) -> std::optional<OptionId> {
        const auto customized = page.Pool().ReadOwnRecord(kCustomizedName);
        const ShortcutSettings none;
        const ShortcutSettings& settings = customized ? customized->settings : none;
        const auto setting = std::ranges::find(settings, feature, &ShortcutSetting::featureId);
        return setting != settings.end() ? std::optional(setting->option) : std::nullopt;
    };
    // Asked for rather than written as a number, so the steps below leave the default and return
    // to it whichever of the two options it is.
    OptionId keepsLayout = 0;
    REQUIRE(page.Services().GetDefaultOption(Feature::PreserveLayout, keepsLayout) == kSuccess);

    REQUIRE(page.Choose(Feature::MirrorPrint, 2));
    CHECK(recorded(Feature::MirrorPrint) == 2);
    CHECK((page.Current(Feature::ShortcutModified) == 2 && page.IsEnabled(Save) && page.IsEnabled(Reset)));
    CHECK(!page.IsEnabled(Delete));
    REQUIRE(page.Choose(Feature::Brightness, -20));
    // The rules of two-sided printing set the layout, so its default is kept too.
    page.Set(Feature::PreserveLayout, keepsLayout == 1 ? 2 : 1);
    // The layout is back at its default, yet its entry has to stay, unlike the mirror setting's,
    // which disappears once it is back at 1.
    page.Set(Feature::PreserveLayout, keepsLayout);
    REQUIRE(page.Choose(Feature::MirrorPrint, 1));
    CHECK((!recorded(Feature::MirrorPrint) && recorded(Feature::PreserveLayout) == keepsLayout));
    CHECK((recorded(Feature::Brightness) == -20 && page.IsEnabled(Save)));

    page.Pick(kEveryday);
    REQUIRE(page.Choose(Feature::MirrorPrint, 2));
    page.SaveAs(L"Mirror");
    REQUIRE(page.Current(Feature::Shortcuts) == 500);
    // The record now starts from saved shortcut 500, so it holds that shortcut's mirror setting
    // next to the new paper.
    REQUIRE(page.Choose(Feature::PaperSize, kEnvelope));
    CHECK((recorded(Feature::PaperSize) == kEnvelope && recorded(Feature::MirrorPrint) == 2));
    CHECK((page.IsEnabled(Save) && !page.IsEnabled(Delete)));
    // Mirroring is still on, but it belongs to shortcut 500. Taking back the paper therefore
    // leaves no difference, and the whole record goes.
    REQUIRE(page.Choose(Feature::PaperSize, kLetter));
    CHECK((!page.Pool().ReadOwnRecord(kCustomizedName) && page.Current(Feature::ShortcutModified) == 1));
    CHECK((!page.IsEnabled(Save) && page.IsEnabled(Delete)));
}

TEST_CASE("a saved shortcut applies in a later load with what was on the pages") {
    Page page;
    page.Pick(kFast);
    // The order matters: the link asks for A4 first, then the feature itself for an envelope, and
    // the later choice has to win in both places.
    for (const auto& [feature, option] : {std::pair<FeatureId, OptionId>{kPaperLink, kA4},
                                          {Feature::PaperSize, kEnvelope},
                                          {Feature::Brightness, -20},
                                          {kColorLink, 2}})
        REQUIRE(page.Choose(feature, option));
    page.SaveAs(L"  Mail  ");
    CHECK((page.Current(Feature::Shortcuts) == 500 && page.IsEnabled(Delete) && !page.IsEnabled(Save)));
    // Saved from Mail with nothing changed, so the copy has to carry settings that it only
    // inherited.
    page.SaveAs(L"Copy");

    page.Load();
    CHECK(page.Text(Feature::Shortcuts, 500) == L"Mail");
    for (const OptionId shortcut : {500, 501}) {
        // Photo changes the media, paper and quality first, so the checks cannot pass on values
        // left from the shortcut before.
        page.Pick(kPhoto);
        page.Pick(shortcut);
        CHECK(page.Current(Feature::PaperSize) == kEnvelope);
        CHECK(page.Current(kPaperLink) == kEnvelope);
        CHECK((page.Current(Feature::PrintQuality) == 1 && page.Current(Feature::Brightness) == -20));
        CHECK((page.Current(Feature::PrintColorAsGray) == 2 && page.Current(kColorLink) == 2));
    }
}

TEST_CASE("overwriting and deleting hand derived shortcuts to the old base") {
    Page page;
    page.Pick(kFast);
    page.SaveAs(L"A");
    page.SaveAs(L"B");
    page.SaveAs(L"C");
    // Each is listed after the one it was saved from, with the picture of the shipped one at the root.
    std::vector<std::pair<OptionId, DWORD>> listed;
    // Collects the shortcuts in the order they are listed, each with its picture, so position and
    // bitmap can be compared as one pair.
    page.Services().EnumerateOptions(Feature::Shortcuts, [&](int, OptionId shortcut, LONG, const wchar_t*) {
        OptionInfo option{};
        page.Store().GetOptionInfo(Feature::Shortcuts, shortcut, option);
        listed.emplace_back(shortcut, option.BitmapId);
        return kSuccess;
    });
    const auto fast = std::ranges::find(listed, kFast, &std::pair<OptionId, DWORD>::first);
    // Guards the reads past `fast`, and also fails if kFast was not found, since the distance is
    // then zero.
    REQUIRE(listed.end() - fast >= 4);
    for (const OptionId shortcut : {500, 501, 502})
        CHECK(*(fast + (shortcut - 499)) == std::pair(shortcut, fast->second));
    // Names match without regard to case, so this overwrites A. The question shows the stored
    // spelling, and the index keeps it.
    page.Pick(kPhoto);
    page.SaveAs(L"a");
    CHECK(page.boxes.All().back().caption == L"A");
    // Shortcut 500 now rests on Photo. B was derived from the old A, so it moves to A's old base,
    // kFast, while C still follows B.
    CHECK(page.Pool().ReadShortcutPool() == ShortcutIndex{{500, kPhoto, L"A"}, {501, kFast, L"B"}, {502, 501, L"C"}});

    page.Pick(501);
    page.Press(Delete);
    // Deleting the current shortcut selects its base. C, which was derived from it, is handed to
    // that base as well.
    CHECK((page.Current(Feature::Shortcuts) == kFast && !page.Lists(501) && !page.Pool().ReadOwnRecord(L"B")));
    CHECK(page.Pool().ReadOwnRecord(L"C").value().baseId == kFast);
    page.Pick(500);
    CHECK(page.Current(Feature::MediaType) == 13);
    // 500 and 502 are taken, so the new shortcut gets 501, the number freed by the delete.
    page.SaveAs(L"D");
    CHECK(page.Current(Feature::Shortcuts) == 501);
}

TEST_CASE("names lose the spaces of the user's language, and a question reads right to left in two languages") {
    Page page;
    page.SaveAs(L"Plain");
    {
        // The ideographic space U+3000 is trimmed only while Japanese is in force; Memo, saved
        // after this block, keeps its own.
        const auto japanese = PretendUiLanguage(1041);
        page.SaveAs(L"\u3000 Draft \u3000");
    }
    page.SaveAs(L"\u3000Memo");
    CHECK((page.Text(Feature::Shortcuts, 501) == L"Draft" && page.Text(Feature::Shortcuts, 502) == L"\u3000Memo"));

    // 1025 and 3073 are both Arabic, with different sublanguages, but only the first reads right
    // to left. The decision therefore rests on the whole language id, not on the primary language.
    for (const auto& [language, reading] :
         {std::pair<LANGID, UINT>{1037, MB_RTLREADING}, {1025, MB_RTLREADING}, {3073, 0}, {1033, 0}}) {
        CAPTURE(language);
        const auto ui = PretendUiLanguage(language);
        // Differs from the saved Plain only in case, so it brings up the question whose style is
        // checked.
        page.SaveAs(L"plain");
        REQUIRE(!page.boxes.All().empty());
        CHECK((page.boxes.All().back().caption == L"Plain" &&
               (page.boxes.All().back().style & MB_RTLREADING) == reading));
    }
}

TEST_CASE("reserved, shipped, blank and long names and a full list are refused") {
    Page page;
    for (const wchar_t* name : {L"customized SETTINGS", L"customshortcutsdatasnapshot", L"EVERYDAY PRINTING"})
        page.SaveAs(name);
    CHECK(page.boxes.All().size() == 3);
    // These two are refused without a message: the count of boxes at the end leaves room for only
    // one more.
    page.SaveAs(L"   ");
    page.SaveAs(std::wstring(81, L'x'));
    CHECK(!page.Lists(500));

    // Lowers the limit so that one more shortcut fits and the next does not. The load afterwards
    // makes the page work with the new range.
    page.ChangeCapabilities("UPDATE CAP_FEATURES_INFO SET RangeMax = 9 WHERE Featureid = 4143");
    page.Load();
    page.SaveAs(L"Last");
    page.SaveAs(L"One too many");
    CHECK((page.Lists(500) && !page.Lists(501) && page.boxes.All().size() == 4));
}

TEST_CASE("a restricted user has a pool of their own and cannot change the shared one") {
    Page page;
    page.SaveAs(L"Shared");
    FindOrCreateUserGuid(page.printer.Handle());
    {
        const auto restricted = PretendRestrictedUser();
        page.Load();
        page.Pick(500);
        CHECK(!page.IsEnabled(Delete));
        // Pressed although the button is off: the shared shortcut has to stay, and no box may
        // appear, as the count below shows.
        page.Press(Delete);
        page.SaveAs(L"shared");
        REQUIRE(page.boxes.All().size() == 1);
        CHECK((page.boxes.All()[0].style & MB_ICONMASK) == MB_ICONHAND);
        // Derived from the shared shortcut 500, which is still current after the refused save. An
        // own shortcut may rest on a shared one, and the numbering continues after it.
        page.SaveAs(L"Mine");
        page.SaveAs(L"Mine too");
        // Removes "Mine too", the current one, so a restricted user can still delete from their
        // own pool.
        page.Press(Delete);
        CHECK(page.Pool(true).ReadShortcutPool() == ShortcutIndex{{500, kEveryday, L"Shared"}, {501, 500, L"Mine"}});
    }
    page.Load();
    CHECK((page.Lists(500) && !page.Lists(501)));
}

TEST_CASE("a load opens the printer by its name only to bind it, and the pool and forms use that handle") {
    Page page;
    page.SaveAs(L"Kept");
    int opened = 0;
    // Installed after the page was built and the shortcut saved, so only the opens of the reload
    // are counted.
    const auto counted = STANDIN_OVERRIDE(OpenPrinterW, [&](auto next, LPWSTR name, HANDLE* printer, auto defaults) {
        ++opened;
        return next(name, printer, defaults);
    });
    page.Load();
    CHECK(opened == 1);
    CHECK((page.Lists(500) && page.Pool().ReadShortcutPool() == ShortcutIndex{{500, kEveryday, L"Kept"}}));
}

TEST_CASE("a failed write loses nothing, and a damaged record only its own settings") {
    Page page;
    // With another one listed, no delete leaves the index empty.
    page.SaveAs(L"Kept");
    page.Choose(Feature::MirrorPrint, 2);
    page.SaveAs(L"Mirror");
    page.Pick(kPhoto);
    {
        // Fails only writes of the index value; records still go through. The name is compared by
        // content, since the pointer passed may be a different one.
        const auto noIndex = STANDIN_OVERRIDE(SetPrinterDataExW, [](auto next, HANDLE printer, LPCWSTR key,
                                                                    LPCWSTR name, DWORD type, BYTE* data, DWORD size) {
            return name == std::wstring(kShortcutIndexName) ? DWORD{ERROR_DISK_FULL}
                                                            : next(printer, key, name, type, data, size);
        });
        page.SaveAs(L"New");
        page.SaveAs(L"Mirror");
        // The record of New was written before or after the failing index, but none may be left
        // behind without an entry.
        CHECK((!page.Lists(502) && !page.Pool().ReadOwnRecord(L"New")));
        page.Pick(501);
        page.Press(Delete);
        // Media 1 shows that the overwrite from Photo, which would give 13, did not take hold, and
        // the failed delete left the shortcut listed and selected.
        CHECK((page.Lists(501) && page.Current(Feature::MirrorPrint) == 2 && page.Current(Feature::MediaType) == 1));
    }
    // Derived from Mirror, so its own record would give mirroring as well. A value of 1 after the
    // load shows that those settings are lost.
    page.SaveAs(L"Damaged");
    BYTE junk[] = {1, 2, 3, 4, 5, 6};
    SetPrinterDataExW(page.printer.Handle(), L"QKPresetRoot\\CustomShortcutPoolData", L"Damaged", REG_BINARY, junk,
                      sizeof junk);
    page.Load();
    page.Pick(502);
    CHECK(page.Current(Feature::MirrorPrint) == 1);
    page.Pick(501);
    CHECK(page.Current(Feature::MirrorPrint) == 2);
}

TEST_CASE("a direct printer has no two-sided shortcut, and the factory defaults bring the warnings back") {
    Page page({.attributes = PRINTER_ATTRIBUTE_DIRECT});
    CHECK((!page.Lists(kTwoSided) && !page.IsEnabled(kSidesLink)));

    FindOrCreateUserGuid(page.printer.Handle());
    const std::wstring printerKey = UserSettingsPath(page.printer.Handle(), page.printer.Name());
    CHECK(DeleteJobCheckFlags(page.printer.Name()) == kFailure);
    // Keys nested several levels deep make sure that the whole tree goes, since Windows does not
    // delete a registry key that still has subkeys with a plain delete.
    REQUIRE(CreateKey(HKEY_CURRENT_USER, printerKey + L"\\CHECK\\a\\b\\c", KEY_WRITE));
    REQUIRE(CreateKey(HKEY_CURRENT_USER, printerKey + L"\\CHECK\\d", KEY_WRITE));
    page.Pick(Shortcut::FactoryDefaults);
    CHECK(!OpenKey(HKEY_CURRENT_USER, printerKey + L"\\CHECK", KEY_READ));
    CHECK(OpenKey(HKEY_CURRENT_USER, printerKey, KEY_READ));
    // Gone is deleted, but there are no flags to delete any more.
    CHECK(DeleteRegistryTree(HKEY_CURRENT_USER, printerKey + L"\\CHECK"));
    CHECK(DeleteJobCheckFlags(page.printer.Name()) == kFailure);
}

TEST_CASE("without the duplex unit the two-sided shortcut is manual") {
    Page page;
    // Option 2 means that the unit is missing. The same shortcut gives duplex 3 with the unit, and
    // here the sides link must not even offer that option.
    page.Set(Feature::DuplexUnit, 2);
    page.Pick(kTwoSided);
    CHECK((page.Current(Feature::Duplex) == 2 && page.Current(kSidesLink) == 2));
    CHECK(!page.Store().HasOption(kSidesLink, 3));
}

TEST_CASE("a remote queue offers no manual two-sided printing") {
    Page page;
    const auto onServer = STANDIN_OVERRIDE(
        GetPrinterW, [](auto next, HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) {
            const BOOL succeeded = next(printer, level, buffer, size, needed);
            // Only a successful level 2 call has a filled PRINTER_INFO_2W. A call that merely asks
            // for the size fails and may pass no buffer, so it is left alone.
            if (succeeded && level == 2)
                reinterpret_cast<PRINTER_INFO_2W*>(buffer)->pServerName = const_cast<wchar_t*>(L"\\\\server");
            return succeeded;
        });
    page.Pick(kTwoSided);
    CHECK((page.Current(kSidesLink) == 3 && !page.Store().HasOption(kSidesLink, 2)));
}

TEST_CASE("an administrator's defaults, locks and flag hold for the shortcuts") {
    Page page;
    REQUIRE(WritePrinterText(page.printer.Handle(), PrinterValue::AutoConfigured, L"True"));
    page.Load();
    // Set after the load, so the picks below work with the administrator's values in the store.
    page.Store().SetDefaultOption(Feature::PaperSize, kEnvelope);
    page.Store().SetFeatureAvailability(Feature::PrintQuality, FeatureAvailability::Locked);
    // Fast normally sets quality 1. The lock keeps it at 3, and the link in the summary is
    // disabled along with it.
    page.Pick(kFast);
    CHECK((page.Current(Feature::PrintQuality) == 3 && !page.IsEnabled(kQualityLink)));
    page.Pick(Shortcut::FactoryDefaults);
    CHECK((page.Current(kPaperLink) == kEnvelope && page.Current(kColorLink) == 1));

    page.SaveAs(L"Mine");
    page.Store().SetFeatureAvailability(Feature::Shortcuts, FeatureAvailability::Flagged);
    // Rebuilds the list in place, so the flag just set takes effect; even the saved Mine has to
    // disappear from it.
    page.HandlerOf(Feature::Shortcuts).Initialize();
    CHECK((page.Store().GetOptionCount(Feature::Shortcuts) == 1 && page.Lists(Shortcut::FactoryDefaults)));
}

TEST_CASE("whichever call of a save fails the shortcut is stored whole or not listed and the others stay") {
    Page page;
    page.Choose(Feature::MirrorPrint, 2);
    page.SaveAs(L"Mirror");
    // Runs the body again and again with a different call failing, and gives the number of faults,
    // which the last check needs.
    const int faults = ForEachFault([&](Fault& fault) {
        page.Pick(kEveryday);
        page.Choose(Feature::PaperSize, kA4);
        // Armed only after the picks, so that the faults fall on the save and not on the
        // preparation.
        fault.AddRegistryAndPrinterCalls();
        page.SaveAs(L"New");
        // Ends the faults before the reload, which has to show what was really stored.
        fault.Stop();
        CAPTURE(fault.Struck());
        const bool wasListed = page.Lists(501);

        page.Load();
        page.Pick(500);
        CHECK(page.Current(Feature::MirrorPrint) == 2);
        // What the page listed right after the save must match what a reload finds: neither a
        // shortcut that vanishes nor one that appears later.
        REQUIRE(page.Lists(501) == wasListed);
        if (wasListed) {
            page.Pick(501);
            CHECK(page.Current(Feature::PaperSize) == kA4);
            // Frees 501 again, so each run starts with only Mirror saved and `New` gets the same
            // number.
            page.Press(Delete);
        }
    });
    // With no fault struck, the checks above would have proved nothing about failing calls.
    CHECK(faults > 0);
}
