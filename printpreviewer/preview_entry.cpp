// The module's export: shows a job's sheets on the calling thread and answers whether to print them.

#include <cstring>

#include "common/contracts/preview_request.h"
#include "common/guarded.h"
#include "common/module.h"
#include "printpreviewer/document/page_files.h"
#include "printpreviewer/preview_texts.h"
#include "printpreviewer/resources/ids.h"
#include "printpreviewer/window/preview_frame.h"

namespace {

struct PreviewRunState {
    const PrintPreviewRequest& request;
    CPreviewFrame& frame;
    // The loader's until it has offered it to the frame.
    std::unique_ptr<CPreviewDocument>& document;
};

void LoadPreviewDocument(PreviewRunState& run) {
    const WaitCursor waiting;
    run.document = BuildPreviewDocument(run.request);
    if (run.document)
        run.frame.OfferPreviewDocument(*run.document);
}

DWORD WINAPI LoaderThread(void* state) {
    auto* run = static_cast<PreviewRunState*>(state);
    return run && run->request.PageList && Guarded([&] { LoadPreviewDocument(*run); }) && run->document;
}

// A dialog's own loop can swallow the closed frame's WM_QUIT, so that one is never waited for.
bool NextMessage(const CPreviewFrame& frame, MSG& message) {
    if (frame.Handle())
        return GetMessageW(&message, nullptr, 0, 0) > 0;
    return PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT;
}

void RunMessageLoop(CPreviewFrame& frame) {
    MSG message = {};
    while (NextMessage(frame, message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // It is the host that is ending, and its own loop must hear of that too.
    if (frame.Handle()) {
        DestroyWindow(frame.Handle());
        PostQuitMessage(static_cast<int>(message.wParam));
    }
}

bool CreateFrame(CPreviewFrame& frame) {
    const std::wstring title = LocalizedText(PreviewText::Title, L"qk preview");
    UniqueMenu menu(LoadMenuW(ThisModule(), MakeIntResource(IDR_PREVIEW_MENU)));
    if (!frame.Create(0, L"Preview", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, GetForegroundWindow(), menu.get()))
        return false;
    menu.release();
    return true;
}

bool RunPreviewWindow(const PrintPreviewRequest& request) {
    LoadStringModule(request.StringModulePath);
    // Declared first, so that it outlives the threads that the frame waits for.
    std::unique_ptr<CPreviewDocument> document;
    CPreviewFrame frame(request);
    PreviewRunState run = {request, frame, document};
    if (!CreateFrame(frame))
        return false;
    SetForegroundWindow(frame.Handle());
    const UniqueHandle loader(CreateThread(nullptr, 0, LoaderThread, &run, 0, nullptr));
    ShowWindow(frame.Handle(), SW_SHOW);
    RunMessageLoop(frame);

    if (loader)
        WaitForSingleObject(loader.get(), INFINITE);
    if (document)
        Guarded([&] { DeletePageBitmaps(*document); });
    return frame.WasPrintChosen();
}

// The block may come from another process: it need not be aligned, nor its texts terminated.
PrintPreviewRequest CopyRequest(const void* block) {
    PrintPreviewRequest copy;
    std::memcpy(&copy, block, sizeof copy);
    for (const auto text : std::initializer_list<std::span<wchar_t>>{copy.StringModulePath, copy.PrinterName,
                                                                     copy.DocumentName, copy.ColorToolArgument})
        text.back() = L'\0';
    return copy;
}

}  // namespace

extern "C" BYTE WINAPI BDisplayQKPrintPreview(const PrintPreviewRequest* request) {
    return request && Guarded(false, [&] {
               const PrintPreviewRequest copy = CopyRequest(request);
               return copy.SheetCount > 0 && copy.SheetCount <= kMostPreviewSheets && PageRecordSizeOf(copy) &&
                      RunPreviewWindow(copy);
           });
}
