#pragma once

#include "presentation/widgets/widget.h"

// The control shows the display text; the widget's own text is what the store receives.
class COrvoEditBox : public COrvoWidget {
public:
    using COrvoWidget::COrvoWidget;

    void SetControlText(HWND dialog, const wchar_t* text) override;
    void UpdateView() override { SetControlText(Dialog(), nullptr); }
    void Attach(HWND dialog) override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;
    void SetTextValue(const wchar_t* text) override;

private:
    std::optional<std::wstring> displayText_;
};

// A whole number. One that is too small is accepted while typing, for more digits may follow.
class COrvoIntEditBox : public COrvoWidget {
public:
    explicit COrvoIntEditBox(const WidgetRow& row) : COrvoWidget(row), range_(row.range) {}

    void SetControlText(HWND dialog, const wchar_t* text) override;
    void UpdateView() override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;

private:
    bool OnTyped(const std::wstring& text);
    void Accept(LONG number);

    ValueRange range_;
};
