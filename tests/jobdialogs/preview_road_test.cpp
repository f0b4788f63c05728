// From the print processor through the host and the dialogs module to the preview window, and back.

#include "common/contracts/async_ui_request.h"
#include "common/contracts/preview_request.h"
#include "printpreviewer/resources/ids.h"
#include "standin/preview_user/preview_user.h"
#include "standin/render_dialogs/page_bitmaps.h"
#include "standin/spooler/side_picture.h"
#include "tests/jobdialogs/dialogs.h"
#include "tests/printproc/job_builder.h"

namespace {

constexpr COLORREF kPageColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255)};

// A band in the page's own colour, and a black one under it.
PageContent MarkedPage(size_t index) {
    const RECT frame = {0, 0, 20000, 26000};
    const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    const int width = MulDiv(frame.right, GetDeviceCaps(dc, HORZRES), 100 * GetDeviceCaps(dc, HORZSIZE));
    const int height = MulDiv(frame.bottom, GetDeviceCaps(dc, VERTRES), 100 * GetDeviceCaps(dc, VERTSIZE));
    RECT band = {width / 3, height / 4, 2 * width / 3, height / 2};
    FillRect(dc, &band, UniqueBrush(CreateSolidBrush(kPageColors[index])).get());
    OffsetRect(&band, 0, band.bottom - band.top);
    FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return {std::make_shared<UniqueMetaFile>(CloseEnhMetaFile(dc))};
}

// The pages that the canvas shows, line by line; "!" marks one that is not upright.
std::string ReadPages(const Picture& canvas) {
    constexpr int kSlack = 3;
    std::string pages;
    std::vector<RECT> seen;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const auto* color = std::ranges::find(kPageColors, canvas.At(x, y));
            if (color == std::end(kPageColors) || std::ranges::any_of(seen, [&](const RECT& band) {
                    return PtInRect(&band, {x, y});
                }))
                continue;
            RECT band = {x, y, x, y};
            while (canvas.At(band.right, y) == *color)
                ++band.right;
            while (canvas.At(x, band.bottom) == *color)
                ++band.bottom;
            InflateRect(&band, kSlack, kSlack);
            seen.push_back(band);
            pages += std::to_string(color - kPageColors + 1);
            pages += canvas.At((band.left + band.right) / 2, band.bottom) == RGB(0, 0, 0) ? "" : "!";
        }
    }
    return pages;
}

size_t CountPageFiles(const Path& folder) {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().native().starts_with(L"[j");
    return count;
}

// Where the page's own colour shows: left, top, right, bottom.
std::vector<LONG> BandOf(const Picture& canvas, COLORREF color) {
    std::vector<LONG> band = {canvas.Width(), canvas.Height(), 0, 0};
    for (LONG y = 0; y < canvas.Height(); ++y) {
        for (LONG x = 0; x < canvas.Width(); ++x) {
            if (canvas.At(x, y) == color)
                band = {std::min(band[0], x), std::min(band[1], y), std::max(band[2], x + 1), std::max(band[3], y + 1)};
        }
    }
    return band;
}

struct Road : Dialogs {
    // What the preview showed.
    std::string Print(Job job, PreviewAnswer answer, int zoom = IDM_ZOOM_10) {
        const Spooled spooled = job.Set(&JobSettingsBlock::PreviewOn).Spool(printer);
        for (size_t index = 0; index < spooled->job.pages.size(); ++index)
            spooled->job.pages[index].content = MarkedPage(index);
        std::string shown;
        PreviewUser user([&](PreviewWindow preview) {
            preview.Command(zoom);
            canvas.emplace(preview.Canvas().Screenshot());
            shown = ReadPages(*canvas);
            preview.Answer(answer);
        });
        {
            const PageBitmaps bitmaps(*spooled);
            AsyncUIHost host;
            CHECK(spooled->Print() == (answer == PreviewAnswer::Print));
            served = host.Served();
        }
        CHECK(user.Finish() == 1);
        CHECK(CountPageFiles(TemporaryFolder()) + CountPageFiles(PageBitmaps::PreviewFolder()) == 0);
        printed = LinesOf(spooled->render.sides);
        if (!spooled->render.sides.empty())
            printedSide.emplace(DrawSide(spooled->render.sides.front(), kSideResolution));
        return shown;
    }

    static constexpr int kSideResolution = 50;
    Texts served;
    Lines printed;
    std::optional<Picture> canvas;
    // The first, at kSideResolution.
    std::optional<Picture> printedSide;
};

}  // namespace

TEST_CASE_FIXTURE(Road, "Print in the preview prints the copies once and Cancel nothing, on Windows 6 and before") {
    for (const WindowsVersion version : {kWindowsVista, kWindowsXp}) {
        const auto pretence = PretendWindowsVersion(version);
        const auto reply = [&](const wchar_t* text) {
            return version == kWindowsXp ? Texts{} : Texts{L"EvtDlgAsyncUIEntryPointPrintPreview: "s + text};
        };
        CHECK(Print(Job(2).Collated(2), PreviewAnswer::Print) == "1212");
        CHECK(printed == Lines{"1", "2", "1", "2"});
        CHECK(served == reply(L"OK"));
        CHECK(Print(Job(2), PreviewAnswer::Cancel) == "12");
        CHECK(printed.empty());
        CHECK(served == reply(L"Cancel"));
    }
}

