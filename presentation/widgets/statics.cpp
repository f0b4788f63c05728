#include "presentation/widgets/statics.h"

namespace {

WidgetRow WithoutCompanion(WidgetRow row) {
    row.groupId = 0;
    return row;
}

}  // namespace

COrvoStaticControl::COrvoStaticControl(WidgetRow row) : COrvoWidget(WithoutCompanion(row)) {}

void COrvoStaticControl::SetControlText(HWND dialog, const wchar_t* text) {
    COrvoWidget::SetControlText(dialog, text || displayText_.empty() ? text : displayText_.c_str());
}

void COrvoStaticControl::SetTextValue(const wchar_t* text) {
    if (!text || displayText_ == text)
        return;
    displayText_ = Shortened(text);
    SetControlText(Dialog(), displayText_.c_str());
}

std::wstring COrvoStaticControl::GetShownText() const {
    return displayText_.empty() ? LoadText(GetStringId()) : displayText_;
}

void COrvoOwnerDrawnStaticControl::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID == kNoItem)
        return;
    const UniqueBitmap picture = LoadDialogPicture(ResourceModule(), BitmapId());
    DrawTransparent(item.hDC, {0, 0}, picture, CornerColorOf(picture));
}
