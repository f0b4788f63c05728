#pragma once

#include <commctrl.h>
#include <shellapi.h>

#include <atomic>
#include <vector>

#include "common/critical_section.h"
#include "printpreviewer/window/preview_canvas.h"
#include "printpreviewer/window/preview_toolbar.h"

// The preview's top window: menu, toolbar, rulers and status bar around the canvas.
class CPreviewFrame : public CPreviewWindowBase {
public:
    explicit CPreviewFrame(const PrintPreviewRequest& request);
    // Waits for the threads that it started.
    ~CPreviewFrame() override;

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // From the loader's thread. The window's thread attaches the document when the message that this posts
    // arrives, through whichever loop is running then: the user may be holding a menu open or moving the
    // window. The document must outlive this object.
    void OfferPreviewDocument(const CPreviewDocument& document);
    bool WasPrintChosen() const { return printChosen_; }

private:
    // In the client area as it is seen: the sheets and their rulers are never mirrored.
    struct ViewRects {
        RECT horizontalRuler;
        RECT verticalRuler;
        RECT canvas;
    };

    void AttachPreviewDocument(const CPreviewDocument& document);
    bool OnCreate();
    HWND CreateCanvasParent();
    void OnSize(int width);
    ViewRects ComputeViewRects() const;
    void PaintRulers() const;
    void UpdateNavigationButtons() const;
    bool OnKeyUp(WPARAM key);
    void OnNotify(NMHDR& notification) const;
    void OnDropFiles(HDROP drop) const;

    bool OnPreviewCommand(int command, int notification);
    void SelectZoomCommand(int command);
    void Finish(bool print);
    void SaveAs();
    void EnhanceImages();
    static DWORD WINAPI EnhancementThread(void* frame);

    const std::wstring printerName_;
    const bool withColorTool_;
    const std::wstring colorToolArgument_;
    const CPreviewDocument* document_ = nullptr;
    // A message names no document, so that one posted by another program finds nothing here.
    std::atomic<const CPreviewDocument*> offeredDocument_ = nullptr;
    // Set before the loader starts, and read by it.
    HWND offersTo_ = nullptr;

    CPreviewToolbar toolbar_;
    // Only in a mirrored frame.
    CPreviewWindowBase canvasHolder_;
    CPreviewCanvas canvas_;
    HWND statusBar_ = nullptr;
    int zoomCommand_;
    bool rulersInInches_;
    bool printChosen_ = false;

    // Keeps saving and image enhancement apart.
    CriticalSection lock_;
    std::vector<UniqueHandle> enhancementThreads_;
};
