#include "presentation/widgets/owner_drawn_lists.h"

#include <algorithm>
#include <cstring>

#include "common/system_info.h"
#include "common/text.h"
#include "presentation/controller.h"
#include "presentation/environment.h"
#include "presentation/widget_group.h"
#include "presentation/widgets/text_wrap.h"

namespace {

constexpr DWORD kShortcutsPage = 107;
constexpr DWORD kMirroredShortcutsPage = 167;

// A combo box item that has been drawn selected or focused keeps one of these in place of its option's state.
constexpr OptionState kDrawnSelected{6};
constexpr OptionState kDrawnFocused{7};

// System colour indexes.
struct ItemColors {
    int text;
    int back;
};

constexpr ItemColors kNormal{COLOR_WINDOWTEXT, COLOR_WINDOW};
constexpr ItemColors kGreyed{COLOR_GRAYTEXT, COLOR_WINDOW};
constexpr ItemColors kHighlighted{COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT};
constexpr ItemColors kSelectedWithoutFocus{COLOR_GRAYTEXT, COLOR_INACTIVEBORDER};

int HorizontalDialogUnit() {
    return LOWORD(GetDialogBaseUnits()) / 4;
}

SIZE ExtentOf(HDC dc, std::wstring_view text) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent;
}

// Chinese, Japanese and Korean texts are set a point larger.
int ItemFontPoints() {
    constexpr int kPoints = 8;
    constexpr int kEastAsianPoints = 9;
    const WORD language = PRIMARYLANGID(GetUiLanguage());
    return language == LANG_CHINESE || language == LANG_JAPANESE || language == LANG_KOREAN ? kEastAsianPoints
                                                                                            : kPoints;
}

LOGFONTW ItemLogFont(HDC dc) {
    constexpr int kPointsPerInch = 72;
    LOGFONTW font{};
    font.lfHeight = -MulDiv(ItemFontPoints(), GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;

    // Windows before Vista refuses the record's last field.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        CopyText(font.lfFaceName, FieldText(metrics.lfMenuFont.lfFaceName));
    return font;
}

// Fills an item's background, and holds the font and colours of its text for a scope.
class ItemCanvas : Pinned {
public:
    ItemCanvas(const DRAWITEMSTRUCT& drawn, ItemColors colors, ItemFont& font)
        : dc_(drawn.hDC), area_(drawn.rcItem), saved_(dc_) {
        const UniqueBrush brush(
            CreateSolidBrush(colors.back == COLOR_WINDOW ? GetBkColor(dc_) : GetSysColor(colors.back)));
        FillRect(dc_, &area_, brush.get());
        SetTextColor(dc_, GetSysColor(colors.text));
        SetBkColor(dc_, GetSysColor(colors.back));
        SelectObject(dc_, font.For(dc_));
    }

    // `offset` is the line's distance from the item's centre line.
    void DrawLine(int x, int offset, std::wstring_view text) const {
        const int y = (area_.top + area_.bottom - ExtentOf(dc_, text).cy) / 2 + offset;
        ExtTextOutW(dc_, x, y, ETO_CLIPPED, &area_, text.data(), static_cast<UINT>(text.size()), nullptr);
    }

private:
    HDC dc_;
    RECT area_;
    ScopedSaveDC saved_;
};

OptionState DrawingState(OptionState state, UINT itemState) {
    if (state == OptionState::Conflict)
        return state;
    if (itemState & ODS_FOCUS)
        state = kDrawnFocused;
    return (itemState & ODS_SELECTED) && state != OptionState::Unavailable ? kDrawnSelected : state;
}

bool IsHighlighted(OptionState state, UINT itemState) {
    if (state == OptionState::Conflict || state == kDrawnSelected)
        return itemState & ODS_SELECTED;
    return state == kDrawnFocused && (itemState & ODS_FOCUS);
}

ItemColors ListItemColors(UINT itemState) {
    if (!(itemState & ODS_SELECTED))
        return kNormal;
    return itemState & ODS_FOCUS ? kHighlighted : kSelectedWithoutFocus;
}

void SetValueOrShowAgain(COrvoWidget& widget, LONG value, DWORD flags) {
    if (value == widget.GetValue() && !(flags & WidgetUpdate::Force))
        widget.UpdateView();
    else
        widget.COrvoWidget::SetValue(value, flags);
}

}  // namespace

