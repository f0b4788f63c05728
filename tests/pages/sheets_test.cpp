// The sample printer's sheets, from the universal driver down to the controls.

#include <map>

#include "common/spooler.h"
#include "standin/sample/printer_sheets.h"
#include "standin/sheets/common_sheets.h"
#include "standin/user/user.h"
#include "tests/support/test.h"

using namespace standin;

namespace {

using Texts = std::vector<std::wstring>;

// Control ids by which the tests look controls up, as in page[kTwoSided]. They have to match the
// ids on the pages and dialogs that are shown.
constexpr int kTwoSided = 1027;
constexpr int kPagesPerSheet = 1030;
constexpr int kShortcuts = 1056;
constexpr int kOrderLabel = 1031;
constexpr int kOrderOnSheet = 1032;
constexpr int kResolutionButton = 1023;
constexpr int kResolutionOk = 1364;
constexpr int kPoster = 1412;
constexpr int kMirrorImage = 1405;
constexpr int kUnavailableOk = 1521;
constexpr int kDriverVersion = 1354;
constexpr int kDriverFiles = 1357;
constexpr int kConfigurationStatus = 1359;

// The result is empty if the sheets were cancelled. The script works the window while
// ShowPreferences is still running, so `accepted` is filled in only after the script has closed
// the sheets.
std::optional<Devmode> WorkPreferences(const SamplePrinter& printer, const Devmode& devmode,
                                       const std::function<void(Window)>& script) {
    std::optional<Devmode> accepted;
    WhileOpen([&] { accepted = ShowPreferences(printer, devmode); }, script);
    return accepted;
}

void WorkProperties(const SamplePrinter& printer, const std::function<void(Window)>& script) {
    WhileOpen([&] { ShowProperties(printer); }, script);
}

bool Has(const Texts& texts, const std::wstring& text) {
    return std::ranges::count(texts, text) > 0;
}

// As "6.0.2.7".
std::wstring VersionOf(const std::wstring& file, DWORD VS_FIXEDFILEINFO::*high, DWORD VS_FIXEDFILEINFO::*low) {
    DWORD ignored = 0;
    // The block has to outlive `fixed`, which VerQueryValueW points into it. The path "\" asks for
    // the fixed, language-independent part.
    std::vector<BYTE> block(GetFileVersionInfoSizeW(file.c_str(), &ignored));
    void* fixed = nullptr;
    UINT size = 0;
    REQUIRE((GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(block.size()), block.data()) &&
             VerQueryValueW(block.data(), L"\\", &fixed, &size)));
    const auto& version = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
    const auto part = [](DWORD number, int shift) { return std::to_wstring((number >> shift) & 0xFFFF); };
    return part(version.*high, 16) + L'.' + part(version.*high, 0) + L'.' + part(version.*low, 16) + L'.' +
           part(version.*low, 0);
}

// The plug-in's document sheets on their own, so that one object can be asked again.
class PluginSheets {
public:
    explicit PluginSheets(const SamplePrinter& printer) : driver_(printer.Name()), devmode_(driver_.Merged(nullptr)) {
        // The helper is given the address of this object's DEVMODE, the same one that Open passes
        // as pPublicDM.
        driver_.Helper().SetSheetDevmode(devmode_.get());
    }

    // Answers how many pages the plug-in added.
    int Open() {
        OEMUIPSPARAM parameters{};
        parameters.cbSize = sizeof parameters;
        parameters.poemuiobj = driver_.UiObject();
        parameters.hPrinter = driver_.Printer();
        parameters.pPublicDM = devmode_.get();
        // The plug-in reads the caller's own block, so a change made through Block() is seen by
        // the next Open.
        parameters.pOEMDM = &Block();
        int pages = 0;
        PROPSHEETUI_INFO info{};
        info.cbSize = sizeof info;
        info.hComPropSheet = &pages;
        info.pfnComPropSheet = CountPages;
        info.lParamInit = reinterpret_cast<LPARAM>(&parameters);
        // INIT adds the pages and DESTROY releases what INIT set up. Both get the same `info`,
        // through which the plug-in can find its data again, and without DESTROY a second Open
        // would start on top of the first.
        for (const WORD reason : {PROPSHEETUI_REASON_INIT, PROPSHEETUI_REASON_DESTROY}) {
            info.Reason = reason;
            CHECK(driver_.Plugin().DocumentPropertySheets(&info, 0) == 1);
        }
        return pages;
    }

