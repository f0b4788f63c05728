#include "presentation/tree_page_group.h"

#include <ranges>

#include "common/guarded.h"
#include "common/module.h"
#include "presentation/controller.h"

namespace {

constexpr DWORD kRootNameString = 6702;
constexpr WORD kCallerVersion = 0x100;
constexpr WORD kItemVersion = 0x400;

INT_PTR CALLBACK TreePageProc(HWND, UINT, WPARAM, LPARAM) {
    return TRUE;
}

}  // namespace

void COrvoCPSUITreeViewGroup::BuildPropSheetUi(COMPROPSHEETUI& sheet, HMODULE) {
    page_.cbSize = sizeof page_;
    page_.DlgProc = TreePageProc;
    page_.pTabName = Title().data();
    page_.DlgTemplateID = DP_STD_TREEVIEWPAGE;
    rootName_ = Controller()->LoadText(kRootNameString);
    BuildOptItems();

    sheet = {};
    sheet.cbSize = sizeof sheet;
    sheet.Flags = CPSUIF_UPDATE_PERMISSION | CPSUIF_ICONID_AS_HICON;
    sheet.hInstCaller = ThisModule();
    sheet.pCallerName = const_cast<wchar_t*>(L"Orvo");
    sheet.UserData = reinterpret_cast<ULONG_PTR>(this);
    sheet.pHelpFile = const_cast<wchar_t*>(L"");
    sheet.pfnCallBack = CPSUICallback;
    sheet.pOptItem = items_.data();
    sheet.pDlgPage = &page_;
    sheet.cOptItem = static_cast<WORD>(items_.size());
    sheet.cDlgPage = 1;
    sheet.pOptItemName = rootName_.data();
    sheet.CallerVersion = kCallerVersion;
    sheet.OptItemVersion = kItemVersion;
}

void COrvoCPSUITreeViewGroup::BuildOptItems() {
    items_.assign(Widgets().size(), {});
    itemNames_.assign(items_.size(), {});
    size_t index = 0;
    for (const COrvoWidget* widget : Widgets() | std::views::reverse) {
        itemNames_[index] = Controller()->LoadText(widget->GetStringId());
        OPTITEM& item = items_[index];
        item.cbSize = sizeof item;
        item.Level = static_cast<BYTE>(widget->GetLevelId());
        item.Flags = OPTIF_CALLBACK;
        item.UserData = widget->GetFeatureId();
        item.pName = itemNames_[index].data();
        item.DMPubID = static_cast<BYTE>(DMPUB_USER + ++index);
    }
}

LONG APIENTRY COrvoCPSUITreeViewGroup::CPSUICallback(PCPSUICBPARAM call) {
    return Guarded(LONG{CPSUICB_ACTION_NONE}, [&]() -> LONG {
        const auto* group = call ? reinterpret_cast<COrvoCPSUITreeViewGroup*>(call->UserData) : nullptr;
        if (!group)
            return CPSUICB_ACTION_NONE;
        if (call->Reason == CPSUICB_REASON_SEL_CHANGED && call->pCurItem)
            return group->OnSelectionChanged(call->pCurItem);
        if (call->Reason == CPSUICB_REASON_SETACTIVE && call->pOptItem)
            return group->OnActivated({call->pOptItem, call->cOptItem});
        if (call->Reason == CPSUICB_REASON_APPLYNOW)
            group->Controller()->ApplyAll();
        return CPSUICB_ACTION_NONE;
    });
}

LONG COrvoCPSUITreeViewGroup::OnSelectionChanged(OPTITEM* item) const {
    LONG action = CPSUICB_ACTION_NONE;
    for (COrvoWidget* widget : Widgets()) {
        if (widget->GetFeatureId() == item->UserData)
            action = widget->OnCPSUICallback(item, CPSUICB_REASON_SEL_CHANGED);
    }
    return action;
}

LONG COrvoCPSUITreeViewGroup::OnActivated(std::span<OPTITEM> items) const {
    LONG action = CPSUICB_ACTION_NONE;
    auto widget = Widgets().rbegin();
    for (auto item = items.begin(); item != items.end() && widget != Widgets().rend(); ++item, ++widget)
        action = (*widget)->OnCPSUICallback(&*item, CPSUICB_REASON_SETACTIVE);
    return action;
}
