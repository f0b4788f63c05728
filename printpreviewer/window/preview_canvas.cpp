#include "printpreviewer/window/preview_canvas.h"

#include <commctrl.h>

#include <climits>

#include "printpreviewer/drawing/page_bitmap.h"
#include "printpreviewer/preview_texts.h"
#include "printpreviewer/window/scrolling.h"

namespace {

constexpr int kPageStatusPart = 0;
constexpr int kZoomStatusPart = 1;

LONG ToScrollRange(long long pixels) {
    return static_cast<LONG>(std::clamp<long long>(pixels, 0, INT_MAX));
}

}  // namespace

LRESULT CPreviewCanvas::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (const WindowDC dc(window); IsPaletteDevice(dc.get()))
            palette_.reset(CreateHalftonePalette(dc.get()));
        return 0;
    case WM_SIZE: ApplyZoom(); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, wParam); return 0;
    case WM_QUERYNEWPALETTE: return OnQueryNewPalette();
    case WM_PALETTECHANGED: OnPaletteChanged(reinterpret_cast<HWND>(wParam)); return 0;
    default: return CPreviewWindowBase::WindowProc(window, message, wParam, lParam);
    }
}

void CPreviewCanvas::ShowDocument(const CPreviewDocument& document) {
    screenResolution_ = GetDeviceCaps(WindowDC(Handle()).get(), LOGPIXELSY);
    drawableSheets_ = CountDrawableSheets(document);
    document_ = &document;
    currentPage_ = 0;
    zoomMode_ = ZoomMode::TwoPages;
    ApplyZoom();
    UpdatePageStatus();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void CPreviewCanvas::SetZoomMode(ZoomMode mode, int percent) {
    const int resolution =
        mode == ZoomMode::Percent ? std::max(screenResolution_ * percent / 100, 1) : displayResolution_;
    if (mode == zoomMode_ && resolution == displayResolution_)
        return;
    zoomMode_ = mode;
    displayResolution_ = resolution;
    ApplyZoom();
}

void CPreviewCanvas::ApplyZoom() {
    if (!document_ || layingOut_)
        return;
    layingOut_ = true;
    const ScopeExit done([&] { layingOut_ = false; });
    // Each of the two scroll bars that appears takes room, and the layout is made again for what is left.
    constexpr int kMostRounds = 3;
    for (int round = 0; round < kMostRounds; ++round) {
        const RECT before = ClientRect();
        if (zoomMode_ != ZoomMode::Percent)
            FitZoom(zoomMode_ == ZoomMode::TwoPages ? 2 : 1, zoomMode_ == ZoomMode::PageWidth ? 0 : 1);
        UpdateCanvasLayout();
        if (const RECT after = ClientRect(); EqualRect(&before, &after))
            break;
    }
}

void CPreviewCanvas::FitZoom(int across, int down) {
    const auto percentThatFits = [&](LONG available, LONG sheetUnits) {
        return std::max<LONG>(available, 1) * 100 / std::max<LONG>(ToPixels(sheetUnits, screenResolution_), 1);
    };
    const RECT client = ClientRect();
    const SIZE sheet = document_->GetMaxSheetSize();
    const int percent = std::min(percentThatFits(client.right - GetSystemMetrics(SM_CXHSCROLL), across * sheet.cx),
                                 percentThatFits(client.bottom - GetSystemMetrics(SM_CYVSCROLL), down * sheet.cy));
    displayResolution_ = std::max(percent * screenResolution_ / 100, 1);
}

int CPreviewCanvas::CountColumns() const {
    if (zoomMode_ == ZoomMode::TwoPages)
        return 2;
    if (zoomMode_ == ZoomMode::WholePage && document_->Settings().duplex == DMDUP_SIMPLEX)
        return 1;
    const int fitting = (ClientRect().right + 1) / (grid_.slot.cx + 2 * SheetGrid::kMargin);
    return document_->IsSideBySideDuplex() ? std::max(fitting - fitting % 2, 2) : std::max(fitting, 1);
}

void CPreviewCanvas::UpdateCanvasLayout() {
    grid_.slot = ToPixels(document_->GetMaxSheetSize(), displayResolution_);
    grid_.columns = CountColumns();
    int rows = (document_->CountSides(true) + grid_.columns - 1) / grid_.columns;
    if (document_->IsStackedDuplex())
        rows += rows % 2;
    const auto lengthOf = [](long long count, LONG slot) {
        return ToScrollRange(count * (slot + SheetGrid::kGap) + 2 * SheetGrid::kMargin);
    };
    const SIZE extent = {lengthOf(grid_.columns, grid_.slot.cx), lengthOf(rows, grid_.slot.cy)};

    const RECT client = ClientRect();
    SetScrollExtent(Handle(), SB_HORZ, extent.cx, client.right);
    SetScrollExtent(Handle(), SB_VERT, extent.cy, client.bottom);
    if (extent.cx == extent_.cx && extent.cy == extent_.cy)
        return;
    extent_ = extent;
    for (const int bar : {SB_HORZ, SB_VERT}) {
        if (GetScrollPos(Handle(), bar) != 0)
            SetScrollPos(Handle(), bar, 0, TRUE);
    }
    InvalidateRect(Handle(), nullptr, TRUE);
    PostMessageW(Frame(), kViewMovedMessage, 0, 0);
}

POINT CPreviewCanvas::Origin() const {
    return {SheetGrid::kMargin - GetScrollPos(Handle(), SB_HORZ), SheetGrid::kMargin - GetScrollPos(Handle(), SB_VERT)};
}

RulerView CPreviewCanvas::GetRulerView() const {
    return {Origin(), displayResolution_, document_ ? document_->Settings().resolutionX : 0};
}

int CPreviewCanvas::PageAfter(int delta) const {
    return document_ ? std::clamp(currentPage_ + delta, 0, document_->CountSides(false) - 1) : currentPage_;
}

bool CPreviewCanvas::CanMovePage(int delta) const {
    return PageAfter(delta) != currentPage_;
}

bool CPreviewCanvas::MovePage(int delta) {
    if (!CanMovePage(delta))
        return false;
    currentPage_ = PageAfter(delta);
    BringIntoView(GetSheetPosition(*document_, SideOf(*document_, currentPage_), grid_.columns));
    UpdatePageStatus();
    return true;
}

void CPreviewCanvas::BringIntoView(int position) {
    const auto reveal = [&](int bar, long long start, LONG length, LONG room) {
        const long long shownAt = start - GetScrollPos(Handle(), bar);
        if (shownAt >= 0 && shownAt + SheetGrid::kMargin + length <= room)
            return;
        SetScrollPos(Handle(), bar, ToScrollRange(start), TRUE);
        InvalidateRect(Handle(), nullptr, TRUE);
        PostMessageW(Frame(), kViewMovedMessage, 0, 0);
    };
    const RECT client = ClientRect();
    reveal(SB_HORZ, grid_.LeftOf(position), grid_.slot.cx, client.right);
    reveal(SB_VERT, grid_.TopOf(position), grid_.slot.cy, client.bottom);
}

void CPreviewCanvas::EnterSizeMove() {
    if (moveDepth_++ == 0)
        paintedDuringMove_ = false;
}

void CPreviewCanvas::ExitSizeMove() {
    if (moveDepth_ > 0 && --moveDepth_ == 0 && paintedDuringMove_)
        InvalidateRect(Handle(), nullptr, TRUE);
}

void CPreviewCanvas::OnScroll(int bar, WPARAM request) {
    if (ScrollCanvasBy(Handle(), bar, LOWORD(request), HIWORD(request), screenResolution_))
        SendMessageW(Frame(), kViewMovedMessage, 0, 0);
}

void CPreviewCanvas::OnPaint() {
    const ScopedPaint paint(Handle());
    if (!document_)
        return;
    const WaitCursor waiting;
    paintedDuringMove_ = true;
    if (palette_) {
        SelectPalette(paint.hdc, palette_.get(), FALSE);
        RealizePalette(paint.hdc);
    }
    SetStatusText(kPageStatusPart, LocalizedText(PreviewText::Drawing));
    const auto mostVisible = DrawSheets(
        *document_, {paint.hdc, ClientRect(), paint.rcPaint, displayResolution_, grid_, Origin(), drawableSheets_});
    SetStatusText(kZoomStatusPart, Format(L"%d dpi", displayResolution_));
    currentPage_ = mostVisible.value_or(document_->IsTwoSided() ? -1 : 0);
    UpdatePageStatus();
}

bool CPreviewCanvas::OnQueryNewPalette() {
    // Another window may have moved the colours again since, so the flag stays.
    if (!palette_ || !mustRealizePalette_)
        return false;
    const WindowDC dc(Handle());
    const ScopedSaveDC saved(dc.get());
    SelectPalette(dc.get(), palette_.get(), FALSE);
    if (RealizePalette(dc.get()) != 0)
        InvalidateRect(Handle(), nullptr, TRUE);
    return true;
}

void CPreviewCanvas::OnPaletteChanged(HWND changer) {
    if (!palette_ || changer == Handle())
        return;
    const WindowDC dc(Handle());
    const ScopedSaveDC saved(dc.get());
    UnrealizeObject(palette_.get());
    SelectPalette(dc.get(), palette_.get(), TRUE);
    if (RealizePalette(dc.get()) != 0) {
        UpdateColors(dc.get());
        mustRealizePalette_ = true;
    }
}

void CPreviewCanvas::UpdatePageStatus() const {
    SetStatusText(kPageStatusPart, FillNumbers(LocalizedText(PreviewText::PageOfPages),
                                               {currentPage_ + 1, document_->CountSides(false)}));
    SendMessageW(Frame(), kPageChangedMessage, 0, 0);
}

void CPreviewCanvas::SetStatusText(int part, const std::wstring& text) const {
    // "Page 0 of ..." is not worth showing.
    constexpr size_t kPageDigit = 5;
    const bool isPageZero = text.size() > kPageDigit && text[kPageDigit] == L'0';
    SendMessageW(statusBar_, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(isPageZero ? L" " : text.c_str()));
}
