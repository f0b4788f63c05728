/*
 * Sets up a window's own scroll bar and turns scroll messages into moved pixels. The bar itself
 * holds the state: SetScrollExtent writes range and page, and ScrollCanvasBy reads them back with
 * the position. So the extent must be set before scroll messages can have a useful effect.
 */
#include "printpreviewer/window/scrolling.h"

#include <algorithm>

namespace {

constexpr int kPointsPerLine = 10;
constexpr int kPointsPerInch = 72;

int RequestedChange(const SCROLLINFO& info, WORD code, WORD thumb, int screenResolution) {
    const int page = static_cast<int>(info.nPage);
    // At 96 dots per inch a line is 96 * 10 / 72 = 13 pixels. The page caps it, so that a line
    // step in a tiny window skips nothing.
    const int line = std::min(screenResolution * kPointsPerLine / kPointsPerInch, page);
    switch (code) {
    case SB_LINEUP: return -line;
    case SB_LINEDOWN: return line;
    case SB_PAGEUP: return -page;
    case SB_PAGEDOWN: return page;
    case SB_THUMBPOSITION:
        // The message has room for only 16 bits of the place to which the user dragged.
        return (LOWORD(info.nTrackPos) == thumb ? info.nTrackPos : thumb) - info.nPos;
    default: return 0;
    }
}

}  // namespace

void SetScrollExtent(HWND window, int bar, int total, int page) {
    if (page >= total) {
        // Nobody could scroll back.
        if (GetScrollPos(window, bar) != 0)
            SetScrollPos(window, bar, 0, FALSE);
        EnableScrollBar(window, bar, ESB_DISABLE_BOTH);
        return;
    }
    const SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE, 0, total - 1, static_cast<UINT>(page), 0, 0};
    EnableScrollBar(window, bar, ESB_ENABLE_BOTH);
    SetScrollInfo(window, bar, &info, TRUE);
}

bool ScrollCanvasBy(HWND window, int bar, WORD code, WORD thumb, int screenResolution) {
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(window, bar, &info))
        return false;
    // Including nPos keeps the upper bound of the clamp at 0 or more, so a step down never jumps
    // back.
    const int last = std::max({info.nMin, info.nPos, info.nMax - static_cast<int>(info.nPage)});
    const int change =
        std::clamp(RequestedChange(info, code, thumb, screenResolution), info.nMin - info.nPos, last - info.nPos);
    if (change == 0)
        return false;
    SetScrollPos(window, bar, info.nPos + change, TRUE);
    // The pixels move against the position: 13 further down shifts them by -13.
    ScrollWindow(window, bar == SB_HORZ ? -change : 0, bar == SB_VERT ? -change : 0, nullptr, nullptr);
    UpdateWindow(window);
    return true;
}
