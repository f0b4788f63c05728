#include "presentation/widgets/sliders.h"

#include <commctrl.h>

void COrvoRangeWidget::Attach(HWND dialog) {
    COrvoWidget::Attach(dialog);
    if (const HWND control = Control()) {
        SendRange(control);
        UpdateView();
    }
}

bool COrvoRangeWidget::OnScroll(DWORD id, int request, LONG lineStep, LONG pageStep, long long thumbValue) {
    if (!IsOwnControl(id))
        return false;
    long long value = GetValue();
    switch (request) {
    case SB_LINEUP: value -= lineStep; break;
    case SB_LINEDOWN: value += lineStep; break;
    case SB_PAGEUP: value -= pageStep; break;
    case SB_PAGEDOWN: value += pageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: value = thumbValue; break;
    case SB_TOP: value = range_.min; break;
    case SB_BOTTOM: value = range_.max; break;
    default: return true;
    }
    value = value > range_.max ? range_.max : std::max<long long>(value, range_.min);
    SetValue(static_cast<LONG>(value), WidgetUpdate::Refresh | WidgetUpdate::Notify);
    return true;
}

void COrvoSpinControl::SendRange(HWND control) const {
    SendMessageW(control, UDM_SETRANGE, 0, MAKELONG(range_.max, range_.min));
}

void COrvoSpinControl::UpdateView() {
    if (const HWND control = Control(); control && GetState() != WidgetState::Disabled)
        SendMessageW(control, UDM_SETPOS, 0, GetValue());
}

void COrvoScrollBar::SendRange(HWND control) const {
    SetScrollRange(control, SB_CTL, range_.min, range_.max, FALSE);
}

void COrvoScrollBar::UpdateView() {
    if (const HWND control = Control(); control && GetState() != WidgetState::Disabled)
        SetScrollPos(control, SB_CTL, IsEnabled() ? GetValue() : GetInitialValue(), TRUE);
}

bool COrvoScrollBar::OnCommand(DWORD id, HWND, int code, int position) {
    // The message carries the thumb in sixteen bits, without saying whether they have a sign.
    return OnScroll(id, -code, 1, range_.step, range_.min < 0 ? static_cast<SHORT>(position) : position);
}

LONG COrvoTrackBar::PositionOf(LONG value) const {
    return static_cast<LONG>((static_cast<long long>(value) - range_.min) / UnitsPerPosition());
}

void COrvoTrackBar::SendRange(HWND control) const {
    SendMessageW(control, TBM_SETRANGE, TRUE, MAKELONG(0, PositionOf(range_.max)));
    SendMessageW(control, TBM_SETPAGESIZE, 1, MAKELONG(0, Step()));
    SendMessageW(control, TBM_SETTICFREQ, Step(), 0);
}

void COrvoTrackBar::UpdateView() {
    if (const HWND control = Control())
        SendMessageW(control, TBM_SETPOS, TRUE, PositionOf(GetValue()));
}

bool COrvoTrackBar::OnCommand(DWORD id, HWND, int code, int position) {
    return OnScroll(id, -code, Step(), Step(), range_.min + static_cast<long long>(position) * UnitsPerPosition());
}
