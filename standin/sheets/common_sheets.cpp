#include "standin/sheets/common_sheets.h"

#include <commctrl.h>

#include "common/bytes.h"
#include "standin/sheets/tree_page.h"

namespace standin {
namespace {

// A page with the caller's own template and dialog procedure.
class TemplatePage : public SheetPage {
public:
    explicit TemplatePage(const PROPSHEETPAGEW& page) {
        AppendBytes(record_, ViewBytes(&page, page.dwSize));
        std::memcpy(&page_, &page, std::min<size_t>(page.dwSize, sizeof(page_)));
    }

    PROPSHEETPAGEW Describe() override {
        PROPSHEETPAGEW page = page_;
        page.dwSize = sizeof(page);
        page.pfnDlgProc = FirstMessages;
        page.lParam = reinterpret_cast<LPARAM>(this);
        return page;
    }

private:
    // Hands the window to the caller's procedure, which finds a PSPINFO behind its record.
    static INT_PTR CALLBACK FirstMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_INITDIALOG)
            return FALSE;
        auto& self = *reinterpret_cast<TemplatePage*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
        AppendBytes(self.record_, BytesOf(self.link));
        const DLGPROC procedure = self.page_.pfnDlgProc;
        SetWindowLongPtrW(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
        return !procedure || procedure(window, message, wParam, reinterpret_cast<LPARAM>(self.record_.data()));
    }

    PROPSHEETPAGEW page_ = {};
    Bytes record_;
};

// What a handle stands for: a page, or a callback with all that it added.
struct Node : Pinned {
    ~Node() {
        if (callback)
            Call(PROPSHEETUI_REASON_DESTROY, 0);
    }

    LONG Call(WORD reason, LPARAM parameter) {
        info.Reason = reason;
        return callback(&info, parameter);
    }

    Node& Root() { return parent ? parent->Root() : *this; }

