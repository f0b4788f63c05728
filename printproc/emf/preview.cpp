#include "printproc/emf/preview.h"

#include "common/contracts/preview_request.h"
#include "common/guarded.h"
#include "common/module.h"
#include "common/printer_access.h"
#include "common/spooler.h"
#include "common/system_info.h"
#include "printproc/async_ui/async_ui_sender.h"
#include "printproc/devmode.h"
#include "printproc/driver_files.h"

namespace {

using PageRecords = std::vector<PreviewPageRecord>;

constexpr size_t kStringModulePathSize = 256;

std::optional<SIZE> ReadPageBitmapSize(LONG jobId, LONG sheet) {
    constexpr WORD kBitmapSignature = MAKEWORD('B', 'M');
    const std::wstring folder = TemporaryFolder();
    const std::wstring path = folder + PageBitmapFileName(jobId, sheet);
    if (folder.empty() || path.size() >= MAX_PATH)
        return std::nullopt;
    const UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    BYTE headers[sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)];
    DWORD size = 0;
    if (!file || !ReadFile(file.get(), headers, sizeof headers, &size, nullptr))
        return std::nullopt;
    ByteReader reader(ViewBytes(headers, size));
    const auto header = reader.Read<BITMAPFILEHEADER>();
    const auto info = reader.Read<BITMAPINFOHEADER>();
    if (!header || !info || header->bfType != kBitmapSignature || info->biSize != sizeof *info)
        return std::nullopt;
    return SIZE{info->biWidth, static_cast<LONG>(std::abs(LONGLONG{info->biHeight}))};
}

// For each side, the page whose DEVMODE describes it.
std::vector<DWORD> ListSheetPages(const CJobContext& job) {
    std::vector<DWORD> pages;
    if (job.JobSettings.Booklet && job.PageCount > 1) {
        for (DWORD side = 1; side <= 2 * BookletSheetCount(job.PageCount); ++side)
            pages.push_back(side);
    } else if (job.JobSettings.PosterPrinting) {
        const size_t tiles = job.GetPosterTiles().size();
        for (DWORD page = 1; page <= job.PageCount; ++page)
            pages.insert(pages.end(), tiles, page);
    } else {
        pages = BuildSheetStarts(job.PageCount, job.PlayedPagesPerSheet, false);
    }
    return pages;
}

// Clockwise as seen, which turns the page's top towards the sheet's right.
int QuarterTurnsOf(const XFORM& transform) {
    if (std::abs(transform.eM12) > std::abs(transform.eM11))
        return transform.eM12 > 0 ? 1 : 3;
    return transform.eM11 < 0 ? 2 : 0;
}

struct Shares {
    float left;
    float top;
    float right;
    float bottom;
};

// The bitmap is the printable area. The preview shows it with the pages upright, so the sheet that it
// draws is this one turned back by the turn with which the pages were played.
Shares PictureSharesOf(const DeviceCaps& caps, const std::optional<XFORM>& played) {
    if (caps.Physical.cx <= 0 || caps.Physical.cy <= 0)
        return {};
    const float width = static_cast<float>(caps.Physical.cx);
    const float height = static_cast<float>(caps.Physical.cy);
    Shares shares = {caps.Offset.x / width, caps.Offset.y / height, (caps.Offset.x + caps.Printable.cx) / width,
                     (caps.Offset.y + caps.Printable.cy) / height};
    const int turns = played ? (4 - QuarterTurnsOf(*played)) % 4 : 0;
    for (int turn = 0; turn < turns; ++turn)
        shares = {1 - shares.bottom, shares.left, 1 - shares.top, shares.right};
    return shares;
}

// A sheet of two or six cells whose pages were played a quarter turned. Layout kind 3, and a kind outside 1 to 5,
// take such a sheet as turned whichever way its cells lie, as their n-up order does. A sheet that its DEVMODE turned
// is described as it is.
bool IsTurnedForUprightPages(const CJobContext& job) {
    if (job.JobSettings.LayoutByDevmode || !TurnsSheetForCells(job.PlayedPagesPerSheet))
        return false;
    if (!job.IsLayoutKindAnyBut3())
        return true;
    return job.PreviewPageTransform && QuarterTurnsOf(*job.PreviewPageTransform) % 2 != 0;
}

PreviewPageRecord DescribeSheet(CJobContext& job, DEVMODEW& devmode, SIZE bitmap) {
    job.ResetDCWithJobValues(devmode);
    const DeviceCaps caps = DeviceCaps::Of(job.PrinterDc);
    const float squaring = caps.Resolution.cy > 0 ? static_cast<float>(caps.Resolution.cx) / caps.Resolution.cy : 1;
    PreviewPageRecord record = {};
    record.PaperSize = devmode.dmPaperSize;
    record.PhysicalWidth = static_cast<float>(caps.Physical.cx);
    record.PhysicalHeight = caps.Physical.cy * squaring;
    record.BitmapWidth = static_cast<float>(bitmap.cx);
    record.BitmapHeight = static_cast<float>(bitmap.cy);
    record.OffsetX = static_cast<float>(caps.Offset.x);
    record.OffsetY = caps.Offset.y * squaring;
    record.Orientation = devmode.dmOrientation;
    const Shares picture = PictureSharesOf(caps, job.PreviewPageTransform);
    record.PictureLeft = picture.left;
    record.PictureTop = picture.top;
    record.PictureRight = picture.right;
    record.PictureBottom = picture.bottom;
    // The preview turns such a sheet so that its pages are upright.
    if (IsTurnedForUprightPages(job)) {
        record.Orientation = record.Orientation == DMORIENT_PORTRAIT ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        std::swap(record.PhysicalWidth, record.PhysicalHeight);
        std::swap(record.BitmapWidth, record.BitmapHeight);
    }
    return record;
}

