#include <chrono>

#include "bench/pages/first_paint_floor.h"
#include "bench/support/bench.h"
#include "bench/support/feature_load_floor.h"
#include "standin/sample/printer_sheets.h"

using namespace standin;

namespace {

double SecondsToFirstPaint(const std::function<void()>& open) {
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> seconds{};
    WhileOpen(open, [&](Window) {
        Settle();
        seconds = std::chrono::steady_clock::now() - start;
    });
    return seconds.count();
}

FirstPaint ReadPreferencesFirstPaint(const SamplePrinter& printer, const Devmode& devmode) {
    FirstPaint shown;
    WhileOpen([&] { ShowPreferences(printer, devmode); },
              [&](Window sheet) {
                  Settle();
                  shown = ReadFirstPaint(sheet);
              });
    return shown;
}

// The floor is the least that paints what the preferences first show, after the least that a load of the
// features takes (LoadFeaturesFloor). What the first page shows beyond its template (which controls are
// visible or enabled, the items of its lists, the pictures drawn from the settings) is read off the
// driver's own sheet before the timing. The floor then reads the layout's windows and the first page's
// widgets from a copy of the layout database, loads their texts and pictures, and opens the same tabs
// under the same caption: the tree page and the other pages bare, the first page with those controls made
// visible and given the same texts and items, and a combo box only the item that it shows. A drawn item
// is a picture without its black pixels, from a mask made once, and one line of text; the layout picture
// and the paper's size, which only the driver's own arithmetic can make, are copied in as the pixels that
// the driver drew. No sheet can show the same with less, and none can fill it with less than those rows.
double MeasureSheetOpen() {
    const SamplePrinter printer;
    const Devmode devmode = printer.DefaultDevmode();
    const FirstPaint shown = ReadPreferencesFirstPaint(printer, devmode);
    const auto preferences = [&] { return SecondsToFirstPaint([&] { ShowPreferences(printer, devmode); }); };
    const auto floor = [&] {
        return SecondsToFirstPaint([&] {
            LoadFeaturesFloor(printer);
            ShowFirstPaintFloor(shown);
        });
    };
    return MedianRatioOf(preferences, floor);
}

const Benchmark sheetOpen("sheet-open", 1.3, MeasureSheetOpen);

}  // namespace
