#pragma once

#include "presentation/int_hash_map.h"
#include "presentation/widgets/item_list.h"
#include "presentation/widgets/statics.h"

// Turns the notifications of a combo box into values of its widget.
class ComboSelection {
public:
    // The values of a combo box with an edit field, while the user types and after he has left it.
    static constexpr LONG kTyping = -1;
    static constexpr LONG kTyped = -2;

    // Negative while the edit field holds typed text.
    int Index() const { return index_; }
    void Select(HWND control, int index);
    std::wstring Text(HWND control, int longestTyped) const;

    void OnTyping(COrvoWidget& widget, int code);
    void OnChoice(COrvoWidget& widget, HWND control);
    // Closes the list and takes the choice. False when called from within itself.
    bool OnConfirmed(COrvoWidget& widget, HWND control);

private:
    int index_ = -1;
    bool closing_ = false;
};

// The value is the key of the chosen item. Items are listed newest first.
class COrvoComboBox : public COrvoWidget {
public:
    using COrvoWidget::COrvoWidget;

    void SetControlText(HWND dialog, const wchar_t* text) override;
    void UpdateView() override;
    void Attach(HWND dialog) override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;

    std::wstring GetSelectedText() const { return selection_.Text(Control(), kLongestEntry); }
    void AddItem(WidgetItem item);
    // Adds the items that the control does not hold yet.
    void FillControl();
    virtual void ClearItems();

protected:
    static constexpr int kLongestEntry = 80;

    virtual int TextLimit() const { return kLongestEntry; }
    virtual bool ReportsTyping() const { return true; }
    // Unavailable options are listed only for a feature that takes user input.
    bool IsListed(OptionState optionState) const;
    ItemList List() const { return ItemList::OfComboBox(Control()); }
    void Select(int index) { selection_.Select(Control(), index); }

private:
    ComboSelection selection_;
    CIntHashMap<std::wstring> items_;
};

class COrvoComboBoxDropDown : public COrvoComboBox {
public:
    using COrvoComboBox::COrvoComboBox;

private:
    int TextLimit() const override { return kLongestEntry - 1; }
    bool ReportsTyping() const override { return false; }
};

// A combo box whose string id is the text of its label.
class COrvoComboBoxLabelField : public COrvoComboBox {
public:
    explicit COrvoComboBoxLabelField(const WidgetRow& row);

    void SetState(WidgetState state) override;
    void SetControlText(HWND dialog, const wchar_t*) override { label_.SetControlText(dialog, nullptr); }
    EngineStatus ChangeStringId(DWORD id) override;
    void ApplyState() override;
    void Attach(HWND dialog) override;
    void SetController(COrvoPresentationController* controller) override;

private:
    COrvoStaticControl label_;
};
