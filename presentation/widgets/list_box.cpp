#include "presentation/widgets/list_box.h"

#include "presentation/widgets/item_list.h"

void COrvoListBox::UpdateView() {
    const ItemList list = ItemList::OfListBox(Control());
    list.Clear();
    for (const auto& [key, text] : items_)
        list.Add(key, text);
    list.Select(list.IndexOf(GetValue()).value_or(0));
}

bool COrvoListBox::OnCommand(DWORD id, HWND, int code, int) {
    if (!IsOwnControl(id) || code != LBN_SELCHANGE)
        return false;
    const ItemList list = ItemList::OfListBox(Control());
    if (const std::optional<LONG> key = list.KeyAt(list.Selection()))
        SetValue(*key, WidgetUpdate::Notify);
    return true;
}