HFONT ItemFont::For(HDC dc) {
    const LOGFONTW wanted = ItemLogFont(dc);
    if (!font_ || std::memcmp(&wanted, &madeFrom_, sizeof wanted) != 0) {
        font_.reset(CreateFontIndirectW(&wanted));
        madeFrom_ = wanted;
    }
    return font_.get();
}

void COrvoComboBoxOwnerDrawn::SetValue(LONG value, DWORD flags) {
    SetValueOrShowAgain(*this, value, flags);
}

void COrvoComboBoxOwnerDrawn::AddImageItem(ComboImageItem item) {
    constexpr int kPictureGap = 3;
    if (item.BitmapId != 0)
        pictureColumn_ =
            std::max<int>(pictureColumn_, SizeOf(LoadPicture(ResourceModule(), item.BitmapId)).cx + kPictureGap);
    if (IsListed(item.State) && imageItems_.Set(item.OptionId, item))
        refill_ = true;
}

void COrvoComboBoxOwnerDrawn::ClearItems() {
    imageItems_.Clear();
    refill_ = true;
}

void COrvoComboBoxOwnerDrawn::Attach(HWND dialog) {
    refill_ = true;
    if (!Dialog())
        listed_.clear();
    COrvoComboBoxLabelField::Attach(dialog);
}

LONG COrvoComboBoxOwnerDrawn::KeyToShow() const {
    OptionId key = GetValue();
    if (key < 0 && Store())
        Store()->GetDefaultOption(GetFeatureId(), key);
    return key;
}

void COrvoComboBoxOwnerDrawn::UpdateView() {
    if (!Control())
        return;
    const ItemList list = List();
    if (std::exchange(refill_, false)) {
        ListedItems items;
        for (const auto& [key, item] : imageItems_) {
            if (!item.Text.empty())
                items.emplace_back(key, Shortened(item.Text, kLongestEntry));
        }
        list.Replace(std::move(items), listed_);
    }
    if (const std::optional<int> index = list.IndexOf(KeyToShow()))
        Select(*index);
}

bool COrvoComboBoxOwnerDrawn::OnCommand(DWORD id, HWND control, int code, int position) {
    if (IsOwnControl(id) && code == CBN_DROPDOWN)
        FitDroppedWidth();
    return COrvoComboBoxLabelField::OnCommand(id, control, code, position);
}

void COrvoComboBoxOwnerDrawn::FitDroppedWidth() const {
    const ItemList list = List();
    const WindowDC dc(Control());
    LONG widest = 0;
    for (int index = 0; index < list.Count(); ++index)
        widest = std::max(widest, ExtentOf(dc.get(), list.TextAt(index)).cx);
    SendMessageW(Control(), CB_SETDROPPEDWIDTH,
                 widest + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE), 0);
}

void COrvoComboBoxOwnerDrawn::OnDrawItem(const DRAWITEMSTRUCT& drawn) {
    ComboImageItem* item = drawn.itemID != kNoItem ? imageItems_.Find(static_cast<DWORD>(drawn.itemData)) : nullptr;
    if (!item)
        return;
    item->State = DrawingState(item->State, drawn.itemState);
    DrawItemText(drawn, *item);
    DrawItemPicture(drawn, *item);
    for (const auto& [key, other] : imageItems_) {
        if (other.IsSeparator)
            DrawSeparatorAbove(other);
    }
}

// The summary lists of the shortcuts page have no room for a picture column.
int COrvoComboBoxOwnerDrawn::TextLeft() const {
    constexpr int kMargin = 4;
    const DWORD page = GetGroup() ? GetGroup()->GetWindowId() : 0;
    const bool isSummary = page == kShortcutsPage || page == kMirroredShortcutsPage;
    return HorizontalDialogUnit() + (isSummary ? kMargin : pictureColumn_);
}

void COrvoComboBoxOwnerDrawn::DrawItemText(const DRAWITEMSTRUCT& drawn, const ComboImageItem& item) {
    const ItemColors plain = GetState() == WidgetState::Disabled ? kGreyed : kNormal;
    const ItemCanvas canvas(drawn, IsHighlighted(item.State, drawn.itemState) ? kHighlighted : plain, font_);
    canvas.DrawLine(TextLeft(), 0, item.Text);
}

