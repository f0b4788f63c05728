#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Entries as a widget puts them into its control: the key and the text of each, in order.
using ListedItems = std::vector<std::pair<LONG, std::wstring>>;

// The list of a combo box or list box. Each entry carries its option's key, for labels need not differ.
// Without a control the list is empty and stays so.
class ItemList {
public:
    static ItemList OfComboBox(HWND control);
    static ItemList OfListBox(HWND control);

    void Clear() const;
    void Add(LONG key, const std::wstring& text) const;
    // Makes the control hold `items`, which `listed` then remembers, and answers whether it filled the control.
    // A control that still holds what `listed` says is left alone: emptying and filling it would show the same.
    bool Replace(ListedItems items, ListedItems& listed) const;
    void ScrollToTop() const;
    // In the order of the entries.
    std::vector<LONG> Keys() const;
    std::optional<LONG> KeyAt(int index) const;
    std::optional<int> IndexOf(LONG key) const;
    std::wstring TextAt(int index) const;
    int Count() const;
    // Negative when nothing is selected.
    int Selection() const;
    void Select(int index) const;

private:
    struct Messages {
        UINT clear, add, setData, getData, count, getSelection, select, textLength, text, setTop;
    };

    ItemList(HWND control, const Messages& messages) : control_(control), messages_(messages) {}
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    HWND control_;
    const Messages& messages_;
};
