/*
 * Finds, reads and rewrites the items of the preview's menu bar, by position for submenus and by
 * command for the rest. LocalizeMenu goes through the whole bar and skips texts that turn out
 * empty. The print item is built from the English text still in the menu, so that text must be
 * read before it is replaced.
 */
#include "printpreviewer/window/preview_menu.h"

#include "printpreviewer/preview_texts.h"
#include "printpreviewer/resources/ids.h"

namespace {

constexpr int kFileMenu = 0;
constexpr int kViewMenu = 1;
constexpr int kZoomMenu = 0;

// The text is taken by value because it is cut to MAX_PATH - 1 letters and the structure wants a
// writable buffer.
void SetItemText(HMENU menu, UINT item, bool byPosition, std::wstring text) {
    if (text.empty())
        return;
    text.resize(std::min<size_t>(text.size(), MAX_PATH - 1));
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    SetMenuItemInfoW(menu, item, byPosition, &info);
}

// The English text counts up to its placeholder, or as a whole if it has none. An item "Print to
// %s" and a printer "A&B" give "Print to A&&B".
std::wstring PrintItemText(HMENU menuBar, const std::wstring& printerName) {
    const std::wstring english = MenuItemText(menuBar, IDM_PRINT, false);
    std::wstring text = LocalizedText(PreviewText::PrintToItem, english.substr(0, english.find(L"%s")));
    // A single ampersand would vanish and underline the next letter.
    for (const wchar_t letter : printerName)
        text.append(letter == L'&' ? 2 : 1, letter);
    return text;
}

}  // namespace

HMENU ZoomMenuOf(HMENU menuBar) {
    return GetSubMenu(GetSubMenu(menuBar, kViewMenu), kZoomMenu);
}

std::wstring MenuItemText(HMENU menu, UINT item, bool byPosition) {
    wchar_t text[MAX_PATH] = {};
    GetMenuStringW(menu, item, text, MAX_PATH, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    return text;
}

void LocalizeMenu(HMENU menuBar, const std::wstring& printerName) {
    SetItemText(menuBar, kFileMenu, true, LocalizedText(PreviewText::FileMenu));
    SetItemText(menuBar, IDM_PRINT, false, PrintItemText(menuBar, printerName));
    SetItemText(menuBar, IDM_CANCEL_PRINTING, false, LocalizedText(PreviewText::CancelItem));
    SetItemText(menuBar, IDM_SAVE_AS, false, LocalizedText(PreviewText::SaveAsItem));
    SetItemText(menuBar, IDM_EXIT, false, LocalizedText(PreviewText::ExitItem));
    SetItemText(menuBar, kViewMenu, true, LocalizedText(PreviewText::ViewMenu));
    SetItemText(GetSubMenu(menuBar, kViewMenu), kZoomMenu, true, LocalizedText(PreviewText::ZoomMenu));
    // The zoom texts must follow one another in the order of the commands, since the same offset
    // counts in both.
    for (int command = IDM_ZOOM_1000; command <= IDM_ZOOM_TWO_PAGES; ++command)
        SetItemText(menuBar, command, false, LocalizedText(PreviewText::FirstZoomItem + (command - IDM_ZOOM_1000)));
}

// Clears every other item too, so the earlier choice need not be known.
void CheckZoomItem(HMENU menuBar, int command) {
    for (int item = IDM_ZOOM_1000; item <= IDM_ZOOM_TWO_PAGES; ++item)
        CheckMenuItem(ZoomMenuOf(menuBar), item, item == command ? MF_CHECKED : MF_UNCHECKED);
}
