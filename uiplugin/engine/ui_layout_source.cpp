#include "uiplugin/engine/ui_layout_source.h"

#include <type_traits>

#include "common/guarded.h"
#include "common/text.h"

namespace {

// The columns that only some classes of row hold.
struct WidgetDetails {
    DWORD labelId;
    DWORD state;
    LONG maximum;
    LONG minimum;
    LONG increment;
    DWORD levelId;
    DWORD endControl;
};

template <typename WidgetRow>
std::unique_ptr<CLayoutWidgetRow> MakeRow(const WidgetDetails& details) {
    auto row = std::make_unique<WidgetRow>();
    if constexpr (!std::is_same_v<WidgetRow, CLayoutWidgetRow>)
        row->CtrlState.Value = details.state;
    if constexpr (std::is_same_v<WidgetRow, CLayoutEndControlRow>)
        row->EndControl = details.endControl;
    if constexpr (std::is_same_v<WidgetRow, CLayoutLabelRow>)
        row->LabelID = details.labelId;
    if constexpr (std::is_same_v<WidgetRow, CLayoutTreeRow>)
        row->LevelID = details.levelId;
    if constexpr (std::is_same_v<WidgetRow, CLayoutRangeRow>) {
        row->Range.IncrementFactor = details.increment;
        row->Range.MinValue = details.minimum;
        row->Range.MaxValue = details.maximum;
    }
    return row;
}

// The plain numbers are types for which there is no widget, and so no name.
std::unique_ptr<CLayoutWidgetRow> MakeRowOfType(DWORD type, const WidgetDetails& details) {
    switch (type) {
    case 3: return MakeRow<CLayoutWidgetRow>(details);
    case CtrlType_CheckBox:
    case CtrlType_ComboBox:
    case CtrlType_ListBox:
    case CtrlType_OwnerDrawnListBox:
    case CtrlType_ComboBoxDropDown:
    case 8:
    case 9:
    case 10:
    case 14: return MakeRow<CLayoutStateRow>(details);
    case CtrlType_OwnerdrawnButton:
    case CtrlType_Button:
    case CtrlType_RadioButton:
    case CtrlType_ImageButton: return MakeRow<CLayoutEndControlRow>(details);
    case CtrlType_EditBox:
    case CtrlType_ImageStaticControl:
    case CtrlType_OwnerDrawnStaticControl:
    case CtrlType_StaticControl: return MakeRow<CLayoutTextRow>(details);
    case CtrlType_IntEditBox:
    case CtrlType_ScrollBar:
    case CtrlType_SpinControl:
    case CtrlType_TrackBar:
    case 24: return MakeRow<CLayoutRangeRow>(details);
    case CtrlType_ComboBoxLabelField:
    case CtrlType_ComboBoxOwnerDrawn: return MakeRow<CLayoutLabelRow>(details);
    case CtrlType_CPSUITreeView:
    case CtrlType_TreeViewCtrl: return MakeRow<CLayoutTreeRow>(details);
    default: return nullptr;
    }
}

}  // namespace

std::unique_ptr<CLayoutWidgetRow> CUiLayoutSource::ReadWidget(Row row) {
    auto widget = MakeRowOfType(Number(row[6]), {.labelId = Number(row[7]),
                                                 .state = Number(row[9]),
                                                 .maximum = Number<LONG>(row[10]),
                                                 .minimum = Number<LONG>(row[11]),
                                                 .increment = Number<LONG>(row[12]),
                                                 .levelId = Number(row[13]),
                                                 .endControl = Number(row[14])});
    if (!widget)
        return nullptr;
    widget->ControlID = Number(row[0]);
    widget->GroupID = Number(row[1]);
    widget->FeatureID = Number(row[2]);
    widget->CtrlStringID = Number(row[3]);
    widget->BitmapID = Number(row[4]);
    widget->CtrlHelpID = Number(row[5]);
    widget->CtrlType = Number<ECtrlType>(row[6]);
    return widget;
}

// The sheets open their database again for every page; the dialogs are in another one.
EngineStatus CUiLayoutSource::Open(const wchar_t* path) {
    if (!HasPath(path))
        Close();
    return StatusOf(SetPath(path) && EnsureOpen());
}

EngineStatus CUiLayoutSource::QueryNumber(const std::string& sql, DWORD& value) {
    return Query(sql, [&](Row row) {
        value = Number(row[0]);
        return kSuccess;
    });
}

EngineStatus CUiLayoutSource::QueryContainer(const std::string& column, const wchar_t* container, DWORD& value) {
    if (!container)
        return kFailure;
    return QueryNumber(
        "SELECT " + column + " FROM UI_CONTAINERS_INFO WHERE ContainerName=" + Literal(Narrow(container)), value);
}

EngineStatus CUiLayoutSource::EnumerateContainerWindows(const wchar_t* container, LayoutCallback callback, void* user) {
    return Guarded(kFailure, [&] {
        CLayoutContainerNode node;
        QueryContainer("ContainerID", container, node.ContainerID);
        return node.ContainerID != 0 && callback ? callback(&node, user) : kFailure;
    });
}

EngineStatus CUiLayoutSource::EnumerateWindows(DWORD containerId, BOOL rightToLeft, LayoutCallback callback,
                                               void* user) {
    rightToLeft_ = rightToLeft;
    const auto visit = [&](Row row) {
        const std::wstring name = Widen(Text(row[3]));
        CLayoutWindowNode node;
        node.WindowID = Number(row[0]);
        node.WindowStringID = Number(row[1]);
        node.WindowHelp = Number(row[2]);
        node.WindowName = name.c_str();
        node.ContainerID = Number(row[4]);
        if (callback)
            callback(&node, user);
        return StatusOf(callback);
    };
    return Guarded(kFailure, [&] {
        return Query("SELECT " + WindowColumn() + ", WindowStringID, WindowHelp, WindowName, ContainerID " +
                         "FROM UI_WINDOWS_INFO WHERE ContainerID=" + Literal(containerId),
                     visit);
    });
}

EngineStatus CUiLayoutSource::EnumerateWidgets(DWORD, DWORD windowId, LayoutCallback callback, void* user) {
    constexpr char kSelect[] =
        "SELECT ControlID, GroupID, FeatureID, CtrlStringID, BitampID, CtrlHelpID, CtrlType, LabelID, CtrlName, "
        "CtrlState, MaxValue, MinValue, IncrementFactor, LevelID, EndControl FROM UI_WIDGETS_INFO WHERE ";
    return Guarded(kFailure, [&] {
        return Query(kSelect + WindowColumn() + '=' + Literal(windowId), [&](Row row) {
            if (const auto widget = ReadWidget(row); widget && callback)
                callback(widget.get(), user);
            return StatusOf(callback);
        });
    });
}

EngineStatus CUiLayoutSource::GetFrameType(const wchar_t* container, DWORD* frameType) {
    DWORD found = 0;
    const EngineStatus status = Guarded(kFailure, [&] { return QueryContainer("FrameType", container, found); });
    if (found != 0 && frameType)
        *frameType = found;
    return status;
}

EngineStatus CUiLayoutSource::GetRtlWindowId(DWORD windowId, DWORD* rtlWindowId) {
    if (!rtlWindowId)
        return kFailure;
    return Guarded(kFailure, [&] {
        return QueryNumber("SELECT RTLWindowID FROM UI_WINDOWS_INFO WHERE WindowID=" + Literal(windowId), *rtlWindowId);
    });
}
