#pragma once

#include <vector>

#include "presentation/widgets/combo_boxes.h"

// One item of a tree page of the Common Property Sheet UI, which draws it. The value is the key of the
// chosen option; the page knows only its position in the list.
class COrvoCPSUITreeView : public COrvoWidget {
public:
    explicit COrvoCPSUITreeView(const WidgetRow& row) : COrvoWidget(row), levelId_(row.levelId) {}

    void SetValue(LONG value, DWORD flags) override;
    void SetState(WidgetState state) override;
    void SetControlText(HWND dialog, const wchar_t* text) override;
    DWORD GetLevelId() const override { return levelId_; }
    void UpdateView() override;
    void Attach(HWND dialog) override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;
    LONG OnCPSUICallback(OPTITEM* item, WORD reason) override;

    std::wstring GetSelectedText() const { return selection_.Text(Control(), kLongestEntry); }
    void AddItem(LONG key, std::wstring text) { items_.Set(key, std::move(text)); }
    void ClearItems() { items_.Clear(); }

private:
    static constexpr int kLongestEntry = 79;

    struct Choice {
        LONG key;
        std::wstring text;

        bool operator==(const Choice&) const = default;
    };

    void RebuildChoices();
    void ShowInItem();

    DWORD levelId_;
    ComboSelection selection_;
    CIntHashMap<std::wstring> items_;
    // The page points to these three.
    std::vector<Choice> choices_;
    std::vector<OPTPARAM> parameters_;
    OPTTYPE type_{};
    OPTITEM* item_ = nullptr;
};
