#include "presentation/widgets/combo_boxes.h"

#include <algorithm>

#include "presentation/controller.h"
#include "presentation/environment.h"

namespace {

WidgetRow LabelRow(WidgetRow row) {
    row.controlId = row.labelId;
    row.ctrlType = CtrlType_StaticControl;
    return row;
}

}  // namespace

void ComboSelection::Select(HWND control, int index) {
    index_ = index;
    ItemList::OfComboBox(control).Select(index);
}

std::wstring ComboSelection::Text(HWND control, int longestTyped) const {
    if (!control)
        return {};
    return index_ < 0 ? ReadWindowText(control, longestTyped) : ItemList::OfComboBox(control).TextAt(index_);
}

void ComboSelection::OnTyping(COrvoWidget& widget, int code) {
    if (code == CBN_EDITCHANGE)
        index_ = -1;
    if (index_ < 0)
        widget.SetValue(code == CBN_EDITCHANGE ? kTyping : kTyped, WidgetUpdate::Notify | WidgetUpdate::Force);
}

void ComboSelection::OnChoice(COrvoWidget& widget, HWND control) {
    const ItemList list = ItemList::OfComboBox(control);
    index_ = list.Selection();
    if (const std::optional<LONG> key = list.KeyAt(index_))
        widget.SetValue(*key > 0 ? *key : -1, WidgetUpdate::Notify);
}

bool ComboSelection::OnConfirmed(COrvoWidget& widget, HWND control) {
    if (std::exchange(closing_, true))
        return false;
    SendMessageW(control, CB_SHOWDROPDOWN, FALSE, 0);
    closing_ = false;
    OnChoice(widget, control);
    return true;
}

void COrvoComboBox::SetControlText(HWND dialog, const wchar_t* text) {
    if (text)
        COrvoWidget::SetControlText(dialog, text);
}

void COrvoComboBox::UpdateView() {
    List().Clear();
    FillControl();
}

void COrvoComboBox::Attach(HWND dialog) {
    COrvoWidget::Attach(dialog);
    if (const HWND control = Control())
        SendMessageW(control, CB_LIMITTEXT, TextLimit(), 0);
}

bool COrvoComboBox::OnCommand(DWORD id, HWND, int code, int) {
    if (!IsOwnControl(id))
        return false;
    switch (code) {
    case CBN_SELCHANGE: selection_.OnChoice(*this, Control()); break;
    case CBN_SELENDOK:
        if (selection_.OnConfirmed(*this, Control()))
            SetFocus();
        break;
    case CBN_KILLFOCUS:
    case CBN_EDITCHANGE:
        if (ReportsTyping())
            selection_.OnTyping(*this, code);
        break;
    }
    return true;
}

bool COrvoComboBox::IsListed(OptionState optionState) const {
    return optionState != OptionState::Unavailable ||
           (Controller() && Controller()->IsFeatureUserInput(GetFeatureId()));
}

// An option without text is no entry: the list would show it as a blank that can be chosen.
void COrvoComboBox::AddItem(WidgetItem item) {
    if (!item.Text.empty() && IsListed(item.State))
        items_.Set(item.OptionId, std::move(item.Text));
}

void COrvoComboBox::FillControl() {
    if (!Control())
        return;
    const ItemList list = List();
    const std::vector<LONG> held = list.Keys();
    for (const auto& [key, text] : items_) {
        if (std::ranges::count(held, static_cast<LONG>(key)) == 0)
            list.Add(key, text);
    }
    Select(list.IndexOf(GetValue()).value_or(std::max(selection_.Index(), 0)));
}

void COrvoComboBox::ClearItems() {
    items_.Clear();
    List().Clear();
}

COrvoComboBoxLabelField::COrvoComboBoxLabelField(const WidgetRow& row) : COrvoComboBox(row), label_(LabelRow(row)) {}

void COrvoComboBoxLabelField::SetState(WidgetState state) {
    COrvoComboBox::SetState(state);
    label_.SetState(state);
}

EngineStatus COrvoComboBoxLabelField::ChangeStringId(DWORD id) {
    if (label_.GetControlId() == 0)
        return kFailure;
    label_.ChangeStringId(id);
    UpdateView();
    return kSuccess;
}

void COrvoComboBoxLabelField::ApplyState() {
    COrvoComboBox::ApplyState();
    label_.ApplyState();
}

void COrvoComboBoxLabelField::Attach(HWND dialog) {
    COrvoComboBox::Attach(dialog);
    label_.Attach(dialog);
}

void COrvoComboBoxLabelField::SetController(COrvoPresentationController* controller) {
    COrvoComboBox::SetController(controller);
    label_.SetController(controller);
}
