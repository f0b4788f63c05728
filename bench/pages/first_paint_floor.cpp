#include "bench/pages/first_paint_floor.h"

#include <commctrl.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>

#include "bench/support/feature_load_floor.h"
#include "common/contracts/feature_ids.h"
#include "common/module.h"
#include "common/system_info.h"
#include "common/text.h"
#include "standin/sheets/common_sheets.h"

using namespace standin;

namespace {

constexpr char kFirstPageWidgets[] =
    "SELECT ControlID, LabelID, CtrlStringID, BitampID FROM UI_WIDGETS_INFO WHERE WindowID = "
    "(SELECT WindowID FROM UI_WINDOWS_INFO NATURAL JOIN UI_CONTAINERS_INFO WHERE ContainerName = 'DocPropSheet' "
    "ORDER BY UI_WINDOWS_INFO.rowid LIMIT 1)";
// The tree page is the one window of its container.
constexpr char kWindows[] =
    "SELECT WindowID, WindowStringID, ContainerName = 'CPSUITreeView' FROM UI_WINDOWS_INFO NATURAL JOIN "
    "UI_CONTAINERS_INFO WHERE ContainerName IN ('CPSUITreeView', 'DocPropSheet') ORDER BY UI_WINDOWS_INFO.rowid";
const std::string kShortcutPictures =
    "SELECT Optionid, BitmapID FROM CAP_OPTIONS_INFO WHERE Featureid = " + std::to_string(Feature::Shortcuts);

using Rows = std::vector<std::vector<DWORD>>;

// Of a database that nothing changes, read as numbers.
Rows Query(const Path& file, const char* sql) {
    sqlite3* database = nullptr;
    const ScopeExit close([&] { sqlite3_close(database); });
    Rows rows;
    const auto collect = [](void* list, int count, char** columns, char**) {
        auto& row = static_cast<Rows*>(list)->emplace_back();
        for (int column = 0; column < count; ++column)
            row.push_back(columns[column] ? std::strtoul(columns[column], nullptr, 10) : 0);
        return 0;
    };
    const std::string uri = "file:" + Narrow(file.wstring(), CP_UTF8) + "?immutable=1";
    Require(sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
                sqlite3_exec(database, sql, collect, &rows, nullptr) == SQLITE_OK,
            sql);
    return rows;
}

std::wstring ClassOf(HWND control) {
    wchar_t name[64] = {};
    GetClassNameW(control, name, static_cast<int>(std::size(name)));
    return name;
}

ShownControl ReadControl(Window control, const std::map<DWORD, DWORD>& shortcutPictures) {
    const HWND handle = control.Handle();
    ShownControl shown;
    shown.id = GetDlgCtrlID(handle);
    shown.isVisible = control.IsVisible();
    shown.isEnabled = control.IsEnabled();
    const std::wstring kind = ClassOf(handle);
    if (_wcsicmp(kind.c_str(), WC_LISTBOXW) == 0) {
        shown.items = control.Items();
        shown.chosen = static_cast<int>(SendMessageW(handle, LB_GETCURSEL, 0, 0));
        for (size_t item = 0; item < shown.items.size(); ++item) {
            shown.itemHeights.push_back(static_cast<int>(SendMessageW(handle, LB_GETITEMHEIGHT, item, 0)));
            const auto option = static_cast<DWORD>(SendMessageW(handle, LB_GETITEMDATA, item, 0));
            shown.itemPictures.push_back(shortcutPictures.contains(option) ? shortcutPictures.at(option) : 0);
        }
    } else if (_wcsicmp(kind.c_str(), WC_COMBOBOXW) == 0) {
        if (const std::wstring chosen = control.Chosen(); !chosen.empty())
            shown.items = {chosen};
        shown.chosen = shown.items.empty() ? -1 : 0;
        shown.comboFieldHeight = static_cast<int>(SendMessageW(handle, CB_GETITEMHEIGHT, -1, 0));
        shown.comboItemHeight = static_cast<int>(SendMessageW(handle, CB_GETITEMHEIGHT, 0, 0));
    } else if (_wcsicmp(kind.c_str(), WC_BUTTONW) == 0 &&
               (GetWindowLongW(handle, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW && shown.isVisible) {
        shown.pixels = std::make_shared<Picture>(Picture::OfWindow(handle));
    }
    return shown;
}

// What the floor reads of the layout: the windows of both containers, and the texts and pictures of the
// first page's widgets. Like every database of the driver's, it is read from a copy of its own.
struct Layout {
    struct Page {
        DWORD window;
        std::wstring title;
        bool isTree;
    };
    std::vector<Page> pages;
    std::vector<std::pair<int, std::wstring>> texts;
    std::vector<std::pair<int, DWORD>> pictures;
};

Layout ReadLayout(HMODULE strings) {
    const Path copy = TemporaryFolder() + L"floor-layout.db";
    CopyWhole(InstalledPrinter::DriverFile(L"layout.db").wstring(), copy);
    const ScopeExit deleteCopy([&] { DeleteFileW(copy.c_str()); });
    const auto text = [&](DWORD id) {
        const wchar_t* resource = nullptr;
        const int length = LoadStringW(strings, id, reinterpret_cast<wchar_t*>(&resource), 0);
        return length > 0 ? std::wstring(resource, length) : std::wstring();
    };
    Layout layout;
    for (const auto& row : Query(copy, kWindows))
        layout.pages.push_back({row[0], text(row[1]), row[2] != 0});
    for (const auto& row : Query(copy, kFirstPageWidgets)) {
        const auto [control, label, string, picture] = std::tie(row[0], row[1], row[2], row[3]);
        if (string != 0)
            layout.texts.emplace_back(label != 0 ? label : control, text(string));
        if (picture != 0)
            layout.pictures.emplace_back(control, picture);
    }
    return layout;
}

struct FloorSheet {
    const FirstPaint& shown;
    Layout layout;
    HMODULE resources;
    HANDLE themedControls;
    DLGPAGE treePage = {};
    COMPROPSHEETUI tree = {};
};

// The first page's own state, for as long as its window lives.
struct FloorPage {
    const FloorSheet& sheet;
    // A picture and the mask of its clear pixels, each made once.
    struct Loaded {
        UniqueBitmap picture;
        UniqueBitmap mask;
        SIZE size;
    };
    std::map<DWORD, Loaded> pictures;
    UniqueDC pictureDC;
    UniqueDC maskDC;

    const ShownControl* Find(UINT id) const {
        const auto found = std::ranges::find(sheet.shown.controls, static_cast<int>(id), &ShownControl::id);
        return found != sheet.shown.controls.end() ? &*found : nullptr;
    }

    // Clear are its pixels of the colour at its corner, or else its black ones.
    const Loaded& Load(DWORD id, bool cornerIsClear) {
        Loaded& loaded = pictures[id];
        if (loaded.picture)
            return loaded;
        loaded.picture.reset(LoadBitmapW(sheet.resources, MakeIntResource(id)));
        BITMAP size{};
        GetObjectW(loaded.picture.get(), sizeof size, &size);
        loaded.size = {size.bmWidth, size.bmHeight};
        loaded.mask.reset(CreateBitmap(size.bmWidth, size.bmHeight, 1, 1, nullptr));
        SelectObject(pictureDC.get(), loaded.picture.get());
        SelectObject(maskDC.get(), loaded.mask.get());
        SetBkColor(pictureDC.get(), cornerIsClear ? GetPixel(pictureDC.get(), 0, 0) : RGB(0, 0, 0));
        BitBlt(maskDC.get(), 0, 0, size.bmWidth, size.bmHeight, pictureDC.get(), 0, 0, SRCCOPY);
        return loaded;
    }

    SIZE DrawPicture(HDC dc, POINT at, DWORD id, bool cornerIsClear) {
        const Loaded& loaded = Load(id, cornerIsClear);
        const auto [width, height] = loaded.size;
        SelectObject(pictureDC.get(), loaded.picture.get());
        SelectObject(maskDC.get(), loaded.mask.get());
        SetBkColor(dc, RGB(255, 255, 255));
        SetTextColor(dc, RGB(0, 0, 0));
        BitBlt(dc, at.x, at.y, width, height, pictureDC.get(), 0, 0, SRCINVERT);
        BitBlt(dc, at.x, at.y, width, height, maskDC.get(), 0, 0, SRCAND);
        BitBlt(dc, at.x, at.y, width, height, pictureDC.get(), 0, 0, SRCINVERT);
        return loaded.size;
    }

    void Fill(HWND page) {
        pictureDC.reset(CreateCompatibleDC(nullptr));
        maskDC.reset(CreateCompatibleDC(nullptr));
        for (const auto& [id, text] : sheet.layout.texts)
            SetDlgItemTextW(page, id, text.c_str());
        for (const ShownControl& control : sheet.shown.controls) {
            const HWND handle = GetDlgItem(page, control.id);
            if (control.isVisible != static_cast<bool>(IsWindowVisible(handle)))
                ShowWindow(handle, control.isVisible ? SW_SHOWNA : SW_HIDE);
            if (control.isEnabled != static_cast<bool>(IsWindowEnabled(handle)))
                EnableWindow(handle, control.isEnabled);
            if (control.comboItemHeight != 0)
                FillCombo(handle, control);
            else if (!control.itemHeights.empty())
                FillList(handle, control);
        }
    }

    static void FillCombo(HWND combo, const ShownControl& control) {
        if (SendMessageW(combo, CB_GETITEMHEIGHT, -1, 0) != control.comboFieldHeight)
            SendMessageW(combo, CB_SETITEMHEIGHT, -1, control.comboFieldHeight);
        if (SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0) != control.comboItemHeight)
            SendMessageW(combo, CB_SETITEMHEIGHT, 0, control.comboItemHeight);
        for (const std::wstring& item : control.items)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        SendMessageW(combo, CB_SETCURSEL, control.chosen, 0);
    }

    static void FillList(HWND list, const ShownControl& control) {
        for (const std::wstring& item : control.items)
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        SendMessageW(list, LB_SETCURSEL, control.chosen, 0);
    }

    void Draw(const DRAWITEMSTRUCT& item) {
        const ShownControl* control = Find(item.CtlID);
        if (!control)
            return;
        if (control->pixels) {
            BitBlt(item.hDC, 0, 0, control->pixels->Width(), control->pixels->Height(), control->pixels->DC(), 0, 0,
                   SRCCOPY);
        } else if (item.CtlType == ODT_STATIC) {
            const auto picture =
                std::ranges::find(sheet.layout.pictures, static_cast<int>(item.CtlID), &std::pair<int, DWORD>::first);
            if (picture != sheet.layout.pictures.end())
                DrawPicture(item.hDC, {0, 0}, picture->second, true);
        } else if (item.itemID < control->items.size()) {
            DrawItem(item, *control);
        }
    }

    void DrawItem(const DRAWITEMSTRUCT& item, const ShownControl& control) {
        constexpr POINT kPictureInset = {2, 3};
        constexpr int kTextGap = 8;
        const bool isHighlighted = (item.itemState & ODS_SELECTED) && item.CtlType == ODT_LISTBOX;
        FillRect(item.hDC, &item.rcItem, GetSysColorBrush(isHighlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(isHighlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = item.rcItem;
        text.left += kTextGap;
        if (item.itemID < control.itemPictures.size() && control.itemPictures[item.itemID] != 0) {
            const POINT at = {item.rcItem.left + kPictureInset.x, item.rcItem.top + kPictureInset.y};
            text.left = at.x + DrawPicture(item.hDC, at, control.itemPictures[item.itemID], false).cx + kTextGap;
        }
        const std::wstring& line = control.items[item.itemID];
        DrawTextW(item.hDC, line.c_str(), static_cast<int>(line.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }

    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            const auto& sheet = *reinterpret_cast<const FloorSheet*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
            auto* page = new FloorPage{sheet, {}, {}, {}};
            SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(page));
            page->Fill(window);
            return TRUE;
        }
        auto* page = reinterpret_cast<FloorPage*>(GetWindowLongPtrW(window, DWLP_USER));
        if (!page)
            return FALSE;
        switch (message) {
        case WM_MEASUREITEM: {
            auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            const ShownControl* control = page->Find(item.CtlID);
            if (control && item.itemID < control->itemHeights.size())
                item.itemHeight = control->itemHeights[item.itemID];
            return TRUE;
        }
        case WM_DRAWITEM: page->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, DWLP_USER, 0);
            delete page;
            return FALSE;
        default: return FALSE;
        }
    }
};

INT_PTR CALLBACK IgnoreMessage(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

LONG WINAPI AddFloorPages(PROPSHEETUI_INFO* info, LPARAM parameter) {
    auto& sheet = *reinterpret_cast<FloorSheet*>(info->lParamInit);
    if (info->Reason == PROPSHEETUI_REASON_GET_INFO_HEADER) {
        reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(parameter)->pTitle =
            const_cast<wchar_t*>(sheet.shown.caption.c_str());
        return 1;
    }
    if (info->Reason != PROPSHEETUI_REASON_INIT)
        return 1;
    bool isFirstPage = true;
    for (const Layout::Page& shown : sheet.layout.pages) {
        if (shown.isTree) {
            sheet.treePage.cbSize = sizeof sheet.treePage;
            sheet.treePage.pTabName = const_cast<wchar_t*>(shown.title.c_str());
            sheet.tree.cbSize = sizeof sheet.tree;
            sheet.tree.pDlgPage = &sheet.treePage;
            sheet.tree.cDlgPage = 1;
            INSERTPSUIPAGE_INFO insertion{};
            insertion.cbSize = sizeof insertion;
            insertion.Type = PSUIPAGEINSERT_PCOMPROPSHEETUI;
            insertion.Mode = INSPSUIPAGE_MODE_FIRST_CHILD;
            insertion.dwData1 = reinterpret_cast<ULONG_PTR>(&sheet.tree);
            info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_INSERT_PSUIPAGEW, 0,
                                  reinterpret_cast<LPARAM>(&insertion));
            continue;
        }
        PROPSHEETPAGEW page{};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_USEFUSIONCONTEXT | PSP_USETITLE;
        page.hInstance = sheet.resources;
        page.pszTemplate = MakeIntResource(shown.window);
        page.pszTitle = shown.title.c_str();
        page.pfnDlgProc = isFirstPage ? FloorPage::Procedure : IgnoreMessage;
        page.lParam = reinterpret_cast<LPARAM>(&sheet);
        page.hActCtx = sheet.themedControls;
        const LONG_PTR added =
            info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PROPSHEETPAGEW, reinterpret_cast<LPARAM>(&page), 0);
        if (std::exchange(isFirstPage, false))
            info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_HSTARTPAGE, added, 0);
    }
    return 1;
}

}  // namespace

