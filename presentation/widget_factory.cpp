#include "presentation/widget_factory.h"

#include "presentation/tree_page_group.h"
#include "presentation/widgets/edit_boxes.h"
#include "presentation/widgets/owner_drawn_lists.h"
#include "presentation/widgets/sliders.h"
#include "presentation/widgets/tree_page_item.h"
#include "presentation/widgets/tree_view.h"

namespace {

constexpr DWORD kDialogContainer = 1;

}  // namespace

std::unique_ptr<COrvoWidgetGroup> COrvoWidgetFactory::CreateGroup(const CLayoutWindowNode& row) {
    const auto treeKind = static_cast<EGroupKind>(row.ContainerID);
    if (treeKind == GroupKind_CPSUITree || treeKind == GroupKind_CPSUIDeviceTree)
        return std::make_unique<COrvoCPSUITreeViewGroup>(row.WindowID, treeKind, row.WindowStringID, row.WindowName);
    const EGroupKind kind = row.ContainerID == kDialogContainer ? GroupKind_Dialog : GroupKind_Page;
    return std::make_unique<COrvoWidgetGroup>(row.WindowID, kind, row.WindowStringID, row.WindowName);
}

std::unique_ptr<COrvoWidget> COrvoWidgetFactory::CreateWidget(const WidgetRow& row) {
    switch (row.ctrlType) {
    case CtrlType_CheckBox: return std::make_unique<COrvoCheckBox>(row);
    case CtrlType_OwnerdrawnButton: return std::make_unique<COrvoOwnerdrawnButton>(row);
    case CtrlType_Button: return std::make_unique<COrvoButton>(row);
    case CtrlType_RadioButton: return std::make_unique<COrvoRadioButton>(row);
    case CtrlType_ComboBox: return std::make_unique<COrvoComboBox>(row);
    case CtrlType_EditBox: return std::make_unique<COrvoEditBox>(row);
    case CtrlType_IntEditBox: return std::make_unique<COrvoIntEditBox>(row);
    case CtrlType_ListBox: return std::make_unique<COrvoListBox>(row);
    case CtrlType_ScrollBar: return std::make_unique<COrvoScrollBar>(row);
    case CtrlType_SpinControl: return std::make_unique<COrvoSpinControl>(row);
    case CtrlType_ImageStaticControl: return std::make_unique<COrvoImageStaticControl>(row);
    case CtrlType_OwnerDrawnStaticControl: return std::make_unique<COrvoOwnerDrawnStaticControl>(row);
    case CtrlType_StaticControl: return std::make_unique<COrvoStaticControl>(row);
    case CtrlType_ComboBoxLabelField: return std::make_unique<COrvoComboBoxLabelField>(row);
    case CtrlType_TrackBar: return std::make_unique<COrvoTrackBar>(row);
    case CtrlType_OwnerDrawnListBox: return std::make_unique<COrvoOwnerDrawnListBox>(row);
    case CtrlType_ComboBoxOwnerDrawn: return std::make_unique<COrvoComboBoxOwnerDrawn>(row);
    case CtrlType_ComboBoxDropDown: return std::make_unique<COrvoComboBoxDropDown>(row);
    case CtrlType_ImageButton: return std::make_unique<COrvoImageButton>(row);
    case CtrlType_CPSUITreeView: return std::make_unique<COrvoCPSUITreeView>(row);
    case CtrlType_TreeViewCtrl: return std::make_unique<COrvoTreeViewCtrl>(row);
    default: return nullptr;
    }
}

std::unique_ptr<COrvoButton> COrvoWidgetFactory::CreateRadioOption(const WidgetRow& row) {
    return std::make_unique<COrvoButton>(row);
}
