#pragma once

// Lists that draw a picture in front of every item. Both show their value again whenever it is set.

#include <unordered_map>

#include "presentation/widgets/combo_boxes.h"
#include "presentation/widgets/list_box.h"
#include "presentation/widgets/pictures.h"

// The font of a list's items: one for all of them, made again only when what it is made from changes.
class ItemFont {
public:
    HFONT For(HDC dc);

private:
    LOGFONTW madeFrom_{};
    UniqueFont font_;
};

class COrvoComboBoxOwnerDrawn : public COrvoComboBoxLabelField {
public:
    using COrvoComboBoxLabelField::COrvoComboBoxLabelField;

    void SetValue(LONG value, DWORD flags) override;
    void UpdateView() override;
    void Attach(HWND dialog) override;
    void OnDrawItem(const DRAWITEMSTRUCT& drawn) override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;
    void ClearItems() override;

    void AddImageItem(ComboImageItem item);

private:
    static constexpr int kNarrowestPictureColumn = 24;

    LONG KeyToShow() const;
    void FitDroppedWidth() const;
    int TextLeft() const;
    void DrawItemText(const DRAWITEMSTRUCT& drawn, const ComboImageItem& item);
    void DrawItemPicture(const DRAWITEMSTRUCT& drawn, const ComboImageItem& item) const;
    void DrawSeparatorAbove(const ComboImageItem& item) const;

    int pictureColumn_ = kNarrowestPictureColumn;
    bool refill_ = true;
    CIntHashMap<ComboImageItem> imageItems_;
    // What the control holds since it was attached.
    ListedItems listed_;
    ItemFont font_;
};

// The list of printing shortcuts.
class COrvoOwnerDrawnListBox : public COrvoListBox {
public:
    static constexpr UINT kItemHeight = 54;

    using COrvoListBox::COrvoListBox;

    void SetValue(LONG value, DWORD flags) override;
    void OnDrawItem(const DRAWITEMSTRUCT& drawn) override;

    void AddItem(ListImageItem item);
    void ClearItems();

private:
    const TransparentPicture& PictureOf(DWORD bitmapId);

    CIntHashMap<ListImageItem> imageItems_;
    ItemFont font_;
    // The items' pictures, from the resource module that they were loaded from.
    HMODULE picturesFrom_ = nullptr;
    std::unordered_map<DWORD, TransparentPicture> pictures_;
};
