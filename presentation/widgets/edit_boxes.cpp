#include "presentation/widgets/edit_boxes.h"

#include <algorithm>
#include <climits>

#include "common/text.h"
#include "presentation/environment.h"

namespace {

constexpr int kLongestNumber = 19;

bool IsDigit(wchar_t character) {
    return character >= L'0' && character <= L'9';
}

bool LooksNumeric(std::wstring_view text) {
    if (text.starts_with(L'-'))
        text.remove_prefix(1);
    return std::ranges::all_of(text, [](wchar_t character) { return IsDigit(character) || character == L'.'; });
}

// Rounds halves away from zero, except between -1 and 0, which reads as 0. The decimal point is a full
// stop whatever locale the host program has chosen.
LONG ReadNumber(std::wstring_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(L" \t"), text.size()));
    const bool negative = text.starts_with(L'-');
    if (negative || text.starts_with(L'+'))
        text.remove_prefix(1);
    long long whole = 0;
    for (; !text.empty() && IsDigit(text[0]); text.remove_prefix(1))
        whole = std::min<long long>(whole * 10 + (text[0] - L'0'), LONG_MAX - 1);
    const bool hasHalf = text.size() > 1 && text[0] == L'.' && text[1] >= L'5' && text[1] <= L'9';
    if (hasHalf && (whole > 0 || !negative))
        ++whole;
    return static_cast<LONG>(negative ? -whole : whole);
}

}  // namespace

void COrvoEditBox::SetControlText(HWND dialog, const wchar_t*) {
    // The control's change notification replaces the display text, so it is given a copy.
    if (dialog && displayText_)
        COrvoWidget::SetControlText(Dialog(), std::wstring(*displayText_).c_str());
}

void COrvoEditBox::Attach(HWND dialog) {
    COrvoWidget::Attach(dialog);
    if (const HWND control = Control())
        SendMessageW(control, EM_LIMITTEXT, GetRange().limit, 0);
}

bool COrvoEditBox::OnCommand(DWORD id, HWND, int code, int) {
    if (!IsOwnControl(id))
        return false;
    if (code == EN_CHANGE || code == EN_KILLFOCUS) {
        displayText_ = ReadWindowText(Control(), kLongestWidgetText);
        SetText(displayText_->c_str(), code == EN_CHANGE ? WidgetUpdate::Notify : WidgetUpdate::Focus);
    }
    return true;
}

void COrvoEditBox::SetTextValue(const wchar_t* text) {
    if (!text || displayText_ == text)
        return;
    displayText_ = Shortened(text);
    UpdateView();
}

void COrvoIntEditBox::SetControlText(HWND dialog, const wchar_t* text) {
    const HWND control = FindControl(dialog, GetControlId());
    if (!control || !text)
        return;
    SetWindowTextW(control, text);
    const size_t end = wcslen(text);
    SendMessageW(control, EM_SETSEL, end, end);
}

void COrvoIntEditBox::UpdateView() {
    SetControlText(Dialog(), Format(L"%d", GetValue()).c_str());
}

bool COrvoIntEditBox::OnCommand(DWORD id, HWND, int code, int) {
    if (!IsOwnControl(id))
        return false;
    if (code == EN_CHANGE)
        return OnTyped(ReadWindowText(Control(), kLongestNumber));
    if (code == EN_KILLFOCUS) {
        const LONG number = ReadNumber(ReadWindowText(Control(), kLongestNumber));
        Accept(std::max(std::min(number, range_.max), range_.min));
    }
    return true;
}

bool COrvoIntEditBox::OnTyped(const std::wstring& text) {
    const LONG number = ReadNumber(text);
    if (!LooksNumeric(text))
        UpdateView();
    if (number == GetValue())
        return true;
    if (number > range_.max)
        Accept(range_.max);
    else if (number < range_.min && range_.min < 0)
        Accept(range_.min);
    else if (number != 0)
        Accept(number);
    else
        return false;  // An empty field, a zero and a lone minus sign stay as they were typed.
    return true;
}

void COrvoIntEditBox::Accept(LONG number) {
    UpdateView();
    SetValue(number, WidgetUpdate::Refresh | WidgetUpdate::Notify);
}
