/*
 * Turns a preview request that arrives as raw bytes into one with valid local pointers and passes
 * it to the preview DLL of the printer's driver. RelayPreviewRequest checks the sheet count and
 * record size, copies the page records behind the header into a vector and relinks them, then
 * loads the DLL and calls its export. A missing printer, DLL or export yields false.
 */
#include "oemui/doceventdlg/preview_relay.h"

#include "common/driver_ini.h"
#include "common/module.h"
#include "oemui/doceventdlg/printers.h"
#include "oemui/doceventdlg/records.h"

namespace {

// The sender's pointers only tell how far the list goes.
void Relink(std::vector<PreviewPageRecord>& pages) {
    bool goesOn = true;
    for (size_t index = 0; index < pages.size(); ++index) {
        // Once the chain stops it stays stopped: if the second of three pages has no Next, the
        // first links to the second and the other two get null.
        goesOn = goesOn && pages[index].Next && index + 1 < pages.size();
        pages[index].Next = goesOn ? &pages[index + 1] : nullptr;
    }
}

UniqueModule LoadPreviewModule(const wchar_t* printerName) {
    const UniquePrinter printer = OpenNamedPrinter(printerName);
    const std::wstring path = printer ? GetDriverFilePath(printer.get(), L"pagepreview.DLL") : L"";
    return UniqueModule(path.empty() ? nullptr : LoadLibraryW(path.c_str()));
}

}  // namespace

bool RelayPreviewRequest(const void* payload) {
    const auto request = CopyRecord<PrintPreviewRequest>(payload);
    if (request->SheetCount <= 0 || request->SheetCount > kMostPreviewSheets)
        return false;
    // A sender of another version may write records of another size; what does not add up is not read.
    const auto size = PageRecordSizeOf(*request);
    const bool isMarked = request->PageRecordSize != 0;
    if (!size || (isMarked && request->PageRecordBytes != LONGLONG{request->SheetCount} * LONG(*size)))
        return false;
    std::vector<PreviewPageRecord> pages(request->SheetCount);
    const BYTE* from = static_cast<const BYTE*>(payload) + sizeof *request;
    for (PreviewPageRecord& page : pages) {
        page = ReadPageRecord(from, *size);
        from += *size;
    }
    Relink(pages);
    // The request now points into pages, which must therefore outlive the call to display.
    request->PageList = pages.data();
    request->PageRecordSize = sizeof(PreviewPageRecord);
    request->PageRecordBytes = 0;

    const UniqueModule module = LoadPreviewModule(request->PrinterName);
    const auto display = FindExport<DisplayPrintPreviewFunction>(module.get(), kDisplayPrintPreviewName);
    return display && display(request.get());
}
