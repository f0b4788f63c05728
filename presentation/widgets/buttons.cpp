#include "presentation/widgets/buttons.h"

#include "common/module.h"
#include "common/system_info.h"
#include "presentation/controller.h"

namespace {

bool IsPreview(DWORD feature) {
    return feature == Feature::LayoutPreview || feature == Feature::ColorSample;
}

bool IsPaintedByHandler(DWORD feature) {
    return IsPreview(feature) || feature == Feature::PaperSizeText ||
           (feature >= Feature::FirstPosterTile && feature <= Feature::LastPosterTile);
}

bool ShowsMirroredText() {
    const LANGID language = GetUiLanguage();
    return language == MAKELANGID(LANG_HEBREW, SUBLANG_DEFAULT) || language == MAKELANGID(LANG_ARABIC, SUBLANG_DEFAULT);
}

WidgetRow UnderGroupId(WidgetRow row) {
    row.controlId = row.groupId;
    return row;
}

}  // namespace

void COrvoButton::UpdateView() {
    const HWND control = Control();
    if (!control)
        return;
    SendMessageW(control, BM_SETCHECK, GetValue(), 0);
    SetControlText(Dialog(), GetText() ? GetText()->c_str() : nullptr);
}

bool COrvoButton::OnCommand(DWORD, HWND, int code, int) {
    if (code == BN_CLICKED)
        Notify(0);
    return true;
}

void COrvoOwnerdrawnButton::AddItem(ComboImageItem item) {
    if (item.State != OptionState::Unavailable)
        items_.Set(item.OptionId, item);
}

void COrvoOwnerdrawnButton::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const DWORD feature = GetFeatureId();
    if (!IsPreview(feature))
        DrawStretched(item.hDC, item.rcItem, LoadPicture(ResourceModule(), BitmapId()));
    if (IsPaintedByHandler(feature) && Controller())
        Controller()->DrawControl(feature, item.hwndItem, ThisModule());
    if (feature == Feature::PaperSizeText)
        DrawItemText(item);
}

void COrvoOwnerdrawnButton::DrawItemText(const DRAWITEMSTRUCT& item) const {
    const ComboImageItem* chosen = items_.Find(GetValue());
    if (!chosen)
        return;
    RECT area = item.rcItem;
    DrawTextW(item.hDC, chosen->Text.c_str(), -1, &area, ShowsMirroredText() ? DT_LEFT : DT_RIGHT);
}

void COrvoCheckBox::UpdateView() {
    if (const HWND control = Control(); control && GetValue() >= 0)
        SendMessageW(control, BM_SETCHECK, GetValue(), 0);
}

bool COrvoCheckBox::OnCommand(DWORD id, HWND, int code, int) {
    if (id != GetControlId())
        return false;
    if (code == BN_CLICKED && Dialog())
        SetValue(IsDlgButtonChecked(Dialog(), id), WidgetUpdate::Notify);
    return true;
}

COrvoRadioButton::COrvoRadioButton(WidgetRow row) : COrvoWidget(UnderGroupId(row)) {}

void COrvoRadioButton::AddOption(std::unique_ptr<COrvoButton> option) {
    option->SetController(Controller());
    option->SetGroup(GetGroup());
    const DWORD id = option->GetControlId();
    options_.FindOrInsert(id) = std::move(option);
}

const COrvoButton& COrvoRadioButton::OptionAt(int position) const {
    return *options_.ValueAt(options_.GetCount() - 1 - position)->value;
}

const COrvoButton* COrvoRadioButton::FindOption(DWORD id, int& position) const {
    for (position = options_.GetCount() - 1; position >= 0; --position) {
        if (OptionAt(position).GetControlId() == id)
            return &OptionAt(position);
    }
    return nullptr;
}

// Even an unchanged value is shown again: which options may be chosen can have changed.
void COrvoRadioButton::SetValue(LONG value, DWORD flags) {
    StoreValue(value, flags & WidgetUpdate::Refresh);
    if ((flags & WidgetUpdate::Refresh) && Dialog())
        ApplyState();
    if (flags & WidgetUpdate::Notify)
        Notify(flags);
}

void COrvoRadioButton::SetControlText(HWND dialog, const wchar_t*) {
    for (auto& [id, option] : options_)
        option->SetControlText(dialog, nullptr);
}

void COrvoRadioButton::UpdateView() {
    for (int position = 0; position < options_.GetCount(); ++position) {
        if (const HWND button = GetDlgItem(OptionAt(position).GetControlId()))
            SendMessageW(button, BM_SETCHECK, position == GetValue(), 0);
    }
}

bool COrvoRadioButton::MayChoose(int position) const {
    OptionState state = OptionState::Available;
    if (IFeatureStore* store = Store())
        store->GetOptionState(GetFeatureId(), position + 1, state);
    return IsEnabled() && state != OptionState::Constrained;
}

void COrvoRadioButton::ApplyState() {
    COrvoWidget::ApplyState();
    for (int position = 0; position < options_.GetCount(); ++position) {
        const COrvoButton& option = OptionAt(position);
        const HWND button = GetDlgItem(option.GetControlId());
        if (!button)
            continue;
        if (!IsEnabled() || option.GetState() != WidgetState::Enabled)
            PassFocusToDialog(button);
        ShowWindow(button, IsShown() ? SW_SHOWNORMAL : SW_HIDE);
        EnableWindow(button, MayChoose(position));
    }
}

DWORD COrvoRadioButton::GetHelpId(DWORD id) const {
    const auto* option = options_.Find(id);
    return option ? (*option)->GetHelpId(id) : COrvoWidget::GetHelpId(id);
}

bool COrvoRadioButton::OnCommand(DWORD id, HWND, int code, int) {
    int position = -1;
    if (!FindOption(id, position) || position == GetValue())
        return false;
    if (code == BN_CLICKED && Dialog() && IsDlgButtonChecked(Dialog(), id) == BST_CHECKED)
        SetValue(position, WidgetUpdate::Notify);
    return true;
}
