// From the print processor through the host and the dialogs module to the preview window, and back.

#include "common/contracts/async_ui_request.h"
#include "common/contracts/preview_request.h"
#include "printpreviewer/resources/ids.h"
#include "printproc/emf/job_settings.h"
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

// Far from white and from one another, so that a pixel that a page's edge shares with the paper is told apart.
constexpr COLORREF kCellColors[] = {RGB(230, 0, 0),   RGB(0, 150, 0),   RGB(0, 0, 230),   RGB(200, 0, 200),
                                    RGB(0, 170, 170), RGB(220, 120, 0), RGB(110, 0, 190), RGB(0, 80, 80),
                                    RGB(150, 0, 60),  RGB(90, 90, 0),   RGB(0, 70, 160),  RGB(200, 0, 110),
                                    RGB(110, 50, 0),  RGB(40, 110, 40), RGB(0, 0, 110),   RGB(110, 0, 0)};

// In one colour all over.
PageContent FilledPage(size_t index) {
    const RECT frame = {0, 0, 20000, 26000};
    const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    const RECT area = {0, 0, MulDiv(frame.right, GetDeviceCaps(dc, HORZRES), 100 * GetDeviceCaps(dc, HORZSIZE)),
                       MulDiv(frame.bottom, GetDeviceCaps(dc, VERTRES), 100 * GetDeviceCaps(dc, VERTSIZE))};
    FillRect(dc, &area, UniqueBrush(CreateSolidBrush(kCellColors[index])).get());
    return {std::make_shared<UniqueMetaFile>(CloseEnhMetaFile(dc))};
}

