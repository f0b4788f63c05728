/*
 * Clicks the preview picture in the open preferences and compares two signs of the orientation:
 * the shape of the black sheet and the landscape button.
 */
#include "standin/sample/printer_sheets.h"
#include "standin/user/user.h"
#include "tests/pictures/extent.h"
#include "tests/support/test.h"
#include "uiplugin/preview/surface.h"

using namespace standin;

TEST_CASE("a click on the picture swaps the orientation, and the page shows it") {
    constexpr int kPicture = 1020;
    constexpr int kLandscapeButton = 1009;
    const SamplePrinter printer;
    WhileOpen([&] { ShowPreferences(printer, printer.DefaultDevmode()); },
              [&](Window sheet) {
                  const Window page = sheet.GoTo(L"Features");
                  // The first click must turn the upright sheet to landscape and the second must
                  // bring portrait back, so a click that only sets landscape fails.
                  for (const bool landscape : {true, false}) {
                      page[kPicture].Click();
                      const RECT drawn = Extent(page[kPicture].Screenshot(), kBlack);
                      CHECK((WidthOf(drawn) > HeightOf(drawn)) == landscape);
                      CHECK(page[kLandscapeButton].IsChecked() == landscape);
                  }
              });
}
