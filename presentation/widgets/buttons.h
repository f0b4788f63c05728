#pragma once

#include "presentation/int_hash_map.h"
#include "presentation/widgets/statics.h"

// A push button, or one option of a radio group.
class COrvoButton : public COrvoWidget {
public:
    explicit COrvoButton(const WidgetRow& row) : COrvoWidget(row), endControl_(row.endControl) {}

    EEndControl GetEndControl() const override { return endControl_; }
    void UpdateView() override;
    void ApplyState() override { ShowByState(Control()); }
    bool OnCommand(DWORD id, HWND control, int code, int position) override;

private:
    EEndControl endControl_;
};

class COrvoImageButton : public WithImage<COrvoButton, BM_SETIMAGE> {
public:
    using WithImage::WithImage;
};

// Shows a bitmap, or the live picture that its feature's handler paints.
class COrvoOwnerdrawnButton : public WithBitmap<COrvoButton> {
public:
    using WithBitmap::WithBitmap;

    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void AddItem(ComboImageItem item);
    void ClearItems() { items_.Clear(); }

private:
    void DrawItemText(const DRAWITEMSTRUCT& item) const;

    CIntHashMap<ComboImageItem> items_;
};

// The value is the button's check state. A negative one leaves the button as it is.
class COrvoCheckBox : public COrvoWidget {
public:
    using COrvoWidget::COrvoWidget;

    void UpdateView() override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;
};

// All the radio buttons of one feature, under the id of their group box. The value is the position of
// the chosen button, in the order in which they were added.
class COrvoRadioButton : public COrvoWidget {
public:
    using Options = CIntHashMap<std::unique_ptr<COrvoButton>>;

    explicit COrvoRadioButton(WidgetRow row);

    void SetValue(LONG value, DWORD flags) override;
    void SetControlText(HWND dialog, const wchar_t* text) override;
    void UpdateView() override;
    void ApplyState() override;
    DWORD GetHelpId(DWORD id) const override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;

    void AddOption(std::unique_ptr<COrvoButton> option);
    // `position` is -1 when there is no such button.
    const COrvoButton* FindOption(DWORD id, int& position) const;
    const Options& GetOptions() const { return options_; }

private:
    const COrvoButton& OptionAt(int position) const;
    bool MayChoose(int position) const;

    Options options_;
};
