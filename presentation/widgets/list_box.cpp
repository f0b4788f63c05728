#include "presentation/widgets/list_box.h"

#include "presentation/widgets/item_list.h"

void COrvoListBox::UpdateView() {
    const ItemList list = ItemList::OfListBox(Control());
    ListedItems items;
    for (const auto& [key, text] : items_)
        items.emplace_back(key, text);
    // A list that is filled anew starts from its top before it scrolls to the selection; so does one that is kept.
    if (!list.Replace(std::move(items), listed_))
        list.ScrollToTop();
    list.Select(list.IndexOf(GetValue()).value_or(0));
}

void COrvoListBox::Attach(HWND dialog) {
    if (!Dialog())
        listed_.clear();
    COrvoWidget::Attach(dialog);
}

bool COrvoListBox::OnCommand(DWORD id, HWND, int code, int) {
    if (!IsOwnControl(id) || code != LBN_SELCHANGE)
        return false;
    const ItemList list = ItemList::OfListBox(Control());
    if (const std::optional<LONG> key = list.KeyAt(list.Selection()))
        SetValue(*key, WidgetUpdate::Notify);
    return true;
}