TEST_CASE_FIXTURE(Road, "the preview shows the pages upright and in reading order however they are printed") {
    const std::pair<Job, std::string> kCases[] = {
        {Job(3).Reverse(), "123"},
        {Job(2).Uncollated(2, 99), "1122"},
        {Job(2).Landscape(1).Landscape(2), "12"},
        {Job(3).Duplex(), "123"},
        {Job(2).Duplex().Collated(2), "1212"},
        {Job(4).Manual(), "1234"},
        {Job(4).Nup(2), "1234"},
        // Sides that are bound at the top lie above one another, the first alone in the lower row.
        {Job(3).Duplex().Set(&JobSettingsBlock::BackRotationSense), "213"},
    };
    for (const auto& row : kCases) {
        CAPTURE(&row - kCases);
        CHECK(Print(row.first, PreviewAnswer::Cancel) == row.second);
    }
}

TEST_CASE_FIXTURE(Road,
                  "a page scaled by a percentage is previewed as it prints, and pages that share a side as before") {
    // Where the first page's band shows in the preview, and where it was printed.
    const auto look = [&](Job job) {
        Print(std::move(job), PreviewAnswer::Print, IDM_ZOOM_25);
        REQUIRE(printedSide);
        return std::pair{BandOf(*canvas, kPageColors[0]), BandOf(*printedSide, kPageColors[0])};
    };
    const auto scaled = [](LONG percent) { return Job(1).Set(&JobSettingsBlock::ScalePercent, percent); };
    // At the actual size the two bands tell how the printed paper maps onto the preview's, edge by edge.
    const auto [shownActual, printedActual] = look(scaled(100));
    for (const LONG percent : {50, 150}) {
        CAPTURE(percent);
        const auto [shown, printed] = look(scaled(percent));
        for (size_t edge = 0; edge < 4; ++edge) {
            CAPTURE(edge);
            const size_t first = edge % 2;
            const size_t last = first + 2;
            const double scale =
                1.0 * (shownActual[last] - shownActual[first]) / (printedActual[last] - printedActual[first]);
            const double expected = shownActual[first] + (printed[edge] - printedActual[first]) * scale;
            // The preview keeps its white rim for the unprintable edge at every size, which costs a pixel or two.
            CHECK(std::abs(shown[edge] - expected) <= 3);
        }
    }

    // The percentage is not for pages that are fitted to their cells.
    CHECK(look(Job(2).Nup(2)).first == look(Job(2).Nup(2).Set(&JobSettingsBlock::ScalePercent, 50)).first);
}

TEST_CASE_FIXTURE(Dialogs, "a job ends unprinted when the host cannot reach the preview") {
    dialogs.module.reset();
    const std::pair<const wchar_t*, const wchar_t*> kCases[] = {{L"pagepreview.dll", L": Cancel"},
                                                                {L"jobdialogs.dll", L": none"}};
    for (const auto& [missing, reply] : kCases) {
        const Spooled spooled = Job(2).Set(&JobSettingsBlock::PreviewOn).Spool(printer);
        AsyncUIHost host;
        REQUIRE(remove(printer.DriverFile(missing)));
        CHECK_FALSE(spooled->Print());
        CHECK(spooled->render.sides.empty());
        CHECK(host.Served() == Texts{AsyncUIEntryPoint::PrintPreview + std::wstring(reply)});
    }
}

TEST_CASE_FIXTURE(Dialogs, "the preview's entry point trusts neither the count nor the pointers nor the texts") {
    PrintPreviewRequest request = {};
    CopyText(request.PrinterName, printer.Name());
    std::ranges::fill(request.DocumentName, L'x');
    request.Copies = request.PagesPerSheet = request.Duplex = 1;
    request.ScalePercent = request.ResolutionX = request.ResolutionY = 100;
    const PreviewPageRecord page = {
        1, 850, 1100, 0, 0, 0, 0, DMORIENT_PORTRAIT, reinterpret_cast<PreviewPageRecord*>(8), {}};
    const auto enter = [&](LONG sheets) {
        request.SheetCount = sheets;
        Bytes payload;
        for (const ByteView part : {BytesOf(request), BytesOf(page), BytesOf(page)})
            AppendBytes(payload, part);
        return Enter("PrintPreview", payload);
    };
    PreviewUser user(PreviewAnswer::Print);
    for (const LONG sheets : {-1, 0, 8001})
        CHECK(enter(sheets) == L"Cancel");
    CHECK(enter(2) == L"OK");
    CopyText(request.PrinterName, L"No such printer");
    CHECK(enter(2) == L"Cancel");
    CHECK(user.Finish() == 1);
}