// Linked in order. None when a page has no DEVMODE.
PageRecords BuildPreviewPageList(CJobContext& job, const std::vector<DWORD>& sheetPages) {
    PageRecords records;
    SIZE bitmap = {};
    for (const DWORD page : sheetPages) {
        DEVMODEW* devmode = job.PageDevmode(page);
        if (!devmode)
            return {};
        bitmap = ReadPageBitmapSize(job.Handle.JobId, static_cast<LONG>(records.size()) + 1).value_or(bitmap);
        records.push_back(DescribeSheet(job, *devmode, bitmap));
    }
    for (size_t index = 1; index < records.size(); ++index)
        records[index - 1].Next = &records[index];
    job.ResetDCWithJobValues(*job.SheetDevmode);
    return records;
}

void DescribeDuplex(const CJobContext& job, PrintPreviewRequest& request) {
    request.ManualDuplex = job.JobSettings.ManualDuplex;
    request.Duplex = job.JobDevmode.dmDuplex;
    if (request.Duplex == DMDUP_VERTICAL || request.Duplex == DMDUP_HORIZONTAL) {
        request.ShortEdgeFlip = job.JobSettings.BackRotationSense != 0;
        request.LongEdgeFlip = !request.ShortEdgeFlip;
        request.Duplex = request.ShortEdgeFlip ? DMDUP_HORIZONTAL : DMDUP_VERTICAL;
    }
}

PrintPreviewRequest DescribeJob(const CJobContext& job, HANDLE printer) {
    const JobSettingsBlock& settings = job.JobSettings;
    PrintPreviewRequest request = {};
    CopyText({request.StringModulePath, kStringModulePathSize}, GetStringModulePath(printer));
    CopyText(request.PrinterName, job.Handle.OpenPrinterName.View());
    CopyText(request.DocumentName, job.Handle.DocumentName.View());
    request.JobId = job.Handle.JobId;
    request.PlacementMode = job.PageGeometry.PlacementMode;
    request.PageBorders = settings.PageBorders;
    request.Copies = job.JobDevmode.dmCopies;
    request.Collate = CollateOf(job.JobDevmode);
    DescribeDuplex(job, request);
    request.Color = job.JobDevmode.dmColor;
    request.PagesPerSheet = job.PlayedPagesPerSheet;
    request.ScalePercent = settings.ScalePercent;
    request.PageMarks = settings.PageMarks;
    request.Booklet = settings.Booklet;
    request.PosterGridSize = job.GetPosterGridSize();
    request.PosterCellCount = request.PosterGridSize * request.PosterGridSize;
    request.PaperSizeOverride = settings.PaperSizeOverride;
    request.PaperSizeForced = settings.PaperSizeForced;
    request.ResolutionX = GetDeviceCaps(job.PrinterDc, LOGPIXELSX);
    request.ResolutionY = GetDeviceCaps(job.PrinterDc, LOGPIXELSY);
    request.BannerMode = job.BannerForm;
    request.NupTurned = settings.Mirror;
    request.PageRecordSize = sizeof(PreviewPageRecord);
    request.ColorToolFlag = request.ColorToolFlagCopy = job.PreviewOptions.ColorTool;
    CopyText(request.ColorToolArgument, FieldText(job.PreviewOptions.ColorToolArgument));
    return request;
}

bool ShowPreviewInProcess(HANDLE printer, const PrintPreviewRequest& request) {
    wchar_t path[MAX_PATH];
    if (!CPrinterAccess(printer).GetComponentPath(Component::PreviewModule, path))
        return false;
    const UniqueModule module(LoadLibraryW(path));
    const auto display = FindExport<DisplayPrintPreviewFunction>(module.get(), kDisplayPrintPreviewName);
    return display && display(&request);
}

AsyncUIRequest MakePreviewPayload(PrintPreviewRequest request, PageRecords records) {
    request.SheetCount = std::min(request.SheetCount, kMostPreviewSheets);
    records.resize(request.SheetCount);
    request.PageRecordBytes = static_cast<LONG>(std::span(records).size_bytes());
    Bytes record;
    AppendBytes(record, BytesOf(request));
    AppendBytes(record, ViewBytes(records.data(), std::span(records).size_bytes()));
    return MakeAsyncUIRequest(AsyncUIEntryPoint::PrintPreview, record);
}

bool ShowPreviewOnDesktop(HANDLE printer, const PrintPreviewRequest& request, const PageRecords& records) {
    const auto queue = QueryRecord<PRINTER_INFO_4W>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return GetPrinterW(printer, 4, buffer, size, needed); });
    AsyncUIRequest payload;
    // A job that nobody can be asked about is printed.
    if (!queue || !Guarded([&] { payload = MakePreviewPayload(request, records); }))
        return true;
    return SendAsyncUIRequest(queue->pPrinterName, kBidiChannel, payload);
}

}  // namespace

bool AskWhetherToPrint(CJobContext& job) {
    const UniquePrinter printer = OpenPrinterByName(job.Handle.OpenPrinterName.Get());
    if (!printer || job.GetDocumentPageCount() == 0)
        return false;
    PrintPreviewRequest request = DescribeJob(job, printer.get());
    const std::vector<DWORD> sheetPages = ListSheetPages(job);
    PageRecords records = BuildPreviewPageList(job, sheetPages);
    request.SheetCount = static_cast<LONG>(sheetPages.size());
    request.PageList = records.empty() ? nullptr : records.data();
    // From Windows 6 on the spooler has no desktop.
    return GetWindowsVersion() < kWindowsVista ? ShowPreviewInProcess(printer.get(), request)
                                               : ShowPreviewOnDesktop(printer.get(), request, records);
}
