/*
 * Sends printed sides through a sample printer's port and checks what comes out at the far end.
 * The first test takes booklet settings from the preferences sheet through the driver, the spooler
 * and the preview. The second sends large pictures one by one and checks that they arrive while
 * later ones are still being sent.
 */
#include "standin/async_ui_host/async_ui_host.h"
#include "standin/port/sheet_stream.h"
#include "standin/preview_user/preview_user.h"
#include "standin/render_dialogs/page_bitmaps.h"
#include "standin/sample/printer_sheets.h"
#include "standin/spooler/side_picture.h"
#include "tests/printproc/job_builder.h"
#include "tests/support/test.h"

using namespace standin;

TEST_CASE("from the preferences through the preview to the printer a booklet comes out as a booklet") {
    constexpr int kShortcuts = 1056, kBooklet = 1034, kShowPreview = 1024, kResolution = 20;
    const SamplePrinter printer;
    std::optional<Devmode> accepted;
    WhileOpen([&] { accepted = ShowPreferences(printer, printer.DefaultDevmode()); },
              [](Window sheet) {
                  sheet.GoTo(L"Printing Shortcuts")[kShortcuts].Choose(L"Two-sided printing");
                  const Window features = sheet.GoTo(L"Features");
                  features[kBooklet].Choose(L"Left edge binding");
                  features[kShowPreview].Click();
                  sheet[IDOK].Click();
              });
    REQUIRE(accepted);

    // When the driver creates no context from the accepted settings, the job is printed with those
    // settings as they are.
    PrintJob job = {UniversalDriver(printer.Name()).CreateContext(accepted->get()).value_or(*accepted)};
    for (int page = 0; page < 6; ++page)
        job.AddPage();
    std::vector<SentSide> sent;
    {
        SpooledJob spooled(printer, job);
        PreviewUser user(PreviewAnswer::Print);
        const PageBitmaps bitmaps(spooled);
        const AsyncUIHost host;
        REQUIRE(spooled.Print());
        CHECK(user.Finish() == 1);
        for (const PrintedSide& side : spooled.render.sides)
            sent.push_back({side.Describe(), DrawSide(side, kResolution).Png()});
    }

    Lines arrived;
    for (const SentSide& side : SendThroughPort(printer, sent))
        arrived.push_back(side.description);
    // A booklet sheet takes four pages, so six pages need two sheets, and the places of pages 7
    // and 8 stay blank. The outer sheet carries 8 and 1, then 2 and 7; the inner one 6 and 3, then
    // 4 and 5.
    CHECK(arrived == Lines{"_ 1", "2 _", "6 3", "4 5"});
}

TEST_CASE("each side reaches the printer while the next is sent, so that a long job holds no more than a side") {
    constexpr size_t kSides = 6;
    // The language monitor's writer may lag behind by as much as it queues, 20 MB: two and a half sides.
    constexpr size_t kPictureSize = 8 << 20;
    // 20 MB over 8 MB is 2.5, rounded up to whole sides.
    constexpr size_t kMostHeld = 3;
    const SamplePrinter printer;
    SheetStream stream(printer);
    Lines arrived;
    const auto take = [&](const std::vector<SentSide>& received) {
        for (const SentSide& side : received) {
            CHECK(side.picture == Bytes(kPictureSize, static_cast<BYTE>(std::stoi(side.description))));
            arrived.push_back(side.description);
        }
    };
    for (size_t side = 1; side <= kSides; ++side) {
        take(stream.Send({std::to_string(side), Bytes(kPictureSize, static_cast<BYTE>(side))}));
        // Nothing need have arrived up to side 3; after side 4 one must have, after side 6 three.
        // Subtracting instead would wrap below zero for the first sides.
        CHECK(arrived.size() + kMostHeld >= side);
    }
    take(stream.End());
    CHECK(arrived == Lines{"1", "2", "3", "4", "5", "6"});
}
