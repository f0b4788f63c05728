/*
 * Flattens a layout node into the WidgetRow from which a widget is constructed. The ids come from
 * the node's own getters; its control type then decides which row class it is cast to, and that
 * class yields the state and the extra columns.
 */
#include "presentation/widgets/widget_row.h"

namespace {

// The node as the row class that its control type has, with the state that all of them hold.
template <typename Row>
const Row& ReadState(const ILayoutNode& node, WidgetRow& row) {
    // The cast is unchecked. Row must be the class the node really has, and the control type is
    // all that tells, so a type listed under the wrong case would read the wrong memory.
    const auto& typed = static_cast<const Row&>(node);
    row.state = static_cast<WidgetState>(typed.CtrlState.Value);
    return typed;
}

}  // namespace

WidgetRow ReadWidgetRow(const ILayoutNode& node) {
    WidgetRow row{.controlId = node.GetControlId(),
                  .groupId = node.GetGroupId(),
                  .featureId = node.GetFeatureId(),
                  .stringId = node.GetStringId(),
                  .bitmapId = node.GetBitmapId(),
                  .helpId = node.GetHelpId(),
                  .ctrlType = node.GetCtrlType()};
    // A type without a case here gets its ids only; its state and extra columns stay 0.
    switch (row.ctrlType) {
    case CtrlType_CheckBox:
    case CtrlType_ComboBox:
    case CtrlType_ComboBoxDropDown:
    case CtrlType_ListBox:
    case CtrlType_OwnerDrawnListBox: ReadState<CLayoutStateRow>(node, row); break;
    case CtrlType_Button:
    case CtrlType_OwnerdrawnButton:
    case CtrlType_ImageButton:
    case CtrlType_RadioButton:
        // One call does two things: it writes the state into the row and returns the typed node,
        // from which the extra column is read.
        row.endControl = static_cast<EEndControl>(ReadState<CLayoutEndControlRow>(node, row).EndControl);
        break;
    case CtrlType_EditBox:
    case CtrlType_StaticControl:
    case CtrlType_ImageStaticControl:
    case CtrlType_OwnerDrawnStaticControl: ReadState<CLayoutTextRow>(node, row); break;
    case CtrlType_IntEditBox:
    case CtrlType_ScrollBar:
    case CtrlType_SpinControl:
    case CtrlType_TrackBar: {
        const CLayoutRangeNode& range = ReadState<CLayoutRangeRow>(node, row).Range;
        row.range = {range.MinValue, range.MaxValue, range.IncrementFactor};
        break;
    }
    case CtrlType_ComboBoxLabelField:
    case CtrlType_ComboBoxOwnerDrawn: row.labelId = ReadState<CLayoutLabelRow>(node, row).LabelID; break;
    case CtrlType_CPSUITreeView:
    case CtrlType_TreeViewCtrl: row.levelId = ReadState<CLayoutTreeRow>(node, row).LevelID; break;
    }
    return row;
}
