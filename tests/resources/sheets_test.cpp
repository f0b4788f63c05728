// The stand-in sheet, with the module's pages and callbacks as a driver has them.

#include "standin/sheets/common_sheets.h"
#include "standin/user/user.h"
#include "tests/support/test.h"

using standin::WhileOpen;
using standin::Window;

namespace {

struct Driver {
    UniqueModule resources{LoadLibraryW((standin::BuiltDriverFolder() / "orvores.dll").c_str())};
    wchar_t off[4] = L"Off", on[3] = L"On", name[7] = L"Mirror", tab[5] = L"Tree";
    OPTPARAM choices[2] = {{sizeof(OPTPARAM), 0, 0, off, 0, 0, {}}, {sizeof(OPTPARAM), 0, 0, on, 0, 0, {}}};
    OPTTYPE type = {sizeof(OPTTYPE), TVOT_COMBOBOX, 0, 2, 0, choices, 0, {}, {}};
    OPTITEM item = {};
    DLGPAGE treeTab = {};
    const PSPINFO* link = nullptr;
    std::vector<std::string> events;
} * driver;

LONG APIENTRY OnTreeEvent(CPSUICBPARAM* call) {
    if (call->Reason == CPSUICB_REASON_SETACTIVE)
        call->pOptItem->pOptType = &driver->type;
    if (call->Reason == CPSUICB_REASON_SEL_CHANGED)
        driver->events.push_back("chose " + std::to_string(call->pCurItem->Sel));
    if (call->Reason == CPSUICB_REASON_APPLYNOW)
        driver->events.push_back("apply");
    return CPSUICB_ACTION_NONE;
}

INT_PTR CALLBACK OnPageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        driver->link = PPSPINFO_FROM_WM_INITDIALOG_LPARAM(lParam);
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(PSN_APPLY))
        driver->link->pfnComPropSheet(driver->link->hComPropSheet, CPSFUNC_SET_RESULT, 0, CPSUI_RESTARTWINDOWS);
    if (message == WM_COMMAND && wParam == 1048)
        MessageBoxW(page, L"No help", L"Help", MB_OK);
    return FALSE;
}

void AddPages(const PROPSHEETUI_INFO& info) {
    const auto call = [&](UINT function, const void* first, const void* second = nullptr) {
        return reinterpret_cast<void*>(
            info.pfnComPropSheet(info.hComPropSheet, function, LPARAM(first), LPARAM(second)));
    };
    PROPSHEETPAGEW page = {};
    page.dwSize = PROPSHEETPAGEW_V2_SIZE;
    page.hInstance = driver->resources.get();
    page.pszTemplate = MAKEINTRESOURCEW(103);
    page.pfnDlgProc = OnPageMessage;
    call(CPSFUNC_SET_HSTARTPAGE, call(CPSFUNC_ADD_PROPSHEETPAGEW, &page));

    driver->item.Flags = OPTIF_CALLBACK;
    driver->item.pName = driver->name;
    driver->treeTab.pTabName = driver->tab;
    COMPROPSHEETUI tree = {};
    tree.Flags = CPSUIF_UPDATE_PERMISSION;
    tree.pfnCallBack = OnTreeEvent;
    tree.pOptItem = &driver->item;
    tree.pDlgPage = &driver->treeTab;
    tree.cOptItem = tree.cDlgPage = 1;
    const INSERTPSUIPAGE_INFO insert = {
        sizeof(insert), PSUIPAGEINSERT_PCOMPROPSHEETUI, INSPSUIPAGE_MODE_FIRST_CHILD, ULONG_PTR(&tree), 0, 0};
    call(CPSFUNC_INSERT_PSUIPAGEW, nullptr, &insert);
}

// Adds itself once more, as a driver adds its plug-in.
LONG CALLBACK OnSheetEvent(PROPSHEETUI_INFO* info, LPARAM parameter) {
    const bool inner = info->lParamInit;
    if (info->Reason == PROPSHEETUI_REASON_INIT && inner)
        AddPages(*info);
    else if (info->Reason == PROPSHEETUI_REASON_INIT)
        info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PFNPROPSHEETUIW, LPARAM(OnSheetEvent), TRUE);
    else if (info->Reason == PROPSHEETUI_REASON_SET_RESULT)
        info->Result = reinterpret_cast<SETRESULT_INFO*>(parameter)->Result;
    else if (info->Reason == PROPSHEETUI_REASON_DESTROY && inner)
        driver->events.push_back("destroy");
    return 1;
}

}  // namespace

TEST_CASE("the stand-in sheet drives its callbacks, and a script drives the sheet") {
    Driver state;
    driver = &state;
    DWORD result = CPSUI_CANCEL;
    const auto show = [&] { CHECK(standin::ShowCommonPropertySheets(nullptr, OnSheetEvent, 0, &result) == CPSUI_OK); };

    WhileOpen(show, [](Window sheet) {
        CHECK(sheet.PageTitles() == std::vector{L"Tree"s, L"Color"s});
        const Window help = sheet.CurrentPage()[1048];
        WhileOpen([&] { help.Click(); }, [](Window box) { CHECK(box.Text() == L"Help"); });
        const Window tree = sheet.GoTo(L"Tree");
        tree.Option(L"Mirror").Choose(L"On");
        CHECK(tree[standin::kOptionTree].Chosen() == L"Mirror: On");
        CHECK(sheet[standin::kApplyButton].IsEnabled());
        sheet[IDOK].Click();
    });
    CHECK(state.events == std::vector{"chose 1"s, "apply"s, "destroy"s});
    CHECK(result == CPSUI_RESTARTWINDOWS);

    const auto hebrew = standin::PretendUiLanguage(MAKELANGID(LANG_HEBREW, SUBLANG_DEFAULT));
    const auto meetUnexpectedBox = [](Window sheet) {
        CHECK(sheet.IsMirrored());
        sheet.CurrentPage()[1048].Click();
    };
    CHECK_THROWS_WITH(WhileOpen(show, meetUnexpectedBox), doctest::Contains("No help"));
    CHECK(result == CPSUI_CANCEL);
}
