// The editor of the user's own sizes and the tree of all papers, worked from the Features page.

#include "standin/sample/printer_sheets.h"
#include "standin/user/user.h"
#include "tests/driver/test_driver.h"
#include "tests/paper/stored_forms.h"

using namespace standin;

namespace {

using Script = std::function<void(Window)>;

// Control ids on the Features page. The next group belongs to the editor behind "Custom...", and
// the last one to the tree behind "More...".
constexpr int kPaperList = 1012;
constexpr int kSizeText = 1362;

constexpr int kName = 1230;
constexpr int kWidth = 1231;
constexpr int kHeight = 1232;
constexpr int kBorderless = 1224;
constexpr int kMillimetres = 1228;
constexpr int kSave = 1241;
constexpr int kDelete = 1290;
constexpr int kEditorOk = 1332;
constexpr int kEditorCancel = 1333;

constexpr int kTree = 1372;
constexpr int kMetric = 1373;
constexpr int kTreeOk = 1375;
constexpr int kTreeCancel = 1376;

// Runs the script on the Features page, and accepts the sheet.
Devmode OnFeaturesPage(const TestDriver& driver, const Devmode& devmode, const Script& script) {
    // Stays empty if the sheet isn't accepted; the caller then gets back the settings it passed
    // in.
    std::optional<Devmode> accepted;
    WhileOpen([&] { accepted = ShowPreferences(driver, devmode); },
              [&](Window sheet) {
                  // Runs with the sheet still open, so checks inside a script see the page before
                  // its settings are accepted, and checks after the call see the result.
                  script(sheet.GoTo(L"Features"));
                  sheet[IDOK].Click();
              });
    return accepted.value_or(devmode);
}

// Choosing the entry is itself what opens the dialog, so it is the action given to WhileOpen. The
// script has to end by closing the dialog, with OK, Cancel or Close.
void Open(Window page, const wchar_t* entry, const Script& script) {
    WhileOpen([&] { page[kPaperList].Choose(entry); }, script);
}

bool Lists(Window control, const std::wstring& item) {
    return std::ranges::count(control.Items(), item) > 0;
}

}  // namespace

TEST_CASE("a form saved in the editor becomes the paper, can be saved again, and is gone after Delete") {
    const TestDriver driver;
    // Counted before any form is saved, to show later that two saves add one paper and that Delete
    // takes it away again.
    const int papers = driver.Capability(DC_PAPERS);
    const Devmode withForm = OnFeaturesPage(driver, driver.DefaultDevmode(), [&](Window page) {
        Open(page, L"Custom...", [&](Window editor) {
            // Without a name there is nothing to save or accept yet, so both buttons start
            // disabled.
            CHECK((editor[kWidth].Text() == L"8.50" && !editor[kSave].IsEnabled() && !editor[kEditorOk].IsEnabled()));
            // The blanks around the name are dropped; the form is stored as "Card".
            editor[kName].Type(L"  Card ");
            // Both sizes are out of range: saving leaves a width of 8.50 and a height of 5.00
            // inches. Forms are stored in thousandths of a millimetre, so these become 8.5 * 25400
            // = 215900 and 5 * 25400 = 127000.
            editor[kWidth].Type(L"50");
            editor[kHeight].Type(L"1");
            editor[kSave].Click();
            CHECK((editor[kWidth].Text() == L"8.50" && editor[kHeight].Text() == L"5.00"));
            CHECK(StoredForm(driver.Handle(), L"Card") == Form(215900, 127000, 0, 1001));
            // Saving again under the same name replaces the form and keeps its id: 4.02 * 25400 =
            // 102108, still 1001.
            editor[kWidth].Type(L"4.02");
            editor[kSave].Click();
            editor[kEditorOk].Click();
        });
        CHECK(page[kPaperList].Chosen() == L"Card");
        // A click on the size text switches it to its other unit, which the accepted settings keep
        // as option 2.
        page[kSizeText].Click();
    });
    CHECK(StoredForm(driver.Handle(), L"Card") == Form(102108, 127000, 0, 1001));
    CHECK((withForm.get()->dmPaperSize == 1001 && driver.Capability(DC_PAPERS) == papers + 1));
    CHECK(driver.OptionIn(withForm, Feature::PaperSizeText) == 2);

    // Starts from the settings that have Card selected, so the editor opens with that form filled
    // in.
    const Devmode without = OnFeaturesPage(driver, withForm, [&](Window page) {
        Open(page, L"Custom...", [&](Window editor) {
            CHECK((editor[kName].Text() == L"Card" && editor[kWidth].Text() == L"4.02"));
            editor[kMillimetres].Click();
            CHECK(editor[kWidth].Text() == L"102.11");
            // Delete asks first. Cancel in the box must leave the stored form alone, and only OK
            // removes it.
            WhileOpen([&] { editor[kDelete].Click(); }, [](Window box) { box[IDCANCEL].Click(); });
            CHECK(!StoredForm(driver.Handle(), L"Card").empty());
            WhileOpen([&] { editor[kDelete].Click(); }, [](Window box) { box[IDOK].Click(); });
            // Cancel closes the editor but doesn't bring the deleted form back.
            editor[kEditorCancel].Click();
        });
        CHECK(!Lists(page[kPaperList], L"Card"));
    });
    CHECK(StoredForm(driver.Handle(), L"Card").empty());
    // With its form gone the selected paper falls back to Letter.
    CHECK((without.get()->dmPaperSize == DMPAPER_LETTER && driver.Capability(DC_PAPERS) == papers));
}

