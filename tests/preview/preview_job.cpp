/*
 * Builds a preview request in memory, writes the page bitmaps that go with it and calls the
 * preview module's exported function. The request points into the records, and the file names
 * depend on its job number, so both have to stay as they are once they are in use. Files written
 * through the job are deleted with it.
 */
#include "tests/preview/preview_job.h"

#include <shlobj.h>

#include "common/module.h"

// The records get their final number at once, because each points to the next and the request to
// the first: resizing the vector later would leave these pointers dangling. At 600 dpi, 900 by
// 1200 is 1.5 by 2 inches, which makes 144 by 192 pixels at 96 dpi. A letter other than P counts
// as landscape.
PreviewJob::PreviewJob(std::string_view sheets)
    : records(sheets.size()), module_(LoadLibraryW((standin::BuiltDriverFolder() / L"pagepreview.dll").c_str())) {
    standin::Require(static_cast<bool>(module_), "loading the preview");
    for (size_t index = 0; index < records.size(); ++index) {
        const bool upright = sheets[index] == 'P';
        records[index].PhysicalWidth = upright ? 900 : 1200;
        records[index].PhysicalHeight = upright ? 1200 : 900;
        records[index].Orientation = upright ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
        records[index].Next = index + 1 < records.size() ? &records[index + 1] : nullptr;
    }
    CopyText(request.StringModulePath, (standin::BuiltDriverFolder() / L"orvostrings.dll").native());
    CopyText(request.PrinterName, L"Korvane Orvo 400");
    CopyText(request.DocumentName, L"Report");
    request.JobId = 42;
    request.SheetCount = static_cast<LONG>(records.size());
    request.PageList = records.data();
    request.PageRecordSize = sizeof(PreviewPageRecord);
    request.Copies = request.PagesPerSheet = 1;
    request.Duplex = DMDUP_SIMPLEX;
    request.ScalePercent = 100;
    request.ResolutionX = request.ResolutionY = 600;
}

PreviewJob::~PreviewJob() {
    for (const auto& file : files_)
        DeleteFileW(file.c_str());
}

Bytes PreviewJob::BitmapFile(SIZE size, const std::function<COLORREF(int, int)>& paint, WORD bitCount) {
    Bytes rows;
    // A positive height in the header means that the bottom row comes first.
    for (int y = size.cy - 1; y >= 0; --y) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF color = paint(x, y);
            const RGBQUAD pixel = {GetBValue(color), GetGValue(color), GetRValue(color), 0};
            // RGBQUAD starts with blue, green and red, so 24 bits take its first three bytes and
            // 32 bits all four.
            AppendBytes(rows, ViewBytes(&pixel, bitCount / 8));
        }
        // Rows are padded to a multiple of four bytes: five 24-bit pixels take 15 bytes and become
        // 16.
        rows.resize((rows.size() + 3) / 4 * 4);
    }
    constexpr DWORD kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    Bytes file;
    AppendBytes(file,
                BytesOf(BITMAPFILEHEADER{'B' | 'M' << 8, static_cast<DWORD>(kHeaders + rows.size()), 0, 0, kHeaders}));
    AppendBytes(file, BytesOf(BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, bitCount, BI_RGB, 0, 0, 0,
                                               0, 0}));
    AppendBytes(file, rows);
    return file;
}

// Uses the job number of the moment, so a test that changes JobId has to do so before it writes
// files.
standin::Path PreviewJob::FilePath(int number) const {
    wchar_t folder[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder);
    return standin::Path(folder) / PageBitmapFileName(request.JobId, number);
}

void PreviewJob::WriteFile(int number, ByteView content) {
    // The path is noted before the write, so that even a half-written file is deleted in the end.
    standin::WriteWholeFile(files_.emplace_back(FilePath(number)), content);
}

void PreviewJob::WriteMarkedFiles(int count, SIZE size) {
    for (int number = 1; number <= count; ++number) {
        WriteFile(number, BitmapFile(size, [&](int x, int y) {
                      // On a sheet of 144 by 192 the mark covers x below 57 and y below 76.
                      return x < size.cx * 2 / 5 && y < size.cy * 2 / 5 ? RGB(0, 0, 0) : ColorOfFile(number);
                  }));
    }
}

// Call only one of the two binding methods on a job, since neither clears the other's flag.
void PreviewJob::BindOnLongEdge() {
    request.Duplex = DMDUP_VERTICAL;
    request.LongEdgeFlip = TRUE;
}

void PreviewJob::BindOnShortEdge() {
    request.Duplex = DMDUP_HORIZONTAL;
    request.ShortEdgeFlip = TRUE;
}

BYTE PreviewJob::Call() {
    return FindExport<DisplayPrintPreviewFunction>(module_.get(), kDisplayPrintPreviewName)(&request);
}

BYTE PreviewJob::Show(const standin::PreviewUser::Script& script) {
    // The scripted user must exist before the call, which shows the window it works on.
    standin::PreviewUser user(script);
    const BYTE answer = Call();
    standin::Require(user.Finish() == 1, "showing the preview");
    return answer;
}
