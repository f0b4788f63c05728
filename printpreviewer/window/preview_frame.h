#pragma once

#include <commctrl.h>
#include <shellapi.h>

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

    // On the window's thread. The document must outlive this object.
    void AttachPreviewDocument(const CPreviewDocument& document);
    bool WasPrintChosen() const { return printChosen_; }

private:
    // In the client area as it is seen: the sheets and their rulers are never mirrored.
    struct ViewRects {
        RECT horizontalRuler;
        RECT verticalRuler;
        RECT canvas;
    };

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
