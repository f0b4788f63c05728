#include "standin/sheets/tree_page.h"

#include <commctrl.h>

namespace standin {
namespace {

constexpr int kOptionLabel = 101;

std::wstring TextOf(const wchar_t* text) {
    return IS_INTRESOURCE(text) ? L"" : text;
}

std::span<const OPTPARAM> ChoicesOf(const OPTITEM& item) {
    const OPTTYPE* type = item.pOptType;
    if (!type || !type->pOptParam || (type->Type != TVOT_COMBOBOX && type->Type != TVOT_LISTBOX))
        return {};
    return {type->pOptParam, type->Count};
}

std::wstring LineOf(const OPTITEM& item) {
    const auto choices = ChoicesOf(item);
    const bool chosen = static_cast<size_t>(item.Sel) < choices.size();
    return TextOf(item.pName) + (chosen ? L": " + TextOf(choices[item.Sel].pData) : L"");
}

HTREEITEM AddLine(HWND tree, HTREEITEM parent, std::wstring text, const OPTITEM* item) {
    TVINSERTSTRUCTW line = {};
    line.hParent = parent;
    line.hInsertAfter = TVI_LAST;
    line.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    line.item.pszText = text.data();
    line.item.lParam = reinterpret_cast<LPARAM>(item);
    line.item.state = line.item.stateMask = TVIS_EXPANDED | (item ? 0 : TVIS_BOLD);
    return TreeView_InsertItem(tree, &line);
}

LRESULT GreyDisabledLines(NMTVCUSTOMDRAW& draw) {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    const auto* item = reinterpret_cast<const OPTITEM*>(draw.nmcd.lItemlParam);
    if (item && (item->Flags & OPTIF_DISABLED) && !(draw.nmcd.uItemState & CDIS_SELECTED))
        draw.clrText = GetSysColor(COLOR_GRAYTEXT);
    return CDRF_DODEFAULT;
}

}  // namespace

TreePage::TreePage(const COMPROPSHEETUI& description)
    : description_(description),
      items_(description.pOptItem, description.cOptItem),
      template_{{WS_CHILD | DS_SETFONT, 0, 0, 0, 0, 252, 216}, 0, 0, 0, 8, L"MS Shell Dlg 2"} {}

PROPSHEETPAGEW TreePage::Describe() {
    PROPSHEETPAGEW page = {};
    page.dwSize = sizeof(page);
    page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
    page.pResource = &template_.header;
    // Small numbers in place of a record ask for one of the standard pages.
    page.pszTitle = IS_INTRESOURCE(description_.pDlgPage) ? L"Advanced" : description_.pDlgPage->pTabName;
    page.pfnDlgProc = DialogProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return page;
}

INT_PTR TreePage::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
    auto* page = reinterpret_cast<TreePage*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!page)
        return FALSE;
    if (message == WM_INITDIALOG)
        page->CreateControls(window);
    else if (message == WM_SIZE)
        page->PlaceControls();
    else if (message == WM_COMMAND && wParam == MAKEWPARAM(kOptionChoices, CBN_SELCHANGE))
        page->OnChoice();
    else if (message == WM_NOTIFY)
        SetWindowLongPtrW(window, DWLP_MSGRESULT, page->OnNotify(*reinterpret_cast<NMHDR*>(lParam)));
    else
        return FALSE;
    return TRUE;
}

void TreePage::CreateControls(HWND window) {
    const auto create = [&](const wchar_t* windowClass, INT_PTR id, DWORD style, DWORD exStyle = 0) {
        const HWND control = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                             window, reinterpret_cast<HMENU>(id), nullptr, nullptr);
        SendMessageW(control, WM_SETFONT, SendMessageW(window, WM_GETFONT, 0, 0), FALSE);
        return control;
    };
    window_ = window;
    tree_ = create(WC_TREEVIEWW, kOptionTree, WS_TABSTOP | TVS_HASLINES | TVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE);
    label_ = create(WC_STATICW, kOptionLabel, SS_NOPREFIX);
    choices_ = create(WC_COMBOBOXW, kOptionChoices, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
    PlaceControls();
}

void TreePage::PlaceControls() const {
    constexpr int kMargin = 11;
    constexpr int kLabelHeight = 16;
    constexpr int kChoicesHeight = 22;
    constexpr SIZE kOpenList = {260, 300};
    RECT page;
    GetClientRect(window_, &page);
    const int labelTop = page.bottom - kMargin - kChoicesHeight - kLabelHeight;
    MoveWindow(tree_, kMargin, kMargin, page.right - 2 * kMargin, labelTop - 2 * kMargin, TRUE);
    MoveWindow(label_, kMargin, labelTop, page.right - 2 * kMargin, kLabelHeight, TRUE);
    MoveWindow(choices_, kMargin, labelTop + kLabelHeight, kOpenList.cx, kOpenList.cy, TRUE);
}

