/*
 * Checks which page file the preview draws in which place, and which way up. A string of P and L
 * describes the sheets, a case changes the request, marked bitmaps are written, and the canvas is
 * read back as a line of words. The pixels are sampled at computed places, so the window must
 * first have the size and zoom that ShowAsGrid gives it. The last two cases turn to damaged files
 * and to what is deleted afterwards.
 */
#include "tests/preview/preview_job.h"
#include "tests/support/test.h"

using standin::PreviewWindow;

namespace {

// Two columns and four rows of sheets at 100%.
void ShowAsGrid(PreviewWindow preview) {
    MoveWindow(preview.Handle(), 0, 0, 490, 1000, TRUE);
    preview.Command(IDM_ZOOM_100);
}

// A word for each slot, row by row: the page file's number and the corner with its mark, "_" for blank
// paper and "." for no sheet. Empty slots at the end are left out.
std::string SheetsInView(PreviewWindow preview, SIZE slot) {
    constexpr int kBorder = 2, kGap = 8, kToCorner = 40;
    const standin::Picture canvas = preview.Canvas().Screenshot();
    std::string words;
    for (int position = 0; position < 8; ++position) {
        const int x = kBorder + kGap + position % 2 * (slot.cx + kGap) + slot.cx / 2;
        const int y = kBorder + kGap + position / 2 * (slot.cy + kGap) + slot.cy / 2;
        const COLORREF color = canvas.At(x, y);
        // The red byte gives the file's number. Asking ColorOfFile for the whole colour again
        // keeps one that merely has some red in it from passing as a page.
        const bool isPage = color == PreviewJob::ColorOfFile(GetRValue(color));
        words += isPage ? std::to_string(GetRValue(color)) : color == RGB(255, 255, 255) ? "_" : ".";
        for (const std::string corner : {"nw", "ne", "sw", "se"}) {
            if (canvas.At(x + (corner[1] == 'e' ? kToCorner : -kToCorner),
                          y + (corner[0] == 's' ? kToCorner : -kToCorner)) == 0)
                words += corner;
        }
        words += ' ';
    }
    // With no sheet at all find_last_not_of gives npos, and npos + 1 is 0, so the result is empty.
    // Leading dots stay, as they show the place before a first sheet.
    return words.substr(0, words.find_last_not_of(". ") + 1);
}

struct Arrangement {
    std::string sheets;
    std::function<void(PreviewJob&)> setUp;
    std::string expected;
};

void CheckArrangements(std::initializer_list<Arrangement> arrangements) {
    for (const Arrangement& arrangement : arrangements) {
        PreviewJob job(arrangement.sheets);
        arrangement.setUp(job);
        job.WriteMarkedFiles(8);
        const auto [narrow, wide] = PreviewJob::kSheetPixels;
        // One landscape sheet widens every slot and one portrait sheet heightens every slot: PLP
        // has square slots, LL wide and low ones.
        const SIZE slot = {std::ranges::count(arrangement.sheets, 'L') ? wide : narrow,
                           std::ranges::count(arrangement.sheets, 'P') ? wide : narrow};
        job.Show([&](PreviewWindow preview) {
            ShowAsGrid(preview);
            CHECK(SheetsInView(preview, slot) == arrangement.expected);
        });
    }
}

}  // namespace

TEST_CASE("one-sided sheets show their files last first, and landscape ones are turned") {
    // Files count down while the records run forwards: PL in two copies puts files 4 and 3 on P,
    // then 2 and 1 on L, or alternates the two when collated. ReverseSheetOrder takes the records
    // from the end, so file 3 of PPL is the landscape one.
    CheckArrangements({
        {"PPP", [](PreviewJob&) {}, "3nw 2nw 1nw"},
        {"PPP", [](PreviewJob& job) { job.request.BannerMode = 1; }, "1nw 2nw 3nw"},
        {"PLP", [](PreviewJob&) {}, "3nw 2ne 1nw"},
        {"PPL", [](PreviewJob& job) { job.request.ReverseSheetOrder = TRUE; }, "3ne 2nw 1nw"},
        {"LL", [](PreviewJob& job) { job.request.PlacementMode = 1; }, "2sw 1sw"},
        {"PL", [](PreviewJob& job) { job.request.Copies = 2; }, "4nw 3nw 2ne 1ne"},
        {"PL", [](PreviewJob& job) { job.request.Copies = 2, job.request.Collate = TRUE; }, "4nw 3ne 2nw 1ne"},
        {"PP", [](PreviewJob& job) { job.request.Copies = 0; }, "2nw 1nw"},
        {"P", [](PreviewJob& job) { job.request.SheetCount = 3; }, "3nw 2nw 1nw"},
        {"PPP", [](PreviewJob& job) { job.records[1].PhysicalWidth = 0; }, "3nw"},
        {"PP", [](PreviewJob& job) { job.request.LayoutKind = 2; }, "1nw 2nw 3nw 4nw 5nw 6nw 7nw 8nw"},
    });
}

