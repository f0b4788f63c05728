// A preview module whose user prints a job of two sheets and cancels any other.

#include "common/contracts/preview_request.h"

extern "C" BYTE WINAPI BDisplayQKPrintPreview(const PrintPreviewRequest* request) {
    const PreviewPageRecord* second = request->PageList ? request->PageList->Next : nullptr;
    return request->SheetCount == 2 && second && !second->Next;
}
