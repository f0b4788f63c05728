#include <chrono>

#include "bench/support/bench.h"
#include "bench/support/feature_load_floor.h"
#include "common/module.h"
#include "standin/sample/printer_sheets.h"
#include "standin/sheets/common_sheets.h"
#include "standin/user/user.h"

using namespace standin;

namespace {

constexpr WORD kPageTemplates[] = {107, 101, 103, 196};

struct BarePages {
    HMODULE resources;
    HANDLE themedControls;
};

INT_PTR CALLBACK IgnoreMessage(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

LONG WINAPI AddBarePages(PROPSHEETUI_INFO* info, LPARAM) {
    if (info->Reason != PROPSHEETUI_REASON_INIT)
        return 1;
    const auto& pages = *reinterpret_cast<const BarePages*>(info->lParamInit);
    for (const WORD id : kPageTemplates) {
        PROPSHEETPAGEW page{};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_USEFUSIONCONTEXT;
        page.hInstance = pages.resources;
        page.pszTemplate = MakeIntResource(id);
        page.pfnDlgProc = IgnoreMessage;
        page.hActCtx = pages.themedControls;
        info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PROPSHEETPAGEW, reinterpret_cast<LPARAM>(&page), 0);
    }
    return 1;
}

void ShowBareSheet() {
    const UniqueModule resources = InstalledPrinter::LoadModule(L"orvores.dll");
    const std::wstring path = InstalledPrinter::DriverFile(L"orvores.dll");
    ACTCTXW manifest{};
    manifest.cbSize = sizeof manifest;
    manifest.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    manifest.lpSource = path.c_str();
    manifest.lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID;
    BarePages pages{resources.get(), CreateActCtxW(&manifest)};
    const ScopeExit release([&] { ReleaseActCtx(pages.themedControls); });
    DWORD result = 0;
    ShowCommonPropertySheets(nullptr, AddBarePages, reinterpret_cast<LPARAM>(&pages), &result);
}

double SecondsToFirstPaint(const std::function<void()>& open) {
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> seconds{};
    WhileOpen(open, [&](Window) {
        Settle();
        seconds = std::chrono::steady_clock::now() - start;
    });
    return seconds.count();
}

// The floor is the sheet with the same page templates and dialog procedures that do nothing, opened
// after the least that a load of the features takes (LoadFeaturesFloor): no sheet can show the pages
// with less, and none can fill them with less than those rows.
double MeasureSheetOpen() {
    const SamplePrinter printer;
    const Devmode devmode = printer.DefaultDevmode();
    const auto preferences = [&] { return SecondsToFirstPaint([&] { ShowPreferences(printer, devmode); }); };
    const auto floorLoadAndBareSheet = [&] {
        return SecondsToFirstPaint([&] {
            LoadFeaturesFloor(printer);
            ShowBareSheet();
        });
    };
    return MedianRatioOf(preferences, floorLoadAndBareSheet);
}

const Benchmark sheetOpen("sheet-open", 1.3, MeasureSheetOpen);

}  // namespace