TEST_CASE("two-sided sheets face each other in spreads, with their backs turned") {
    // An upright mark is nw on P and ne on L; a turned back has it at se or sw. PPPP on the short
    // edge turns nothing and stacks the halves of a spread: the rows ". 2", "1 3" and "4" read as
    // nothing above 1, then 2 above 3, then 4.
    CheckArrangements({
        {"PPPP", [](PreviewJob& job) { job.BindOnLongEdge(); }, ". 1nw 2se 3nw 4se"},
        {"PP", [](PreviewJob& job) { job.BindOnLongEdge(), job.request.ManualDuplex = 1; }, ". 1nw 2nw"},
        {"PP", [](PreviewJob& job) { job.BindOnLongEdge(), job.request.Copies = 2, job.request.Collate = TRUE; },
         ". 1nw 2se . . 4se 5nw"},
        {"PPPP", [](PreviewJob& job) { job.BindOnShortEdge(); }, ". 2nw 1nw 3nw 4nw"},
        {"LLL", [](PreviewJob& job) { job.BindOnShortEdge(); }, ". 1ne 2sw 3ne"},
        {"LLL", [](PreviewJob& job) { job.BindOnLongEdge(); }, ". 2ne 1ne 3ne"},
        {"LL", [](PreviewJob& job) { job.BindOnShortEdge(), job.request.Booklet = 1, job.request.PagesPerSheet = 2; },
         "1ne 2ne"},
    });
}

TEST_CASE("a missing or damaged page file leaves blank paper") {
    PreviewJob job("PPPPPPPP");
    job.request.BannerMode = 1;
    const auto fileOf = [](int number, WORD bitCount = 24) {
        return PreviewJob::BitmapFile(
            {15, 20}, [=](int, int) { return PreviewJob::ColorOfFile(number); }, bitCount);
    };
    // Built from file 99, so a damaged file that was drawn all the same would show as 99 instead
    // of blank.
    const auto patched = [&](size_t offset, LONG value) {
        Bytes file = fileOf(99);
        std::memcpy(&file[offset], &value, sizeof value);
        return file;
    };
    constexpr size_t kInfo = sizeof(BITMAPFILEHEADER);
    job.WriteFile(2, fileOf(2, 32));
    job.WriteFile(3, fileOf(3, 8));
    job.WriteFile(4, patched(0, 'X'));
    job.WriteFile(5, patched(kInfo + offsetof(BITMAPINFOHEADER, biCompression), BI_RLE8));
    job.WriteFile(6, patched(kInfo + offsetof(BITMAPINFOHEADER, biWidth), 0x7FFFFFFF));
    const Bytes cut = fileOf(7);
    // The whole file has 14 + 40 + 20 * 48 = 1014 bytes. The 676 that are left hold 12 of the 20
    // rows, so the middle of the sheet, where the colour is read, is still there.
    job.WriteFile(7, ByteView(cut).first(cut.size() * 2 / 3));
    job.WriteFile(8, ByteView(cut).first(20));
    job.Show([](PreviewWindow preview) {
        ShowAsGrid(preview);
        CHECK(SheetsInView(preview, PreviewJob::kSheetPixels) == "_ 2 _ _ _ _ 7 _");
    });
}

TEST_CASE("the job's page files are gone afterwards, and no others") {
    PreviewJob job("PP");
    PreviewJob other("P");
    other.request.JobId = 43;
    other.WriteMarkedFiles(1);
    job.BindOnLongEdge();
    job.request.Copies = 2;
    job.request.Collate = TRUE;
    job.WriteMarkedFiles(6);
    job.Show([](PreviewWindow) {});
    // Two collated copies of two sides use numbers up to 5, as in the spreads above, so 6 lies
    // just past the job's last file and must survive.
    for (int number = 1; number <= 6; ++number)
        CHECK(exists(job.FilePath(number)) == (number == 6));
    CHECK(exists(other.FilePath(1)));
}
