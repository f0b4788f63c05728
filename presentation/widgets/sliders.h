#pragma once

// Controls that move a number within the range of their layout row.

#include "presentation/widgets/widget.h"

class COrvoRangeWidget : public COrvoWidget {
public:
    explicit COrvoRangeWidget(const WidgetRow& row) : COrvoWidget(row), range_(row.range) {}

    void Attach(HWND dialog) override;

protected:
    virtual void SendRange(HWND control) const = 0;
    // Takes the value that a scroll request leads to. Track bars and scroll bars number their requests alike.
    bool OnScroll(DWORD id, int request, LONG lineStep, LONG pageStep, long long thumbValue);

    const ValueRange range_;
};

// Shows the value, and reports none of its own.
class COrvoSpinControl : public COrvoRangeWidget {
public:
    using COrvoRangeWidget::COrvoRangeWidget;

    void UpdateView() override;
    bool OnCommand(DWORD id, HWND, int, int) override { return IsOwnControl(id); }

private:
    void SendRange(HWND control) const override;
};

class COrvoScrollBar : public COrvoRangeWidget {
public:
    using COrvoRangeWidget::COrvoRangeWidget;

    void UpdateView() override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;

private:
    void SendRange(HWND control) const override;
};

// Slider positions count from 0: in steps, or in units when the range reaches below zero.
class COrvoTrackBar : public COrvoRangeWidget {
public:
    using COrvoRangeWidget::COrvoRangeWidget;

    void UpdateView() override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;

private:
    void SendRange(HWND control) const override;
    LONG Step() const { return std::max<LONG>(range_.step, 1); }
    LONG UnitsPerPosition() const { return range_.min < 0 ? 1 : Step(); }
    LONG PositionOf(LONG value) const;
};