FirstPaint ReadFirstPaint(Window sheet) {
    std::map<DWORD, DWORD> shortcutPictures;
    for (const auto& row : Query(InstalledPrinter::DriverFile(L"capabilities.db"), kShortcutPictures.c_str()))
        shortcutPictures[row[0]] = row[1];
    FirstPaint shown;
    shown.caption = sheet.Text();
    for (const Window control : sheet.CurrentPage().Controls())
        shown.controls.push_back(ReadControl(control, shortcutPictures));
    return shown;
}

void ShowFirstPaintFloor(const FirstPaint& shown) {
    const UniqueModule strings(
        LoadLibraryExW(InstalledPrinter::DriverFile(L"orvostrings.dll").c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
    const UniqueModule resources = InstalledPrinter::LoadModule(L"orvores.dll");
    const std::wstring path = InstalledPrinter::DriverFile(L"orvores.dll");
    ACTCTXW manifest{};
    manifest.cbSize = sizeof manifest;
    manifest.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    manifest.lpSource = path.c_str();
    manifest.lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID;
    FloorSheet sheet{shown, ReadLayout(strings.get()), resources.get(), CreateActCtxW(&manifest)};
    const ScopeExit release([&] { ReleaseActCtx(sheet.themedControls); });
    DWORD result = 0;
    ShowCommonPropertySheets(nullptr, AddFloorPages, reinterpret_cast<LPARAM>(&sheet), &result);
}
