#pragma once

// Texts and pictures that take no input.

#include <optional>

#include "presentation/widgets/pictures.h"
#include "presentation/widgets/widget.h"

class COrvoStaticControl : public COrvoWidget {
public:
    explicit COrvoStaticControl(WidgetRow row);

    void SetControlText(HWND dialog, const wchar_t* text) override;
    void UpdateView() override { SetControlText(Dialog(), nullptr); }
    bool OnCommand(DWORD id, HWND, int, int) override { return IsOwnControl(id); }
    void SetTextValue(const wchar_t* text) override;

    // The display text, or without one the text of the string id.
    std::wstring GetShownText() const;

private:
    std::wstring displayText_;
};

// The part of a widget that knows which bitmap it shows.
template <typename Widget>
class WithBitmap : public Widget {
public:
    explicit WithBitmap(const WidgetRow& row) : Widget(row), bitmapId_(row.bitmapId) {}

    void SetBitmapId(DWORD id) override {
        if (id != 0)
            bitmapId_ = id;
    }

protected:
    DWORD BitmapId() const { return bitmapId_; }

private:
    DWORD bitmapId_;
};

// The part of a widget that hands its bitmap to the control.
template <typename Widget, UINT SetImageMessage>
class WithImage : public WithBitmap<Widget> {
public:
    using WithBitmap<Widget>::WithBitmap;

    void UpdateView() override {
        if (const HWND control = this->Control())
            image_.Show(control, LoadDialogPicture(this->ResourceModule(), this->BitmapId()));
    }

    void Attach(HWND dialog) override {
        if (!dialog)
            image_.Show(this->Control(), {});
        Widget::Attach(dialog);
    }

private:
    ControlImage image_{SetImageMessage};
};

// Draws its picture without the colour of the picture's corner.
class COrvoOwnerDrawnStaticControl : public WithBitmap<COrvoStaticControl> {
public:
    using WithBitmap::WithBitmap;

    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    bool OnCommand(DWORD, HWND, int, int) override { return true; }

private:
    struct PictureSource {
        HMODULE resources;
        DWORD bitmapId;
        COLORREF shadow, face, light;
        bool operator==(const PictureSource&) const = default;
    };

    // The picture as it was last drawn, kept while what it was made from stays the same.
    std::optional<TransparentPicture> picture_;
    PictureSource madeFrom_{};
};

class COrvoImageStaticControl : public WithImage<COrvoStaticControl, STM_SETIMAGE> {
public:
    using WithImage::WithImage;

    bool OnCommand(DWORD, HWND, int, int) override { return true; }
};
