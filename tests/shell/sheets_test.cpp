/*
 * Opens the preferences sheet on a DEVMODE whose public, private and core parts were set
 * separately, switches it to Portrait, and checks that OK brings all three into line.
 */
#include "standin/sample/printer_sheets.h"
#include "standin/user/user.h"
#include "tests/shell/sample_options.h"

namespace {

constexpr int kPortraitButton = 1008;
constexpr int kLandscapeButton = 1009;

}  // namespace

TEST_CASE("the sheets start from both parts of the DEVMODE, and OK writes both and the core options") {
    const TestDriver driver;
    Devmode devmode = driver.With({{Feature::Duplex, Sample::ManualDuplex},
                                   {Feature::NupChoice, Sample::FourUp},
                                   {Feature::PageOrder, Sample::BackToFront},
                                   {Feature::InputBin, Sample::Tray1}});
    // Emptying the core options means that the values found in them after OK must have been
    // written by the sheet from the private settings.
    devmode.Core() = {};
    // Changes the public part alone, so the Landscape button can be checked only if the sheet
    // reads that part as well.
    devmode->dmOrientation = DMORIENT_LANDSCAPE;
    devmode->dmDuplex = DMDUP_HORIZONTAL;

    std::optional<Devmode> accepted;
    standin::WhileOpen([&] { accepted = ShowPreferences(driver, devmode); },
                       [](standin::Window sheet) {
                           const standin::Window page = sheet.GoTo(L"Features");
                           CHECK(page[kLandscapeButton].IsChecked());
                           page[kPortraitButton].Click();
                           sheet[IDOK].Click();
                       });
    REQUIRE(accepted.has_value());
    CHECK((*accepted)->dmOrientation == DMORIENT_PORTRAIT);
    CHECK((*accepted)->dmDuplex == DMDUP_HORIZONTAL);
    // The private block must record the public duplex value that it was applied with.
    CHECK(LONG{accepted->Block().Applied.Duplex} == DMDUP_HORIZONTAL);
    CHECK(accepted->Core().pagesPerSheet == 4);
    CHECK(accepted->Core().isBackToFront);
    CHECK(accepted->Core().inputBin == "Tray1"s);
    CHECK(driver.OptionIn(*accepted, Feature::Duplex) == Sample::ManualDuplex);
    // DMDUP_HORIZONTAL means flipping on the short edge, so the public value decides the edge
    // while ManualDuplex survives from the private part.
    CHECK(driver.OptionIn(*accepted, Feature::DuplexEdge) == Sample::ShortEdge);
}