    PrivateDevmode& Block() { return devmode_.Block(); }

private:
    static LONG_PTR CALLBACK CountPages(HANDLE pages, UINT function, LPARAM, LPARAM) {
        // Setting the start page adds nothing and just gets a success answer. Other requests count
        // as one page, and the new count doubles as the nonzero result that the plug-in expects.
        return function == CPSFUNC_SET_HSTARTPAGE ? 1 : ++*static_cast<int*>(pages);
    }

    // Must stay ahead of devmode_, which the constructor builds from the driver; members are
    // initialized in the order of their declaration.
    UniversalDriver driver_;
    Devmode devmode_;
};

}  // namespace

TEST_CASE("a change enables its dependants and lights Apply, its undo greys it, and Cancel stores nothing") {
    const SamplePrinter printer;
    const auto accepted = WorkPreferences(printer, printer.DefaultDevmode(), [](Window sheet) {
        CHECK(sheet.PageTitles() ==
              Texts{L"Document Options", L"Printing Shortcuts", L"Features", L"Color", L"Advanced"});
        // The sheets open on the second tab, not on the first.
        CHECK(sheet.CurrentPage().Handle() == sheet.GoTo(L"Printing Shortcuts").Handle());
        const Window page = sheet.GoTo(L"Features");
        CHECK((!sheet[kApplyButton].IsEnabled() && !page[kOrderOnSheet].IsEnabled()));

        page[kPagesPerSheet].Choose(L"4 pages per sheet");
        CHECK((sheet[kApplyButton].IsEnabled() && page[kOrderOnSheet].IsEnabled() && page[kOrderLabel].IsEnabled()));
        // Going back to the value at opening must grey Apply again, so it has to reflect a real
        // difference and not merely that something was touched.
        page[kPagesPerSheet].Choose(L"1 page per sheet");
        CHECK((!sheet[kApplyButton].IsEnabled() && !page[kOrderOnSheet].IsEnabled()));

        // Leaves a change pending, so that Cancel has something to throw away.
        sheet.GoTo(L"Advanced")[kMirrorImage].Click();
        CHECK(sheet[kApplyButton].IsEnabled());
        sheet[IDCANCEL].Click();
    });
    CHECK(!accepted);
}

TEST_CASE("OK puts the choices of the pages and of the tree page into the DEVMODE, from which they open again") {
    const SamplePrinter printer;
    const auto accepted = WorkPreferences(printer, printer.DefaultDevmode(), [](Window sheet) {
        const Window tree = sheet.GoTo(L"Document Options");
        // Percent depends on Resizing and becomes usable with "Percent of actual size", starting
        // at 100%.
        CHECK(!tree.Option(L"Percent").IsEnabled());
        tree.Option(L"Resizing").Choose(L"Percent of actual size");
        CHECK(tree.Option(L"Percent").Chosen() == L"100%");
        tree.Option(L"Percent").Choose(L"75%");
        sheet.GoTo(L"Advanced")[kMirrorImage].Click();
        sheet[IDOK].Click();
    });
    REQUIRE(accepted);
    {
        // Reads the accepted DEVMODE without any sheets, which separates a fault in storing from
        // one in showing. The block ends the session before the sheets open again.
        const SettingsSession settings(printer.Handle(), *accepted);
        CHECK(settings.Current(Feature::ScalePercent) == 75);
        // The check box stands for a feature with two options, and 2 is the ticked one.
        CHECK(settings.Current(Feature::MirrorPrint) == 2);
    }
    WorkPreferences(printer, *accepted, [](Window sheet) {
        // No GoTo is needed: the sheets are expected to come back on Advanced, the page that was
        // open when OK was clicked.
        CHECK(sheet.CurrentPage()[kMirrorImage].IsChecked());
        CHECK(sheet.GoTo(L"Document Options").Option(L"Percent").Chosen() == L"75%");
    });
}

