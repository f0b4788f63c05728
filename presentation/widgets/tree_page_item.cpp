#include "presentation/widgets/tree_page_item.h"

#include <algorithm>

#include "presentation/controller.h"

namespace {

constexpr size_t kLongestChoice = 255;
constexpr ULONG_PTR kChoiceIcon = 64011;

}  // namespace

void COrvoCPSUITreeView::SetValue(LONG value, DWORD flags) {
    if (value == GetValue() && !(flags & WidgetUpdate::Force))
        return;
    StoreValue(value, 0);
    if (flags & WidgetUpdate::Refresh)
        UpdateView();
    if (flags & WidgetUpdate::Notify)
        Notify(flags);
}

void COrvoCPSUITreeView::SetState(WidgetState state) {
    if (state == GetState())
        return;
    COrvoWidget::SetState(state);
    ShowInItem();
}

void COrvoCPSUITreeView::SetControlText(HWND dialog, const wchar_t* text) {
    if (text)
        COrvoWidget::SetControlText(dialog, text);
}

void COrvoCPSUITreeView::UpdateView() {
    RebuildChoices();
    ShowInItem();
}

void COrvoCPSUITreeView::RebuildChoices() {
    std::vector<Choice> choices;
    for (const auto& [key, text] : items_)
        choices.push_back({static_cast<LONG>(key), Shortened(text, kLongestChoice)});
    if (type_.cbSize != 0 && choices == choices_)
        return;

    std::vector<OPTPARAM> parameters;
    for (Choice& choice : choices) {
        OPTPARAM& parameter = parameters.emplace_back();
        parameter.cbSize = sizeof parameter;
        parameter.pData = choice.text.data();
        parameter.IconID = kChoiceIcon;
    }
    choices_ = std::move(choices);
    parameters_ = std::move(parameters);
    type_.cbSize = sizeof type_;
    type_.Type = TVOT_COMBOBOX;
    type_.Count = static_cast<WORD>(parameters_.size());
    type_.pOptParam = parameters_.data();
}

void COrvoCPSUITreeView::ShowInItem() {
    if (!item_)
        return;
    const auto chosen = std::ranges::find(choices_, GetValue(), &Choice::key);
    item_->Sel = chosen != choices_.end() ? static_cast<LONG>(chosen - choices_.begin()) : 0;
    item_->Flags &= ~(OPTIF_HIDE | OPTIF_DISABLED);
    item_->Flags |= OPTIF_CHANGED | (!IsShown() ? OPTIF_HIDE : !IsEnabled() ? OPTIF_DISABLED : 0);
}

void COrvoCPSUITreeView::Attach(HWND dialog) {
    COrvoWidget::Attach(dialog);
    if (const HWND control = Control())
        SendMessageW(control, CB_LIMITTEXT, kLongestEntry, 0);
}

bool COrvoCPSUITreeView::OnCommand(DWORD id, HWND, int code, int) {
    if (!IsOwnControl(id))
        return false;
    if (code == CBN_KILLFOCUS || code == CBN_EDITCHANGE)
        selection_.OnTyping(*this, code);
    else if (code == CBN_SELENDOK)
        selection_.OnConfirmed(*this, Control());
    return true;
}

LONG COrvoCPSUITreeView::OnCPSUICallback(OPTITEM* item, WORD reason) {
    if (item)
        item_ = item;
    if (!item_)
        return CPSUICB_ACTION_NONE;

    if (reason == CPSUICB_REASON_SEL_CHANGED) {
        if (item_->Sel >= 0 && static_cast<size_t>(item_->Sel) < choices_.size())
            SetValue(choices_[item_->Sel].key, WidgetUpdate::Notify);
        item_->Flags |= OPTIF_CHANGED;
        return CPSUICB_ACTION_OPTIF_CHANGED;
    }
    if (reason == CPSUICB_REASON_SETACTIVE) {
        // The other pages, which have an instance of their own, may have changed anything meanwhile.
        if (Controller())
            Controller()->Reload(*this);
        UpdateView();
        item_->Level = 0;
        item_->pOptType = &type_;
        return CPSUICB_ACTION_REINIT_ITEMS;
    }
    return CPSUICB_ACTION_NONE;
}
