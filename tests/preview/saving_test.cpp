/*
 * Saves sheets through the preview's own command, with the file dialog replaced by a list of
 * paths, and reads the files back. The tests look at the bitmap's format, at the handling of
 * failure and Cancel, and at the order of a booklet's halves.
 */
#include <commdlg.h>

#include "tests/preview/preview_job.h"
#include "tests/support/test.h"

using standin::PreviewWindow;

namespace {

// Saves at 100%, giving these paths and then cancelling. Answers the titles of the dialogs.
std::vector<std::wstring> SaveAs(PreviewJob& job, const std::vector<standin::Path>& paths) {
    std::vector<std::wstring> titles;
    const auto dialogs = STANDIN_OVERRIDE(GetSaveFileNameW, [&](auto, OPENFILENAMEW* dialog) -> BOOL {
        titles.push_back(dialog->lpstrTitle);
        // The title is already counted, so dialog n gets path n - 1. After the last path the
        // comparison fails first, which answers Cancel and keeps the index in range.
        return titles.size() <= paths.size() &&
               CopyText({dialog->lpstrFile, dialog->nMaxFile}, paths[titles.size() - 1].native());
    });
    job.Show([](PreviewWindow preview) {
        // At 100% a saved sheet has 96 dpi, the size that the tests expect.
        preview.Command(IDM_ZOOM_100);
        preview.Command(IDM_SAVE_AS);
    });
    return titles;
}

// As Windows reads the file.
standin::Picture LoadPicture(const standin::Path& path, SIZE size) {
    const UniqueBitmap loaded(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    REQUIRE(static_cast<bool>(loaded));
    standin::Picture picture(size.cx, size.cy);
    DrawStateW(picture.DC(), nullptr, nullptr, reinterpret_cast<LPARAM>(loaded.get()), 0, 0, 0, 0, 0, DST_BITMAP);
    return picture;
}

}  // namespace

TEST_CASE("a sheet is saved with the smallest depth that holds its colours") {
    struct Depth {
        int colors;
        WORD bitCount;
        DWORD pixelsOffset;
    };
    // The pixels follow 54 bytes of headers and a colour table of four bytes an entry: 54 + 2 * 4
    // = 62, 54 + 16 * 4 = 118 and 54 + 256 * 4 = 1078. Seventeen colours already take the full
    // table of 256, and 24 bits need none.
    const std::vector<Depth> depths = {{2, 1, 62}, {16, 4, 118}, {17, 8, 1078}, {256, 8, 1078}, {257, 24, 54}};
    const auto colorAt = [](int colors, int x, int y) -> COLORREF {
        // The sum runs without a gap from 0 to 143 + 191 * 7 = 1480, so every index occurs even
        // with 257 colours, and each index has a colour of its own.
        const int index = (x + y * 7) % colors;
        return index == 1 ? RGB(255, 255, 255) : index * 1001;
    };
    const SIZE size = PreviewJob::kSheetPixels;
    const ScratchFolder folder;
    PreviewJob job("PPPPP");
    job.request.BannerMode = 1;
    std::vector<standin::Path> paths;
    for (const Depth& depth : depths) {
        paths.push_back(folder / Format(L"%d.bmp", depth.colors));
        // The path is added first, so its count is the page number, starting at 1.
        job.WriteFile(paths.size(), PreviewJob::BitmapFile(size, std::bind_front(colorAt, depth.colors)));
    }
    SaveAs(job, paths);

    for (size_t index = 0; index < depths.size(); ++index) {
        const Bytes file = standin::ReadWholeFile(paths[index]);
        ByteReader reader(file);
        const auto header = reader.Read<BITMAPFILEHEADER>().value();
        // The file header is packed, so its DWORDs are misaligned; the braces make a copy to
        // compare.
        CHECK(DWORD{header.bfSize} == file.size());
        CHECK(DWORD{header.bfOffBits} == depths[index].pixelsOffset);
        CHECK(reader.Read<BITMAPINFOHEADER>().value().biBitCount == depths[index].bitCount);

        const standin::Picture picture = LoadPicture(paths[index], size);
        int wrongPixels = 0;
        for (int pixel = 0; pixel < size.cx * size.cy; ++pixel) {
            const int x = pixel % size.cx, y = pixel / size.cx;
            wrongPixels += picture.At(x, y) != colorAt(depths[index].colors, x, y);
        }
        CHECK(wrongPixels == 0);
    }
}

TEST_CASE("saving goes on after a file that cannot be written, and ends at Cancel") {
    const ScratchFolder folder;
    standin::MessageBoxes boxes;
    PreviewJob job("PPP");
    // Two copies give more pages than there are paths, so a fourth dialog opens to be cancelled.
    job.request.Copies = 2;
    // The folder "missing" does not exist, so the second file fails, with one message, and the
    // third must still be saved.
    const auto titles = SaveAs(job, {folder / "1.bmp", folder / "missing" / "2.bmp", folder / "3.bmp"});
    REQUIRE(titles.size() == 4);
    CHECK(titles[1] == L"Save Page 2 to Bitmap (96 dpi)");
    CHECK(exists(folder / "3.bmp"));
    REQUIRE(boxes.All().size() == 1);
    CHECK(boxes.All()[0].caption == L"qk preview");
}

TEST_CASE("a booklet that the preview composes itself has its blank halves at the end") {
    const ScratchFolder folder;
    PreviewJob job("PPPPPP");
    job.request.LayoutKind = 3;
    job.WriteMarkedFiles(4);
    const std::vector paths = {folder / "1.bmp", folder / "2.bmp", folder / "3.bmp", folder / "4.bmp"};
    // A fifth side would open a fifth dialog and add a title.
    CHECK(SaveAs(job, paths).size() == 4);

    // The names are swapped on purpose: the booklet's sheet lies across, 192 wide and 144 high.
    const auto [height, width] = PreviewJob::kSheetPixels;
    std::string halves;
    for (const auto& path : paths) {
        const standin::Picture sheet = LoadPicture(path, {width, height});
        // One point in each half, x 64 and 144, at a height of 96, below the black marks.
        for (const int x : {width / 3, width * 3 / 4})
            halves += sheet.At(x, height * 2 / 3) == RGB(255, 255, 255) ? '_' : '#';
    }
    // Six pages fill eight halves. The first sheet carries pages 8 and 1 outside and 2 and 7
    // inside, so the blank pages 7 and 8 are the outer left and inner right halves.
    CHECK(halves == "_##_####");
}