TEST_CASE("a conflict is explained and taken back, and the pages work on afterwards") {
    const SamplePrinter printer;
    WorkPreferences(printer, printer.DefaultDevmode(), [](Window sheet) {
        sheet.GoTo(L"Features")[kPagesPerSheet].Choose(L"2 pages per sheet");
        const Window page = sheet.GoTo(L"Advanced");
        // The second attempt shows that taking the choice back left the page able to report the
        // same conflict again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Choose does not return until the message is closed, so the message needs a script of
            // its own.
            WhileOpen([&] { page[kPoster].Choose(L"2 x 2 (4 sheets)"); },
                      [](Window message) {
                          CHECK(message.Text() == L"Feature unavailable");
                          for (const wchar_t* line :
                               {L"Poster", L"2 x 2 (4 sheets)", L"Pages per sheet", L"2 pages per sheet"})
                              CHECK(Has(message.Texts(), line));
                          message[kUnavailableOk].Click();
                      });
            CHECK(page[kPoster].Chosen() == L"Off");
        }
        // With one page per sheet the conflict is gone, and the same poster choice must now stay
        // without a message.
        sheet.GoTo(L"Features")[kPagesPerSheet].Choose(L"1 page per sheet");
        sheet.GoTo(L"Advanced")[kPoster].Choose(L"2 x 2 (4 sheets)");
        CHECK(page[kPoster].Chosen() == L"2 x 2 (4 sheets)");
    });
}

TEST_CASE("the engine's messages and a rule's dialogs are laid out from the capabilities database") {
    const SamplePrinter printer;
    // Each takes the other's title there.
    RunSql(
        printer.DriverFile(L"capabilities.db"),
        "UPDATE UI_WINDOWS_INFO SET WindowStringID = iif(WindowID = 216, 25100, 25000) WHERE WindowID IN (216, 124)");
    WorkPreferences(printer, printer.DefaultDevmode(), [](Window sheet) {
        sheet.GoTo(L"Features")[kPagesPerSheet].Choose(L"2 pages per sheet");
        const Window advanced = sheet.GoTo(L"Advanced");
        WhileOpen([&] { advanced[kPoster].Choose(L"2 x 2 (4 sheets)"); },
                  [](Window message) {
                      // The titles were swapped in the database, so the conflict message must be
                      // called "Resolution" and the resolution dialog "Feature unavailable".
                      // Titles from any other source would appear unswapped.
                      CHECK(message.Text() == L"Resolution");
                      message[kUnavailableOk].Click();
                  });
        const Window features = sheet.GoTo(L"Features");
        WhileOpen([&] { features[kResolutionButton].Click(); },
                  [](Window dialog) {
                      CHECK(dialog.Text() == L"Feature unavailable");
                      dialog[kResolutionOk].Click();
                  });
    });
}

TEST_CASE("in Hebrew the pages and their dialogs are mirrored, and work") {
    // Declared before the printer and kept in a variable, so that it lasts until the printer is
    // gone.
    const auto hebrew = PretendUiLanguage(MAKELANGID(LANG_HEBREW, SUBLANG_DEFAULT));
    const SamplePrinter printer;
    WorkPreferences(printer, printer.DefaultDevmode(), [](Window sheet) {
        const Window page = sheet.GoTo(L"Features");
        CHECK(page.IsMirrored());
        page[kPagesPerSheet].Choose(L"4 pages per sheet");
        CHECK(page[kOrderOnSheet].IsEnabled());
        WhileOpen([&] { page[kResolutionButton].Click(); },
                  [](Window dialog) {
                      CHECK(dialog.IsMirrored());
                      // Mirroring changes the layout only; the title is still expected in English.
                      CHECK(dialog.Text() == L"Resolution");
                  });
    });
}