TEST_CASE("the tree selects a paper or a form, and leaving either dialog returns to the paper before") {
    const TestDriver driver;
    StoreForm(driver.Handle(), L"Card", Form(127000, 203200, 0, 1001));
    const Devmode devmode = OnFeaturesPage(driver, driver.DefaultDevmode(), [&](Window page) {
        // A stored form isn't in the page's own list until it has been chosen, here through the
        // tree.
        CHECK(!Lists(page[kPaperList], L"Card"));
        Open(page, L"More...", [](Window dialog) {
            const auto english = dialog[kTree].Items();
            dialog[kMetric].Click();
            // The unit changes the texts of the entries, so an entry text read before the click
            // may no longer be found after it. Card keeps its name in both units.
            CHECK(dialog[kTree].Items() != english);
            dialog[kTree].Choose(L"Card");
            dialog[kTreeOk].Click();
        });
        CHECK(page[kPaperList].Chosen() == L"Card");

        Open(page, L"More...", [](Window dialog) {
            // Picks some other entry, so that Cancel has a change to throw away.
            dialog[kTree].Choose(dialog[kTree].Items().at(1));
            dialog[kTreeCancel].Click();
        });
        CHECK(page[kPaperList].Chosen() == L"Card");
        // Neither entry is a paper, so after the dialog closes the list must show Card again and
        // not the entry that opened it.
        for (const wchar_t* entry : {L"More...", L"Custom..."}) {
            Open(page, entry, [](Window dialog) { dialog.Close(); });
            CHECK(page[kPaperList].Chosen() == L"Card");
        }

        // A form that changes its kind moves to the ids of that kind.
        Open(page, L"Custom...", [](Window editor) {
            // Making the form borderless moves it from id 1001 to 10001. Only the width is typed,
            // 4 * 25400 = 101600, and the height stays as stored. Card must then be listed once,
            // not under both ids.
            editor[kBorderless].Click();
            editor[kWidth].Type(L"4");
            editor[kSave].Click();
            editor[kEditorOk].Click();
        });
        CHECK(std::ranges::count(page[kPaperList].Items(), L"Card") == 1);
    });
    CHECK(StoredForm(driver.Handle(), L"Card") == Form(101600, 203200, 1, 10001));
    CHECK((devmode.get()->dmPaperSize == 10001 && driver.OptionIn(devmode, Feature::BorderlessPaperSize) == 2));
}
