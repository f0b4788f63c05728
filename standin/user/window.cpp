/*
 * Drives a window and its controls by sending them messages, and reads back what they show. The
 * acting methods make the change, send the parent those notifications that a change by message
 * does not raise, and call Settle so that queued work is done before they return. For lists, combo
 * boxes and trees, a text's position in Items is the index that Chosen and Choose rely on. What
 * cannot be found or used ends in an exception with a readable text.
 */
#include <commctrl.h>

#include <stdexcept>

#include "common/text.h"
#include "standin/sheets/common_sheets.h"
#include "standin/user/user.h"

namespace standin {
namespace {

constexpr int kLongestLine = 512;

[[noreturn]] void Fail(const std::wstring& what) {
    throw std::runtime_error(Narrow(what, CP_UTF8));
}

// Compares whole texts, case included, and takes the first of equal ones. A miss throws with the
// offered texts listed, so no caller gets an invalid index.
size_t IndexOf(const std::wstring& wanted, const std::vector<std::wstring>& offered) {
    const auto found = std::ranges::find(offered, wanted);
    if (found != offered.end())
        return found - offered.begin();
    std::wstring complaint = L"there is no \"" + wanted + L"\" among:";
    for (const auto& text : offered)
        complaint += L" \"" + text + L"\"";
    Fail(complaint);
}

// Puts a line before its children and these before its next sibling, whether or not the branch is
// expanded.
void CollectLines(HWND tree, HTREEITEM line, std::vector<HTREEITEM>& lines) {
    for (; line; line = TreeView_GetNextSibling(tree, line)) {
        lines.push_back(line);
        CollectLines(tree, TreeView_GetChild(tree, line), lines);
    }
}

std::vector<HTREEITEM> LinesOf(HWND tree) {
    std::vector<HTREEITEM> lines;
    CollectLines(tree, TreeView_GetRoot(tree), lines);
    return lines;
}

std::wstring LineText(HWND tree, HTREEITEM line) {
    wchar_t text[kLongestLine] = {};
    TVITEMW item = {TVIF_TEXT, line, 0, 0, text, kLongestLine, 0, 0, 0, 0};
    // A null line, as when nothing is selected, gives an empty text. The control may point pszText
    // at its own memory instead of filling the buffer, so the result is read through item.
    return line && TreeView_GetItem(tree, &item) ? item.pszText : L"";
}

}  // namespace

Window Window::operator[](int controlId) const {
    const HWND control = GetDlgItem(handle_, controlId);
    if (!control)
        Fail(Format(L"\"%s\" has no control %d", Text().c_str(), controlId));
    return Window(control);
}

std::vector<Window> Window::Controls() const {
    std::vector<Window> controls;
    for (HWND child = GetWindow(handle_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.emplace_back(child);
    return controls;
}

std::wstring Window::Text() const {
    std::wstring text(GetWindowTextLengthW(handle_), L'\0');
    // The length asked for before may be too large, so the text is cut to what was copied. The
    // extra one is room for the terminator.
    text.resize(GetWindowTextW(handle_, text.data(), text.size() + 1));
    return text;
}

std::vector<std::wstring> Window::Texts() const {
    std::vector<std::wstring> texts;
    for (const Window control : Controls()) {
        if (control.IsVisible() && !control.Text().empty())
            texts.push_back(control.Text());
    }
    return texts;
}

Picture Window::Screenshot() const {
    Settle();
    return Picture::OfWindow(handle_);
}

void Window::Click() const {
    Focus();
    // The message is sent, not posted, so a click that opens a modal dialog returns only after
    // that dialog has ended. Such a click belongs inside WhileOpen.
    Send(BM_CLICK);
    Settle();
}

void Window::Type(const std::wstring& text) const {
    Focus();
    Send(EM_SETSEL, 0, -1);
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    Settle();
}

void Window::Close() const {
    Send(WM_SYSCOMMAND, SC_CLOSE);
    Settle();
}

std::vector<std::wstring> Window::Items() const {
    std::vector<std::wstring> items;
    if (IsA(WC_TREEVIEWW)) {
        for (const HTREEITEM line : LinesOf(handle_))
            items.push_back(LineText(handle_, line));
        return items;
    }
    const bool combo = IsA(WC_COMBOBOXW);
    for (LRESULT index = 0; index < Send(combo ? CB_GETCOUNT : LB_GETCOUNT); ++index) {
        std::wstring& text = items.emplace_back(Send(combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index), L'\0');
        text.resize(Send(combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data())));
    }
    return items;
}

std::wstring Window::Chosen() const {
    if (IsA(WC_TREEVIEWW))
        return LineText(handle_, TreeView_GetSelection(handle_));
    const LRESULT index = Send(IsA(WC_COMBOBOXW) ? CB_GETCURSEL : LB_GETCURSEL);
    return index < 0 ? L"" : Items().at(index);
}

void Window::Choose(const std::wstring& item) const {
    Focus();
    const size_t index = IndexOf(item, Items());
    if (IsA(WC_TREEVIEWW)) {
        // LinesOf repeats the walk behind Items, so the index fits. The tree notifies its parent
        // of this selection by itself; the combo box and the list box below do not.
        TreeView_SelectItem(handle_, LinesOf(handle_)[index]);
    } else if (IsA(WC_COMBOBOXW)) {
        Send(CB_SETCURSEL, index);
        Notify(CBN_SELENDOK);
        Notify(CBN_SELCHANGE);
    } else {
        Send(LB_SETCURSEL, index);
        Notify(LBN_SELCHANGE);
    }
    Settle();
}

int Window::Position() const {
    return Send(TBM_GETPOS);
}

void Window::Slide(int position) const {
    Focus();
    Send(TBM_SETPOS, TRUE, position);
    // The track bar keeps its position within its range: 120 asked of a bar that ends at 100 is
    // reported as 100. Setting it tells the parent nothing, hence the three scroll steps of a
    // drag.
    const int reached = Position();
    for (const WPARAM step :
         {MAKEWPARAM(TB_THUMBTRACK, reached), MAKEWPARAM(TB_THUMBPOSITION, reached), MAKEWPARAM(TB_ENDTRACK, 0)})
        SendMessageW(GetParent(handle_), WM_HSCROLL, step, reinterpret_cast<LPARAM>(handle_));
    Settle();
}

std::vector<std::wstring> Window::PageTitles() const {
    const HWND tabs = PropSheet_GetTabControl(handle_);
    std::vector<std::wstring> titles;
    for (int index = 0; index < TabCtrl_GetItemCount(tabs); ++index) {
        wchar_t title[kLongestLine] = {};
        TCITEMW tab = {TCIF_TEXT, 0, 0, title, kLongestLine, 0, 0};
        TabCtrl_GetItem(tabs, index, &tab);
        titles.push_back(tab.pszText);
    }
    return titles;
}

Window Window::CurrentPage() const {
    return Window(PropSheet_GetCurrentPageHwnd(handle_));
}

Window Window::GoTo(const std::wstring& title) const {
    Send(PSM_SETCURSEL, IndexOf(title, PageTitles()));
    Settle();
    return CurrentPage();
}

Window Window::Option(const std::wstring& name) const {
    const Window tree = (*this)[kOptionTree];
    const auto lines = tree.Items();
    // "Copies" finds "Copies: 2" but not "Copies per page: 2". A line without a value is looked up
    // by its bare name, and Choose throws if that is missing too.
    const auto line = std::ranges::find_if(lines, [&](auto& text) { return text.starts_with(name + L": "); });
    tree.Choose(line == lines.end() ? name : *line);
    return (*this)[kOptionChoices];
}

LRESULT Window::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(handle_, message, wParam, lParam);
}

void Window::Focus() const {
    // A sent message would work on a hidden or disabled control as well, so a script is stopped
    // here from doing what a user could not.
    if (!IsVisible() || !IsEnabled())
        Fail(Format(L"control %d is %s", GetDlgCtrlID(handle_), IsVisible() ? L"disabled" : L"hidden"));
    SetFocus(handle_);
}

void Window::Notify(WORD code) const {
    SendMessageW(GetParent(handle_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle_), code),
                 reinterpret_cast<LPARAM>(handle_));
}

bool Window::IsA(const wchar_t* windowClass) const {
    wchar_t name[kLongestLine] = {};
    GetClassNameW(handle_, name, kLongestLine);
    return EqualsNoCase(name, windowClass);
}

}  // namespace standin
