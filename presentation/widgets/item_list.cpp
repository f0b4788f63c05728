#include "presentation/widgets/item_list.h"

#include <algorithm>

ItemList ItemList::OfComboBox(HWND control) {
    static constexpr Messages kMessages{CB_RESETCONTENT, CB_ADDSTRING, CB_SETITEMDATA,  CB_GETITEMDATA, CB_GETCOUNT,
                                        CB_GETCURSEL,    CB_SETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT,   0};
    return {control, kMessages};
}

ItemList ItemList::OfListBox(HWND control) {
    static constexpr Messages kMessages{LB_RESETCONTENT, LB_ADDSTRING, LB_SETITEMDATA, LB_GETITEMDATA, LB_GETCOUNT,
                                        LB_GETCURSEL,    LB_SETCURSEL, LB_GETTEXTLEN,  LB_GETTEXT,     LB_SETTOPINDEX};
    return {control, kMessages};
}

LRESULT ItemList::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return control_ ? SendMessageW(control_, message, wParam, lParam) : LB_ERR;
}

void ItemList::Clear() const {
    Send(messages_.clear);
}

void ItemList::Add(LONG key, const std::wstring& text) const {
    const LRESULT index = Send(messages_.add, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (index >= 0)
        Send(messages_.setData, index, key);
}

bool ItemList::Replace(ListedItems items, ListedItems& listed) const {
    if (items == listed && Count() == static_cast<int>(listed.size()))
        return false;
    Clear();
    for (const auto& [key, text] : items)
        Add(key, text);
    listed = std::move(items);
    return true;
}

void ItemList::ScrollToTop() const {
    if (messages_.setTop != 0)
        Send(messages_.setTop);
}

std::vector<LONG> ItemList::Keys() const {
    std::vector<LONG> keys(Count());
    for (size_t index = 0; index < keys.size(); ++index)
        keys[index] = static_cast<LONG>(Send(messages_.getData, index));
    return keys;
}

std::optional<LONG> ItemList::KeyAt(int index) const {
    if (index < 0 || index >= Count())
        return std::nullopt;
    return static_cast<LONG>(Send(messages_.getData, index));
}

std::optional<int> ItemList::IndexOf(LONG key) const {
    const std::vector<LONG> keys = Keys();
    const auto found = std::ranges::find(keys, key);
    if (found == keys.end())
        return std::nullopt;
    return static_cast<int>(found - keys.begin());
}

std::wstring ItemList::TextAt(int index) const {
    const LRESULT length = Send(messages_.textLength, index);
    if (length <= 0)
        return {};
    std::wstring text(length, L'\0');
    text.resize(std::clamp<LRESULT>(Send(messages_.text, index, reinterpret_cast<LPARAM>(text.data())), 0, length));
    return text;
}

int ItemList::Count() const {
    return std::max(static_cast<int>(Send(messages_.count)), 0);
}

int ItemList::Selection() const {
    return static_cast<int>(Send(messages_.getSelection));
}

void ItemList::Select(int index) const {
    Send(messages_.select, index);
}