void COrvoComboBoxOwnerDrawn::DrawItemPicture(const DRAWITEMSTRUCT& drawn, const ComboImageItem& item) const {
    constexpr int kIconSize = 32;
    const RECT& area = drawn.rcItem;
    const HMODULE resources = ResourceModule();
    if (const UniqueBitmap picture = LoadPicture(resources, item.BitmapId)) {
        const auto [width, height] = SizeOf(picture);
        DrawStateW(drawn.hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(picture.get()), 0, area.left,
                   area.top + (area.bottom - area.top) / 2 - height / 2, width, height,
                   DST_BITMAP | (item.State == OptionState::Constrained ? DSS_DISABLED : 0));
    }
    if (item.State != OptionState::Conflict || !resources)
        return;
    if (const HICON icon = LoadIconW(resources, MakeResourceName(item.IconId)))
        DrawIconEx(drawn.hDC, area.left, area.top, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
}

void COrvoComboBoxOwnerDrawn::DrawSeparatorAbove(const ComboImageItem& item) const {
    constexpr int kInset = 6;
    constexpr COLORREF kLineColor = RGB(0x40, 0x40, 0x40);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (!GetComboBoxInfo(Control(), &parts))
        return;
    const std::wstring named = LoadText(item.SeparatorStringId);
    const LRESULT index = SendMessageW(parts.hwndList, LB_FINDSTRINGEXACT, -1,
                                       reinterpret_cast<LPARAM>((named.empty() ? item.Text : named).c_str()));
    RECT above{};
    if (index < 1 || SendMessageW(parts.hwndList, LB_GETITEMRECT, index - 1, reinterpret_cast<LPARAM>(&above)) < 0)
        return;
    const WindowDC dc(parts.hwndList);
    const UniquePen pen(CreatePen(PS_SOLID, 1, kLineColor));
    const ScopedSelect selected(dc.get(), pen.get());
    MoveToEx(dc.get(), above.left + kInset, above.bottom, nullptr);
    LineTo(dc.get(), above.right - kInset, above.bottom);
}

void COrvoOwnerDrawnListBox::SetValue(LONG value, DWORD flags) {
    SetValueOrShowAgain(*this, value, flags);
}

void COrvoOwnerDrawnListBox::AddItem(ListImageItem item) {
    if (item.OptionId != 0 && imageItems_.Set(item.OptionId, item))
        KeepItem(item.OptionId, item.Text);
}

void COrvoOwnerDrawnListBox::ClearItems() {
    imageItems_.Clear();
    COrvoListBox::ClearItems();
}

void COrvoOwnerDrawnListBox::OnDrawItem(const DRAWITEMSTRUCT& drawn) {
    constexpr int kPictureColumn = 51;
    constexpr int kWidthWithoutText = 76;
    constexpr int kLinePitch = 14;
    constexpr POINT kPictureInset{2, 3};
    const auto* item = drawn.itemID != kNoItem ? imageItems_.Find(static_cast<DWORD>(drawn.itemData)) : nullptr;
    if (!item)
        return;

    const RECT& area = drawn.rcItem;
    const ItemCanvas canvas(drawn, ListItemColors(drawn.itemState), font_);
    const auto lines = WrapText(item->Text, area.right - area.left - kWidthWithoutText,
                                [&](std::wstring_view text) { return ExtentOf(drawn.hDC, text).cx; });
    int offset = -static_cast<int>(lines.size() - 1) * kLinePitch / 2;
    for (const std::wstring_view line : lines) {
        canvas.DrawLine(2 * HorizontalDialogUnit() + kPictureColumn, offset, line);
        offset += kLinePitch;
    }
    PictureOf(item->BitmapId).Draw(drawn.hDC, {area.left + kPictureInset.x, area.top + kPictureInset.y});
}

// The list draws an item again whenever it gains or loses the selection or the focus.
const TransparentPicture& COrvoOwnerDrawnListBox::PictureOf(DWORD bitmapId) {
    if (const HMODULE resources = ResourceModule(); resources != picturesFrom_) {
        pictures_.clear();
        picturesFrom_ = resources;
    }
    if (const auto known = pictures_.find(bitmapId); known != pictures_.end())
        return known->second;
    return pictures_.try_emplace(bitmapId, LoadPicture(picturesFrom_, bitmapId), RGB(0, 0, 0)).first->second;
}