TEST_CASE("the device sheets save on OK only, and the document sheets then follow the device") {
    const SamplePrinter printer;
    // Both runs start by checking for "Installed", so the second one also proves that Cancel in
    // the first saved nothing.
    const auto changeDuplexUnit = [&](int button) {
        WorkProperties(printer, [&](Window sheet) {
            const Window unit = sheet.GoTo(L"Device Settings").Option(L"Duplex unit");
            CHECK(unit.Chosen() == L"Installed");
            unit.Choose(L"Not installed");
            // The click comes from another page, so the change must survive leaving the page on
            // which it was made.
            sheet.GoTo(L"About");
            sheet[button].Click();
        });
    };
    changeDuplexUnit(IDCANCEL);
    changeDuplexUnit(IDOK);
    WorkProperties(printer, [](Window sheet) {
        CHECK(sheet.GoTo(L"Device Settings").Option(L"Duplex unit").Chosen() == L"Not installed");
    });
    // Without a duplex unit the document sheets can offer just None and Manual.
    WorkPreferences(printer, printer.DefaultDevmode(), [](Window sheet) {
        CHECK(sheet.GoTo(L"Features")[kTwoSided].Items() == Texts{L"None", L"Manual"});
    });
}

TEST_CASE(
    "the About page names the driver with the plug-in's version, the plug-in with its file version, and how it was "
    "configured") {
    const SamplePrinter printer;
    const std::wstring plugin = InstalledPrinter::DriverFile(L"orvoplug.dll").wstring();
    const auto driver = GetDriverInfo3(printer.Handle());
    REQUIRE(driver);
    WorkProperties(printer, [&](Window sheet) {
        const Window about = sheet.GoTo(L"About");
        // The product version stands in brackets behind the driver's name as the spooler gives it,
        // while the list of files below shows the file version. The two may differ, so they must
        // not be mixed up.
        CHECK(about[kDriverVersion].Text() ==
              driver->pName + L"  ("s +
                  VersionOf(plugin, &VS_FIXEDFILEINFO::dwProductVersionMS, &VS_FIXEDFILEINFO::dwProductVersionLS) +
                  L')');
        CHECK(Has(about[kDriverFiles].Items(),
                  L"ORVOPLUG.DLL\t\t" +
                      VersionOf(plugin, &VS_FIXEDFILEINFO::dwFileVersionMS, &VS_FIXEDFILEINFO::dwFileVersionLS)));
        CHECK(about[kConfigurationStatus].Items().back() == L"Default configuration");
    });
}

TEST_CASE("a message that stays open keeps working, and goes with the sheets") {
    const SamplePrinter printer;
    // This frame type makes the popup modeless: the click that opens it returns at once, so no
    // nested WhileOpen is used and the window is found by its title.
    RunSql(printer.DriverFile(L"capabilities.db"),
           "UPDATE UI_CONTAINERS_INFO SET FrameType = 4 WHERE ContainerName = 'Popup'");
    HWND popup = nullptr;
    WorkPreferences(printer, printer.DefaultDevmode(), [&](Window sheet) {
        const Window page = sheet.GoTo(L"Features");
        page[kResolutionButton].Click();
        popup = FindWindowW(nullptr, L"Resolution");
        REQUIRE(popup);
        SendMessageW(popup, WM_COMMAND, kResolutionOk, 0);
        CHECK(!IsWindow(popup));
        // Opened again and left open on purpose, to see whether closing the sheets takes it along.
        page[kResolutionButton].Click();
        popup = FindWindowW(nullptr, L"Resolution");
    });
    // The first half matters: if the second popup had not opened, IsWindow would be false as well
    // and the check would prove nothing.
    CHECK((popup && !IsWindow(popup)));
}

