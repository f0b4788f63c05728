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
    // Loading gives the picture's greys the dialog colours of the moment.
    const PictureSource source{ResourceModule(), BitmapId(), GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DFACE),
                               GetSysColor(COLOR_3DLIGHT)};
    if (!picture_ || source != madeFrom_) {
        picture_.emplace(LoadDialogPicture(source.resources, source.bitmapId), TransparentPicture::kCornerColor);
        madeFrom_ = source;
    }
    picture_->Draw(item.hDC, {0, 0});
}
