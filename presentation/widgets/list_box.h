#pragma once

#include "presentation/int_hash_map.h"
#include "presentation/widgets/item_list.h"
#include "presentation/widgets/widget.h"

// The value is the key of the chosen item. Items are listed newest first.
class COrvoListBox : public COrvoWidget {
public:
    using COrvoWidget::COrvoWidget;

    void UpdateView() override;
    void Attach(HWND dialog) override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;

    // The control shows the changed list at the next UpdateView. An item without text is left out.
    void AddItem(LONG key, std::wstring text) {
        if (!text.empty())
            KeepItem(key, std::move(text));
    }
    void ClearItems() { items_.Clear(); }

protected:
    // For a list that draws its items and so shows one without text too.
    void KeepItem(LONG key, std::wstring text) { items_.Set(key, std::move(text)); }

private:
    CIntHashMap<std::wstring> items_;
    // What the control holds since it was attached.
    ListedItems listed_;
};