    Node* parent = nullptr;
    std::unique_ptr<SheetPage> page;
    SheetCallback callback = nullptr;
    PROPSHEETUI_INFO info = {};
    std::vector<std::unique_ptr<Node>> children;
    const Node* startPage = nullptr;  // kept by the root
};

LONG_PTR CALLBACK ComPropSheet(HANDLE handle, UINT function, LPARAM first, LPARAM second);

std::unique_ptr<Node> StartCallback(Node* parent, SheetCallback callback, LPARAM parameter) {
    auto node = std::make_unique<Node>();
    node->parent = parent;
    node->callback = callback;
    node->info = {sizeof(PROPSHEETUI_INFO),
                  PROPSHEETUI_INFO_VERSION,
                  PSUIINFO_UNICODE,
                  0,
                  node.get(),
                  ComPropSheet,
                  parameter,
                  static_cast<ULONG_PTR>(parameter),
                  CPSUI_CANCEL};
    return callback && node->Call(PROPSHEETUI_REASON_INIT, parameter) > 0 ? std::move(node) : nullptr;
}

std::unique_ptr<Node> MakeNode(Node& parent, const INSERTPSUIPAGE_INFO& what) {
    if (what.Type == PSUIPAGEINSERT_PFNPROPSHEETUI)
        return StartCallback(&parent, reinterpret_cast<SheetCallback>(what.dwData1), what.dwData2);
    auto node = std::make_unique<Node>();
    node->parent = &parent;
    if (what.dwData1 && what.Type == PSUIPAGEINSERT_PROPSHEETPAGE)
        node->page = std::make_unique<TemplatePage>(*reinterpret_cast<PROPSHEETPAGEW*>(what.dwData1));
    else if (what.dwData1 && what.Type == PSUIPAGEINSERT_PCOMPROPSHEETUI)
        node->page = std::make_unique<TreePage>(*reinterpret_cast<COMPROPSHEETUI*>(what.dwData1));
    else
        return nullptr;
    node->page->link = {sizeof(PSPINFO), 0, &parent, node.get(), ComPropSheet};
    return node;
}

LONG_PTR Insert(Node& parent, LPARAM neighbour, const INSERTPSUIPAGE_INFO& what) {
    auto node = MakeNode(parent, what);
    if (!node)
        return 0;
    auto& children = parent.children;
    auto place = std::ranges::find(children, reinterpret_cast<Node*>(neighbour), &std::unique_ptr<Node>::get);
    if (what.Mode == INSPSUIPAGE_MODE_FIRST_CHILD)
        place = children.begin();
    else if (what.Mode == INSPSUIPAGE_MODE_LAST_CHILD)
        place = children.end();
    else if (what.Mode == INSPSUIPAGE_MODE_AFTER && place != children.end())
        ++place;
    return reinterpret_cast<LONG_PTR>(children.insert(place, std::move(node))->get());
}

LONG_PTR Add(Node& parent, BYTE type, ULONG_PTR first, ULONG_PTR second) {
    return Insert(parent, 0, {sizeof(INSERTPSUIPAGE_INFO), type, INSPSUIPAGE_MODE_LAST_CHILD, first, second, 0});
}

// Answers how many callbacks were told.
LONG_PTR SetResult(Node& first, HANDLE source, LRESULT result) {
    LONG_PTR told = 0;
    for (Node* node = &first; node; source = node, node = node->parent) {
        SETRESULT_INFO info = {sizeof(info), 0, source, result};
        ++told;
        if (node->Call(PROPSHEETUI_REASON_SET_RESULT, reinterpret_cast<LPARAM>(&info)) <= 0)
            break;
    }
    return told;
}

LONG_PTR CALLBACK ComPropSheet(HANDLE handle, UINT function, LPARAM first, LPARAM second) {
    Node& node = *static_cast<Node*>(handle);
    switch (function) {
    case CPSFUNC_ADD_PROPSHEETPAGEW: return Add(node, PSUIPAGEINSERT_PROPSHEETPAGE, first, second);
    case CPSFUNC_ADD_PCOMPROPSHEETUIW: return Add(node, PSUIPAGEINSERT_PCOMPROPSHEETUI, first, second);
    case CPSFUNC_ADD_PFNPROPSHEETUIW: return Add(node, PSUIPAGEINSERT_PFNPROPSHEETUI, first, second);
    case CPSFUNC_INSERT_PSUIPAGEW: return Insert(node, first, *reinterpret_cast<INSERTPSUIPAGE_INFO*>(second));
    case CPSFUNC_SET_HSTARTPAGE: node.Root().startPage = reinterpret_cast<Node*>(first); return TRUE;
    case CPSFUNC_SET_RESULT: return SetResult(node, reinterpret_cast<HANDLE>(first), second);
    default: return 0;
    }
}

void CollectPages(Node& node, std::vector<PROPSHEETPAGEW>& pages, UINT& startIndex) {
    if (&node == node.Root().startPage)
        startIndex = pages.size();
    if (node.page)
        pages.push_back(node.page->Describe());
    for (const auto& child : node.children)
        CollectPages(*child, pages, startIndex);
}

// The system's sheet is mirrored by its localised template, which Wine lacks.
int CALLBACK MirrorSheet(HWND, UINT message, LPARAM lParam) {
    const WORD language = PRIMARYLANGID(GetUserDefaultUILanguage());
    if (message != PSCB_PRECREATE || (language != LANG_ARABIC && language != LANG_HEBREW))
        return 0;
    auto* words = reinterpret_cast<DWORD*>(lParam);
    const bool extended = HIWORD(words[0]) == 0xFFFF;
    words[extended ? 2 : 1] |= WS_EX_LAYOUTRTL;
    return 0;
}

// Wine ignores a page's activation context, so the first one is put around the whole sheet.
INT_PTR ShowInPageContext(const PROPSHEETHEADERW& sheet) {
    const std::span pages(sheet.ppsp, sheet.nPages);
    const auto page = std::ranges::find_if(pages, [](auto& each) { return each.dwFlags & PSP_USEFUSIONCONTEXT; });
    ULONG_PTR cookie = 0;
    const bool activated = page != pages.end() && ActivateActCtx(page->hActCtx, &cookie);
    const ScopeExit deactivate([&] {
        if (activated)
            DeactivateActCtx(0, cookie);
    });
    return PropertySheetW(&sheet);
}

}  // namespace

LONG ShowCommonPropertySheets(HWND owner, SheetCallback callback, LPARAM parameter, DWORD* result) {
    const auto root = StartCallback(nullptr, callback, parameter);
    if (!root)
        return ERR_CPSUI_GETLASTERROR;
    PROPSHEETHEADERW sheet = {};
    std::vector<PROPSHEETPAGEW> pages;
    CollectPages(*root, pages, sheet.nStartPage);
    if (pages.empty())
        return ERR_CPSUI_NO_PROPSHEETPAGE;

    PROPSHEETUI_INFO_HEADER header = {};
    header.cbSize = sizeof(header);
    header.hWndParent = owner;
    root->Call(PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&header));

    sheet.dwSize = sizeof(sheet);
    sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | (header.Flags & PSUIHDRF_NOAPPLYNOW ? PSH_NOAPPLYNOW : 0) |
                    (header.Flags & PSUIHDRF_PROPTITLE ? PSH_PROPTITLE : 0);
    sheet.hwndParent = header.hWndParent;
    sheet.hInstance = header.hInst;
    sheet.pszCaption = header.pTitle ? header.pTitle : L"Printer";
    sheet.nPages = pages.size();
    sheet.ppsp = pages.data();
    sheet.pfnCallback = MirrorSheet;
    if (ShowInPageContext(sheet) < 0)
        return ERR_CPSUI_GETLASTERROR;
    if (result)
        *result = root->info.Result;
    return CPSUI_OK;
}

}  // namespace standin
