#pragma once

#include "printpreviewer/drawing/sheet_drawing.h"
#include "printpreviewer/window/preview_window_base.h"
#include "printpreviewer/window/rulers.h"

// What the canvas tells its frame.
inline constexpr UINT kViewMovedMessage = WM_USER + 19;
inline constexpr UINT kPageChangedMessage = WM_USER + 61;

enum class ZoomMode { Percent = 1, PageWidth, WholePage, TwoPages };

// The scrolling window in which the sheets lie. It keeps the zoom and the current page.
class CPreviewCanvas : public CPreviewWindowBase {
public:
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetStatusBar(HWND statusBar) { statusBar_ = statusBar; }
    void ShowDocument(const CPreviewDocument& document);
    // The percentage counts only for ZoomMode::Percent.
    void SetZoomMode(ZoomMode mode, int percent = 0);
    // Pixels to the sheet's inch.
    int DisplayResolution() const { return displayResolution_; }
    // With the zero point in the canvas's client area.
    RulerView GetRulerView() const;

    bool CanMovePage(int delta) const;
    // Brings the page into view. Answers whether it is another one.
    bool MovePage(int delta);

    // Around the frame's being moved or resized by the user.
    void EnterSizeMove();
    void ExitSizeMove();

private:
    HWND Frame() const { return GetAncestor(Handle(), GA_ROOT); }
    void ApplyZoom();
    void FitZoom(int across, int down);
    int CountColumns() const;
    void UpdateCanvasLayout();
    POINT Origin() const;
    int PageAfter(int delta) const;
    void BringIntoView(int position);

    void OnScroll(int bar, WPARAM request);
    void OnPaint();
    bool OnQueryNewPalette();
    void OnPaletteChanged(HWND changer);
    void UpdatePageStatus() const;
    void SetStatusText(int part, const std::wstring& text) const;

    const CPreviewDocument* document_ = nullptr;
    int drawableSheets_ = 0;
    // An index among the sheets of all copies; -1 while a two-sided job shows only empty places.
    int currentPage_ = 0;
    HWND statusBar_ = nullptr;

    ZoomMode zoomMode_ = ZoomMode::Percent;
    int screenResolution_ = USER_DEFAULT_SCREEN_DPI;
    int displayResolution_ = 60;
    SheetGrid grid_;
    SIZE extent_ = {-1, -1};
    bool layingOut_ = false;

    int moveDepth_ = 0;
    bool paintedDuringMove_ = false;
    UniquePalette palette_;
    bool mustRealizePalette_ = false;
};
