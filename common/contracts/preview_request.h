#pragma once

// What the print processor tells the preview window of a job. Both records hold pointers, so their
// sizes differ between x86 and x64.

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "common/text.h"

// The most sheets that an asynchronous request reports and carries.
inline constexpr LONG kMostPreviewSheets = 8000;

// One printed side. The paper's sizes and offsets are in pixels of the x resolution on both axes.
struct PreviewPageRecord {
    LONG PaperSize;
    float PhysicalWidth;
    float PhysicalHeight;
    float BitmapWidth;
    float BitmapHeight;
    float OffsetY;
    float OffsetX;
    LONG Orientation;
    // In a payload this only tells, by not being null, that another record follows.
    PreviewPageRecord* Next;
    void* Reserved[2];
    // What the sheet's bitmap covers: its printable area, as it lies on the sheet that is shown with its
    // pages upright, in shares of that sheet's width and height. All 0 when unknown.
    float PictureLeft;
    float PictureTop;
    float PictureRight;
    float PictureBottom;
};

struct PrintPreviewRequest {
    wchar_t StringModulePath[512];
    LONG JobId;
    wchar_t PrinterName[256];
    wchar_t DocumentName[256];
    BYTE Reserved1[204];
    LONG SheetCount;
    LONG PlacementMode;
    BOOL ReverseOrder;
    LONG LayoutKind;
    BOOL PageBorders;
    BOOL ReverseSheetOrder;
    LONG Copies;
    BOOL Collate;
    LONG Duplex;
    BOOL ManualDuplex;
    LONG Color;
    LONG PagesPerSheet;
    BOOL ShortEdgeFlip;
    BOOL LongEdgeFlip;
    LONG ScalePercent;
    BOOL BookletSwap;
    BOOL PageMarks;
    LONG Reserved2[2];
    LONG Booklet;
    LONG PosterCellCount;
    BOOL PaperSizeOverride;
    BOOL PaperSizeForced;
    LONG ResolutionX;
    LONG ResolutionY;
    LONG Reserved3;
    LONG PosterGridSize;
    BOOL BannerMode;
    LONG Reserved4;
    BOOL NupTurned;
    // Without meaning in a payload, where the records follow the request.
    PreviewPageRecord* PageList;
    // The size of each page record as the sender wrote it: 0 from a sender that predates the picture's
    // place, whose records end before PictureLeft.
    LONG PageRecordSize;
    // In a payload, the bytes of the records that follow the request: SheetCount x PageRecordSize.
    LONG PageRecordBytes;
    BYTE Reserved5[56];
    BOOL ColorToolFlagCopy;
    BOOL ColorToolFlag;
    wchar_t ColorToolArgument[256];
};

static_assert(sizeof(PreviewPageRecord) == 48 + 3 * sizeof(void*) && offsetof(PreviewPageRecord, Next) == 32 &&
              offsetof(PreviewPageRecord, PictureLeft) == 32 + 3 * sizeof(void*));
static_assert(sizeof(PrintPreviewRequest) == 2960 + sizeof(void*) &&
              offsetof(PrintPreviewRequest, SheetCount) == 2256 && offsetof(PrintPreviewRequest, Booklet) == 2332 &&
              offsetof(PrintPreviewRequest, PageList) == 2376 &&
              offsetof(PrintPreviewRequest, PageRecordSize) == 2376 + sizeof(void*));

// The first form of a record, which ends before the picture's place.
inline constexpr size_t kShortPreviewPageRecordSize = offsetof(PreviewPageRecord, PictureLeft);

// The size of the records that the request describes, or nothing for a size that this build cannot read.
inline std::optional<size_t> PageRecordSizeOf(const PrintPreviewRequest& request) {
    if (request.PageRecordSize == 0 || request.PageRecordSize == LONG{kShortPreviewPageRecordSize})
        return kShortPreviewPageRecordSize;
    if (request.PageRecordSize == LONG{sizeof(PreviewPageRecord)})
        return sizeof(PreviewPageRecord);
    return std::nullopt;
}

// A record of the sender's size, in this build's form: what the sender's lacks is 0.
inline PreviewPageRecord ReadPageRecord(const void* from, size_t size) {
    PreviewPageRecord record = {};
    std::memcpy(&record, from, std::min(size, sizeof record));
    return record;
}

// The export of the preview module. It answers 1 when the user chose Print.
using DisplayPrintPreviewFunction = BYTE WINAPI(const PrintPreviewRequest* request);
inline constexpr char kDisplayPrintPreviewName[] = "BDisplayQKPrintPreview";

// The file in which the render side leaves a sheet's picture. Sheets count from 1.
inline std::wstring PageBitmapFileName(LONG jobId, LONG sheet) {
    return Format(L"[j%04d]-[p%02d].bmp", jobId, sheet);
}