TEST_CASE("opening the preferences fills each list of the first page once") {
    const SamplePrinter printer;
    std::map<HWND, int> fills;
    bool opening = true;
    const auto countFills =
        STANDIN_OVERRIDE(SendMessageW, [&](auto next, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            // A list is emptied before it is filled, so the number of resets per window stands for
            // its number of fills.
            if (opening && (message == CB_RESETCONTENT || message == LB_RESETCONTENT))
                ++fills[window];
            return next(window, message, wParam, lParam);
        });
    WorkPreferences(printer, printer.DefaultDevmode(), [&](Window sheet) {
        // The script starts once the sheets are up. Resets from here on belong to the steps of the
        // script and are not counted.
        opening = false;
        CHECK(sheet.GoTo(L"Printing Shortcuts")[kShortcuts].Chosen() == L"Everyday printing");
    });
    // The list of shortcuts and the six summaries beside it.
    CHECK(fills.size() == 7);
    // A list that was filled twice while opening would have a count of 2 here.
    CHECK(std::ranges::all_of(fills, [](const auto& fill) { return fill.second == 1; }));
}

TEST_CASE("one plug-in object opens its sheets again, and leaves nothing loaded in between") {
    const SamplePrinter printer;
    PluginSheets sheets(printer);
    for (int round = 0; round < 2; ++round) {
        CHECK(sheets.Open() == 5);
        // After DESTROY the presentation module must be unloaded, and the second round shows that
        // it can be loaded again by the same object.
        CHECK(!GetModuleHandleW(L"orvoview.dll"));
    }
    // One changed byte in the private settings is enough for the plug-in to add no pages. Open
    // still expects both of its calls to answer 1, so this counts as a quiet refusal and not as an
    // error.
    ++sheets.Block().Blob.Stream[0];
    CHECK(sheets.Open() == 0);
}

TEST_CASE("without one of its modules or the layout, the plug-in adds no pages") {
    const SamplePrinter printer;
    // Pairs a component's key with its proper file, which is put back after the wrong names have
    // been tried.
    const std::pair<const wchar_t*, const wchar_t*> kFiles[] = {{L"PRODUCT_DATA_FILE", L"orvores.dll"},
                                                                {L"ORVO_UI_DLL", L"orvoview.dll"},
                                                                {L"ORVO_UILAYOUT_XML", L"layout.db"}};
    for (const auto& [key, file] : kFiles) {
        CAPTURE(std::wstring(key));
        // The cast gives nullptr the type of the other two; without it the element type of the
        // list could not be deduced.
        for (const wchar_t* missing : {L"missing.dll", L"orvo.ini", static_cast<const wchar_t*>(nullptr)}) {
            printer.SetComponent(key, missing);
            // A new object for each name, so that nothing found under an earlier name is kept.
            CHECK(PluginSheets(printer).Open() == 0);
        }
        // Restored so that the next key is tried with the other components in order.
        printer.SetComponent(key, file);
    }
}

TEST_CASE("the pages open without themed controls when no activation context can be had") {
    const SamplePrinter printer;
    const auto noContexts = STANDIN_OVERRIDE(CreateActCtxW, [](auto next, PCACTCTXW source) {
        // Only contexts whose source names orvores are refused, and the rest go on to the real
        // function. lpSource may be null and is checked first.
        const bool ofPages = source->lpSource && ContainsNoCase(source->lpSource, L"orvores");
        // CreateActCtxW reports failure with INVALID_HANDLE_VALUE, not with null.
        return ofPages ? INVALID_HANDLE_VALUE : next(source);
    });
    // Six entries in the list show that the page was not just opened but also filled.
    WorkPreferences(printer, printer.DefaultDevmode(),
                    [](Window sheet) { CHECK(sheet.GoTo(L"Features")[kPagesPerSheet].Items().size() == 6); });
}