LRESULT TreePage::OnNotify(const NMHDR& notice) {
    switch (notice.code) {
    case PSN_SETACTIVE:
        Tell(CPSUICB_REASON_SETACTIVE, items_.data());
        FillTree();
        return 0;
    case PSN_KILLACTIVE: Tell(CPSUICB_REASON_KILLACTIVE, items_.data()); return 0;
    case PSN_APPLY: return Apply() ? PSNRET_NOERROR : PSNRET_INVALID;
    case PSN_RESET: SetResult(CPSUI_CANCEL); return 0;
    case TVN_SELCHANGEDW: FillChoices(); return 0;
    case NM_CUSTOMDRAW: return GreyDisabledLines(reinterpret_cast<NMTVCUSTOMDRAW&>(const_cast<NMHDR&>(notice)));
    default: return 0;
    }
}

void TreePage::OnChoice() {
    OPTITEM* item = SelectedItem();
    const auto choice = static_cast<LONG>(SendMessageW(choices_, CB_GETCURSEL, 0, 0));
    if (!item || choice == CB_ERR || choice == item->Sel)
        return;
    const LONG old = std::exchange(item->Sel, choice);
    item->Flags |= OPTIF_CHANGEONCE;
    PropSheet_Changed(GetParent(window_), window_);
    if (item->Flags & OPTIF_CALLBACK)
        Tell(CPSUICB_REASON_SEL_CHANGED, item, old);
    FillTree();
}

bool TreePage::Apply() {
    if (Tell(CPSUICB_REASON_APPLYNOW, items_.data(), -1) == CPSUICB_ACTION_NO_APPLY_EXIT)
        return false;
    SetResult(result_);
    return true;
}

void TreePage::FillTree() {
    const OPTITEM* selected = SelectedItem();
    TreeView_SelectItem(tree_, nullptr);
    TreeView_DeleteAllItems(tree_);
    std::vector<HTREEITEM> parents = {AddLine(tree_, TVI_ROOT, TextOf(description_.pOptItemName), nullptr)};
    HTREEITEM selectedLine = nullptr;
    for (OPTITEM& item : items_) {
        item.Flags &= ~OPTIF_CHANGED;
        if (item.Flags & OPTIF_HIDE)
            continue;
        parents.resize(std::min<size_t>(parents.size(), item.Level + 1));
        parents.push_back(AddLine(tree_, parents.back(), LineOf(item), &item));
        if (!selectedLine || &item == selected)
            selectedLine = parents.back();
    }
    TreeView_SelectItem(tree_, selectedLine);
    FillChoices();
}

void TreePage::FillChoices() const {
    const OPTITEM* item = SelectedItem();
    const bool hasChoices = item && !ChoicesOf(*item).empty();
    SetWindowTextW(label_, hasChoices ? (TextOf(item->pName) + L":").c_str() : L"");
    ShowWindow(choices_, hasChoices ? SW_SHOW : SW_HIDE);
    SendMessageW(choices_, CB_RESETCONTENT, 0, 0);
    if (!hasChoices)
        return;
    for (const OPTPARAM& choice : ChoicesOf(*item))
        SendMessageW(choices_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TextOf(choice.pData).c_str()));
    SendMessageW(choices_, CB_SETCURSEL, item->Sel, 0);
    EnableWindow(choices_, (description_.Flags & CPSUIF_UPDATE_PERMISSION) && !(item->Flags & OPTIF_DISABLED));
}

OPTITEM* TreePage::SelectedItem() const {
    TVITEMW line = {};
    line.mask = TVIF_PARAM;
    line.hItem = TreeView_GetSelection(tree_);
    return line.hItem && TreeView_GetItem(tree_, &line) ? reinterpret_cast<OPTITEM*>(line.lParam) : nullptr;
}

LONG TreePage::Tell(WORD reason, OPTITEM* item, LONG oldSelection) {
    if (!description_.pfnCallBack)
        return CPSUICB_ACTION_NONE;
    CPSUICBPARAM call = {};
    call.cbSize = sizeof(call);
    call.Reason = reason;
    call.hDlg = window_;
    call.pOptItem = items_.data();
    call.cOptItem = description_.cOptItem;
    call.Flags = description_.Flags;
    call.pCurItem = item;
    call.OldSel = oldSelection;
    call.UserData = description_.UserData;
    call.Result = CPSUI_OK;
    const LONG action = description_.pfnCallBack(&call);
    result_ = call.Result;
    return action;
}

void TreePage::SetResult(ULONG_PTR result) const {
    link.pfnComPropSheet(link.hComPropSheet, CPSFUNC_SET_RESULT, reinterpret_cast<LPARAM>(link.hCPSUIPage), result);
}

}  // namespace standin