// For each page colour, where more than half of a pixel has it as it blends with the white paper; empty where it
// does not show.
std::vector<RECT> PageBoxesOf(const Picture& picture) {
    using Channels = std::array<double, 3>;
    const auto channels = [](COLORREF value) {
        return Channels{GetRValue(value) - 255.0, GetGValue(value) - 255.0, GetBValue(value) - 255.0};
    };
    const auto share = [](const Channels& paint, const Channels& pixel) {
        const double part = (paint[0] * pixel[0] + paint[1] * pixel[1] + paint[2] * pixel[2]) /
                            (paint[0] * paint[0] + paint[1] * paint[1] + paint[2] * paint[2]);
        double off = 0;
        for (size_t channel = 0; channel < paint.size(); ++channel)
            off = std::max(off, std::abs(pixel[channel] - part * paint[channel]));
        return off < 24 ? part : 0;
    };
    std::vector<Channels> paints;
    for (const COLORREF color : kCellColors)
        paints.push_back(channels(color));
    // The first page colour that has more than half of the pixel, or none.
    const auto pageOf = [&](COLORREF pixel) {
        const Channels seen = channels(pixel);
        const auto found =
            std::ranges::find_if(paints, [&](const Channels& paint) { return share(paint, seen) > 0.5; });
        return static_cast<size_t>(found - paints.begin());
    };
    std::vector<RECT> boxes(std::size(kCellColors), RECT{picture.Width(), picture.Height(), 0, 0});
    // The pixels are read at once, and a run of one colour is matched once; the white paper matches none.
    const std::span<const RGBQUAD> pixels = picture.Pixels();
    COLORREF last = RGB(255, 255, 255);
    size_t page = paints.size();
    for (LONG y = 0; y < picture.Height(); ++y) {
        for (LONG x = 0; x < picture.Width(); ++x) {
            const RGBQUAD& pixel = pixels[y * picture.Width() + x];
            const COLORREF color = RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
            if (color != last) {
                last = color;
                page = pageOf(color);
            }
            if (page == paints.size())
                continue;
            RECT& box = boxes[page];
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return boxes;
}

// A rectangle of a picture of `size` after quarter turns of the picture, clockwise as seen.
RECT Turned(RECT box, SIZE size, int quarters) {
    for (int turn = 0; turn < quarters; ++turn) {
        box = {size.cy - box.bottom, box.left, size.cy - box.top, box.right};
        std::swap(size.cx, size.cy);
    }
    return box;
}

int QuartersOf(const XFORM& turn) {
    if (std::abs(turn.eM12) > std::abs(turn.eM11))
        return turn.eM12 > 0 ? 1 : 3;
    return turn.eM11 < 0 ? 2 : 0;
}

Picture LoadBitmapFile(const Path& path) {
    const Bytes file = ReadWholeFile(path);
    ByteReader reader(file);
    reader.Read<BITMAPFILEHEADER>();
    const BITMAPINFOHEADER info = reader.Read<BITMAPINFOHEADER>().value();
    const UniqueBitmap loaded(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    REQUIRE(static_cast<bool>(loaded));
    Picture picture(info.biWidth, std::abs(info.biHeight));
    DrawStateW(picture.DC(), nullptr, nullptr, reinterpret_cast<LPARAM>(loaded.get()), 0, 0, 0, 0, 0, DST_BITMAP);
    return picture;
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
            // The reduction blends a band's edge with what lies beside it, which costs a pixel.
            CHECK(std::abs(shown[edge] - expected) <= 2);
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
        1, 850, 1100, 0, 0, 0, 0, DMORIENT_PORTRAIT, reinterpret_cast<PreviewPageRecord*>(8), {}, 0, 0, 0, 0};
    request.PageRecordSize = sizeof page;
    const auto enter = [&](LONG sheets) {
        request.SheetCount = sheets;
        request.PageRecordBytes = sheets * LONG{sizeof page};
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

// A sender that predates the picture's place writes shorter records and no size; one of another version
// may write a size that this one cannot read.
TEST_CASE_FIXTURE(
    Dialogs, "the preview's entry point reads the records of either size and refuses a payload that does not add up") {
    PrintPreviewRequest request = {};
    CopyText(request.PrinterName, printer.Name());
    request.Copies = request.PagesPerSheet = request.Duplex = 1;
    request.ScalePercent = request.ResolutionX = request.ResolutionY = 100;
    request.SheetCount = 2;
    const auto more = reinterpret_cast<PreviewPageRecord*>(8);
    const PreviewPageRecord pages[] = {{1, 850, 1100, 0, 0, 0, 0, DMORIENT_PORTRAIT, more, {}, 0, 0, 0, 0},
                                       {1, 1100, 850, 0, 0, 0, 0, DMORIENT_LANDSCAPE, nullptr, {}, 0, 0, 0, 0}};
    // The second sheet, as the user sees it.
    const auto enter = [&](LONG size, LONG bytes, size_t written) {
        request.PageRecordSize = size;
        request.PageRecordBytes = bytes;
        Bytes payload;
        AppendBytes(payload, BytesOf(request));
        for (const PreviewPageRecord& page : pages)
            AppendBytes(payload, BytesOf(page).first(written));
        std::vector<Bytes> seen;
        PreviewUser user([&](PreviewWindow preview) {
            preview.Command(IDM_NEXT_PAGE);
            seen.push_back(preview.Canvas().Screenshot().Png());
            preview.Answer(PreviewAnswer::Print);
        });
        const std::wstring reply = Enter("PrintPreview", payload);
        CHECK(user.Finish() == static_cast<int>(seen.size()));
        return std::pair(reply, seen.empty() ? Bytes{} : seen.front());
    };
    const LONG shortSize = kShortPreviewPageRecordSize, fullSize = sizeof(PreviewPageRecord);
    const auto [fullReply, full] = enter(fullSize, 2 * fullSize, fullSize);
    CHECK(fullReply == L"OK");
    CHECK_FALSE(full.empty());
    for (const auto& [size, bytes, written] :
         {std::tuple(0L, 0L, shortSize), std::tuple(shortSize, 2 * shortSize, shortSize)}) {
        CAPTURE(size);
        const auto [reply, seen] = enter(size, bytes, written);
        CHECK(reply == L"OK");
        CHECK(seen == full);
    }
    // A payload whose length is not its sheets' records, and a size that no version wrote.
    for (const auto& [size, bytes] : {std::pair(fullSize, fullSize), std::pair(fullSize, 3 * fullSize),
                                      std::pair(shortSize, 2 * fullSize), std::pair(64L, 128L)}) {
        CAPTURE(size);
        CAPTURE(bytes);
        const auto [reply, seen] = enter(size, bytes, fullSize);
        CHECK(reply == L"Cancel");
        CHECK(seen.empty());
    }
}

namespace {

const Devmode& Duplexer() {
    static const Devmode devmode = MakeDevmode([](TestSettings& keys) { keys.Set(Keys::ManualDuplexEnabled, 3); });
    return devmode;
}

// Margins that differ on every edge show a page that is turned the wrong way.
const Devmode& Uneven() {
    static const Devmode devmode = MakeDevmode([](TestSettings& keys) {
        keys.Set(Keys::PaperLeftMarginInches, 0.2f).Set(Keys::PaperRightMarginInches, 0.45f);
        keys.Set(Keys::PaperTopMarginInches, 0.3f).Set(Keys::PaperBottomMarginInches, 0.7f);
    });
    return devmode;
}

struct PreviewedLayout {
    std::string name;
    std::function<Job()> job;
};

struct PreviewedPaper {
    const char* name;
    short size;
    float width;
    float height;
};

// The grids of two and of six cells lie one way on Letter, with the pages turned in them; on 4 x 6 the grid of six
// and on Envelope #10 both lie the other way, with the pages upright.
constexpr PreviewedPaper kLetterPaper = {"Letter", DMPAPER_LETTER, 8.5f, 11};
constexpr PreviewedPaper kPhotoPaper = {"4 x 6", 257, 4, 6};
constexpr PreviewedPaper kEnvelopePaper = {"Envelope #10", DMPAPER_ENV_10, 4.125f, 9.5f};

// Pages of `document` paper on sheets of `sheet` paper, fitted to it where the two differ, filling one side.
Job OnPaper(const PreviewedPaper& document, const PreviewedPaper& sheet, DWORD pagesPerSide, LONG order,
            short orientation) {
    const Devmode devmode = MakeDevmode([&](TestSettings& keys) {
        keys.Set(Keys::PaperWidthInches, document.width).Set(Keys::PaperHeightInches, document.height);
    });
    Job job = Job(pagesPerSide, devmode).Nup(pagesPerSide, order).Edit([&](standin::PrintJob& print) {
        print.devmode->dmPaperSize = document.size;
        print.devmode->dmOrientation = orientation;
    });
    if (document.size != sheet.size)
        job.Set(&JobSettingsBlock::PaperSizeOverride).Set(&JobSettingsBlock::PaperSize, sheet.size);
    return job.Set(&JobSettingsBlock::PaperSizeForced, document.size != sheet.size);
}

// Two and six up in every order and both orientations, on each paper and fitted from one to another. Letter on its
// own is the paper of the layouts above.
std::vector<PreviewedLayout> OnEveryPaper() {
    const std::pair<const PreviewedPaper&, const PreviewedPaper&> fits[] = {
        {kPhotoPaper, kPhotoPaper},     {kEnvelopePaper, kEnvelopePaper}, {kLetterPaper, kPhotoPaper},
        {kLetterPaper, kEnvelopePaper}, {kPhotoPaper, kLetterPaper},      {kEnvelopePaper, kLetterPaper},
    };
    const char* const orders[] = {"right then down", "down then right", "left then down", "down then left"};
    std::vector<PreviewedLayout> layouts;
    for (const auto& [document, sheet] : fits) {
        for (const DWORD pagesPerSide : {2, 6}) {
            for (LONG order = 0; order < 4; ++order) {
                for (const short orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
                    std::string name = std::to_string(pagesPerSide) + " up " + orders[order] + ", " +
                                       (orientation == DMORIENT_PORTRAIT ? "portrait" : "landscape") + ", " +
                                       document.name;
                    if (&document != &sheet)
                        name += std::string(" fitted to ") + sheet.name;
                    layouts.push_back({std::move(name), [&document, &sheet, pagesPerSide, order, orientation] {
                                           return OnPaper(document, sheet, pagesPerSide, order, orientation);
                                       }});
                }
            }
        }
    }
    return layouts;
}

// A case of its own for each, so that the table grows in cases rather than in the time that one takes.
const std::vector<PreviewedLayout> kPreviewedLayouts = [] {
    std::vector<PreviewedLayout> layouts = {
        {"one page", [] { return Job(2); }},
        {"landscape", [] { return Job(2).Landscape(1).Landscape(2); }},
        {"uneven margins", [] { return Job(2, Uneven()); }},
        {"uneven margins, landscape", [] { return Job(2, Uneven()).Landscape(1).Landscape(2); }},
        {"two-sided", [] { return Job(3).Duplex(); }},
        {"two-sided by hand", [] { return Job(4).Manual(); }},
        {"two-sided by the duplexer", [] { return Job(4, Duplexer()).Duplex(); }},
        {"two up", [] { return Job(4).Nup(2); }},
        {"two up, uneven margins", [] { return Job(4, Uneven()).Nup(2); }},
        {"four up", [] { return Job(8).Nup(4); }},
        {"four up, two-sided by the duplexer", [] { return Job(8, Duplexer()).Nup(4).Duplex(); }},
        {"four up, the layout preserved",
         [] { return Job(8, Duplexer()).Nup(4).Duplex().Set(&JobSettingsBlock::GeometryMode, kGeometryOfDevice); }},
        {"six up", [] { return Job(6, Uneven()).Nup(6); }},
        {"nine up", [] { return Job(9).Nup(9); }},
        {"sixteen up", [] { return Job(16).Nup(16); }},
        {"booklet", [] { return Job(4).Booklet(kBoundLeft); }},
        {"booklet bound on the right", [] { return Job(8, Uneven()).Booklet(kBoundRight); }},
        {"booklet by the duplexer", [] { return Job(4, Duplexer()).Booklet(); }},
        {"booklet by hand", [] { return Job(4).Booklet().Set(&JobSettingsBlock::ManualDuplex); }},
    };
    std::ranges::move(OnEveryPaper(), std::back_inserter(layouts));
    return layouts;
}();

void CheckPreviewedLayout() {
    constexpr int kResolution = 96;
    const PreviewedLayout& layout = kPreviewedLayouts[CurrentSlice()];
    const Dialogs fixture;
    const ScratchFolder folder;
    const Spooled spooled = layout.job().Set(&JobSettingsBlock::PreviewOn).Spool(fixture.printer);
    for (size_t index = 0; index < spooled->job.pages.size(); ++index)
        spooled->job.pages[index].content = FilledPage(index);
    std::vector<Path> saved;
    const auto dialogs = STANDIN_OVERRIDE(GetSaveFileNameW, [&](auto, OPENFILENAMEW* dialog) -> BOOL {
        saved.push_back(folder / Format(L"%zu.bmp", saved.size()));
        return CopyText({dialog->lpstrFile, dialog->nMaxFile}, saved.back().native());
    });
    PreviewUser user([&](PreviewWindow preview) {
        preview.Command(IDM_ZOOM_100);
        preview.Command(IDM_SAVE_AS);
        preview.Answer(PreviewAnswer::Print);
    });
    {
        const PageBitmaps bitmaps(*spooled);
        AsyncUIHost host;
        REQUIRE(spooled->Print());
    }
    REQUIRE(user.Finish() == 1);
    REQUIRE(!saved.empty());

    // Each page as the print has it, turned as the preview shows its sheet: with the pages upright.
    std::map<DWORD, RECT> printed;
    SIZE upright = {};
    for (const PrintedSide& side : spooled->render.sides) {
        if (side.played.empty())
            continue;
        const Picture picture = DrawSide(side, kResolution);
        const int back = (4 - QuartersOf(side.played.front().transform)) % 4;
        upright = back % 2 ? SIZE{picture.Height(), picture.Width()} : SIZE{picture.Width(), picture.Height()};
        const std::vector<RECT> boxes = PageBoxesOf(picture);
        for (const PlayedPage& page : side.played)
            printed[page.page] = Turned(boxes[page.page - 1], {picture.Width(), picture.Height()}, back);
    }
    REQUIRE(printed.size() == spooled->job.pages.size());

    size_t pagesSeen = 0;
    for (const Path& path : saved) {
        const Picture shown = LoadBitmapFile(path);
        REQUIRE((shown.Width() == upright.cx && shown.Height() == upright.cy));
        const std::vector<RECT> boxes = PageBoxesOf(shown);
        for (const auto& [page, inPrint] : printed) {
            const RECT& inPreview = boxes[page - 1];
            if (IsRectEmpty(&inPreview))
                continue;
            CAPTURE(page);
            ++pagesSeen;
            CHECK(std::abs(inPreview.left - inPrint.left) <= 1);
            CHECK(std::abs(inPreview.top - inPrint.top) <= 1);
            CHECK(std::abs(inPreview.right - inPrint.right) <= 1);
            CHECK(std::abs(inPreview.bottom - inPrint.bottom) <= 1);
        }
    }
    CHECK(pagesSeen == spooled->job.pages.size());
}

const bool kRegistered = RegisterSlices("the preview draws every page where and as large as the print puts it",
                                        NamesOf(kPreviewedLayouts), CheckPreviewedLayout);

}  // namespace
