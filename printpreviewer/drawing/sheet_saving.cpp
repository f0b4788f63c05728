#include "printpreviewer/drawing/sheet_saving.h"

#include <commdlg.h>

#include "printpreviewer/drawing/bitmap_file.h"
#include "printpreviewer/drawing/sheet_drawing.h"
#include "printpreviewer/preview_texts.h"
#include "printpreviewer/resources/ids.h"

namespace {

using namespace std::literals;

std::optional<std::wstring> ShowSaveBitmapDialog(const std::wstring& title) {
    const std::wstring filter = OwnText(IDS_IMAGE_FILES) + L" (*.bmp)\0*.bmp\0"s;
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    dialog.lpstrDefExt = L"bmp";
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    return path;
}

// Answers whether to go on with the next sheet.
bool SaveSheet(const CPreviewDocument& document, const ShownSheet& sheet, int resolution) {
    const PreviewPage* page = FirstPageOf(document, sheet);
    if (!page)
        return true;
    const int position = GetSheetPosition(document, sheet.side, 1);
    const auto path = ShowSaveBitmapDialog(FillNumbers(OwnText(IDS_SAVE_TITLE), {position + 1, resolution}));
    if (!path)
        return false;

    const SheetCells cells = LayoutSheetCells(document, *page);
    const SIZE size = ToPixels(cells.sheet, resolution);
    const RECT bounds = {0, 0, std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)};
    const auto picture = Dib::Create(bounds.right, bounds.bottom, 24);
    if (!picture) {
        ShowErrorBox(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    PatBlt(picture->DC(), 0, 0, bounds.right, bounds.bottom, WHITENESS);
    DrawSheetPictures(picture->DC(), document, sheet, position, cells, bounds, resolution);
    if (const DWORD error = WriteBitmapFile(path->c_str(), *picture))
        ShowErrorBox(error);
    return true;
}

}  // namespace

void SavePagesAsBitmaps(const CPreviewDocument& document, int resolution) {
    const int count = CountDrawableSheets(document);
    for (int index = 0; index < count; ++index) {
        if (!SaveSheet(document, ShownSheetAt(document, index), resolution))
            return;
    }
}
