#pragma once

// The sources from which the engine reads a product, and the rows of the layout that the presentation
// module builds its windows from. Operations are called by position, so their order is fixed.

#include <windows.h>

#include <memory>

#include "common/contracts/feature_records.h"
#include "common/status.h"

enum EFrameType : DWORD {
    FrameType_CPSUIPages = 1,
    FrameType_ModalDialog = 2,
    FrameType_ModelessDialog = 3,
    FrameType_MessagePopup = 4,
    FrameType_MessageBox = 5,
    FrameType_CPSUITreeView = 7,
};

// The numbers in between have rows but no widgets.
enum ECtrlType : DWORD {
    CtrlType_CheckBox = 2,
    CtrlType_OwnerdrawnButton = 4,
    CtrlType_Button = 5,
    CtrlType_RadioButton = 6,
    CtrlType_ComboBox = 7,
    CtrlType_EditBox = 11,
    CtrlType_IntEditBox = 12,
    CtrlType_ListBox = 13,
    CtrlType_ScrollBar = 15,
    CtrlType_SpinControl = 16,
    CtrlType_ImageStaticControl = 17,
    CtrlType_OwnerDrawnStaticControl = 18,
    CtrlType_StaticControl = 19,
    CtrlType_ComboBoxLabelField = 20,
    CtrlType_TrackBar = 21,
    CtrlType_OwnerDrawnListBox = 22,
    CtrlType_ComboBoxOwnerDrawn = 23,
    CtrlType_ComboBoxDropDown = 25,
    CtrlType_ImageButton = 26,
    CtrlType_CPSUITreeView = 27,
    CtrlType_TreeViewCtrl = 28,
};

// The getters are named after a widget row. They answer the first to the seventh field of any node, and 0
// past its last.
class ILayoutNode {
public:
    virtual ~ILayoutNode() = default;

    virtual DWORD GetControlId() const { return 0; }
    virtual DWORD GetGroupId() const { return 0; }
    virtual DWORD GetFeatureId() const { return 0; }
    virtual DWORD GetStringId() const { return 0; }
    virtual DWORD GetBitmapId() const { return 0; }
    virtual DWORD GetHelpId() const { return 0; }
    virtual ECtrlType GetCtrlType() const { return {}; }

    // The kind of widget for a control code.
    virtual DWORD MapLayoutControlType(const DWORD* code) const {
        constexpr DWORD kFirstCode = 701;
        constexpr DWORD kKinds[] = {19, 7, 13, 2, 6, 5, 12, 21, 15, 29, 11, 30, 31, 22};
        constexpr DWORD kUnknownKind = 33;
        return code && *code - kFirstCode < std::size(kKinds) ? kKinds[*code - kFirstCode] : kUnknownKind;
    }
};

struct CLayoutContainerNode : ILayoutNode {
    DWORD GetControlId() const override { return ContainerID; }

    DWORD ContainerID = 0;
};

struct CLayoutWindowNode : ILayoutNode {
    DWORD GetControlId() const override { return ContainerID; }
    DWORD GetGroupId() const override { return WindowID; }
    DWORD GetFeatureId() const override { return WindowStringID; }
    DWORD GetStringId() const override { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(WindowName)); }
    DWORD GetBitmapId() const override { return WindowHelp; }

    DWORD ContainerID = 0;
    DWORD WindowID = 0;  // That of the twin in a right-to-left walk.
    DWORD WindowStringID = 0;
    const wchar_t* WindowName = nullptr;
    DWORD WindowHelp = 0;
    DWORD Reserved = 0;
};

struct CLayoutValueNode : ILayoutNode {
    DWORD GetControlId() const override { return Value; }

    DWORD Value = 0;
};

struct CLayoutRangeNode : ILayoutNode {
    DWORD GetControlId() const override { return IncrementFactor; }
    DWORD GetGroupId() const override { return MinValue; }
    DWORD GetFeatureId() const override { return MaxValue; }

    LONG IncrementFactor = 0;
    LONG MinValue = 0;
    LONG MaxValue = 0;
};

struct CLayoutSelection {
    virtual ~CLayoutSelection() = default;

    LONG Index = -1;
    std::unique_ptr<BYTE[]> Buffers[2];
};

// The row of control type 3, and the start of every other. The control type tells which class a row has.
struct CLayoutWidgetRow : ILayoutNode {
    DWORD GetControlId() const override { return ControlID; }
    DWORD GetGroupId() const override { return GroupID; }
    DWORD GetFeatureId() const override { return FeatureID; }
    DWORD GetStringId() const override { return CtrlStringID; }
    DWORD GetBitmapId() const override { return BitmapID; }
    DWORD GetHelpId() const override { return CtrlHelpID; }
    ECtrlType GetCtrlType() const override { return CtrlType; }

    DWORD ControlID = 0;
    DWORD GroupID = 0;
    DWORD FeatureID = 0;
    DWORD CtrlStringID = 0;
    DWORD BitmapID = 0;
    DWORD CtrlHelpID = 0;
    ECtrlType CtrlType = {};
};

// Check boxes, plain combo boxes and list boxes.
struct CLayoutStateRow : CLayoutWidgetRow {
    CLayoutValueNode CtrlState;
    CLayoutSelection Selection;
};

// Buttons of every kind.
struct CLayoutEndControlRow : CLayoutStateRow {
    DWORD EndControl = 0;
};

// Labelled and owner-drawn combo boxes.
struct CLayoutLabelRow : CLayoutStateRow {
    DWORD LabelID = 0;
};

// Edit boxes for texts, and static controls.
struct CLayoutTextRow : CLayoutWidgetRow {
    CLayoutValueNode CtrlState;
};

// Edit boxes for numbers, scroll bars, spin controls and track bars.
struct CLayoutRangeRow : CLayoutWidgetRow {
    CLayoutValueNode CtrlState;
    CLayoutRangeNode Range;
    CLayoutSelection Selection;
};

// Trees, and the items of the tree page.
struct CLayoutTreeRow : CLayoutWidgetRow {
    DWORD LevelID = 0;
    CLayoutValueNode CtrlState;
    CLayoutSelection Selection;
};

// What the record of a RecordCallback is.
enum class RowKind : DWORD {
    Feature = 3,     // FeatureInfo
    FeatureUi = 4,   // FeatureUiInfo
    Vocabulary = 6,  // VocabularyRecord
    TreeView = 8,    // TreeViewOption, without its display text
};

// Nodes and records are the source's and last until the callback returns.
using LayoutCallback = EngineStatus (*)(ILayoutNode* node, void* user);
// Anything but 0 stops the query, which then fails.
using RecordCallback = int (*)(FeatureId feature, RowKind kind, void* record, void* user);
// The record holds what the row does; what follows from it, such as the display text, is left empty.
using OptionCallback = void (*)(OptionId option, OptionInfo& record, void* user);

// A file of the product. A source answers kSuccess, and does nothing, for an operation that is another's.
class IDataSource {
public:
    virtual ~IDataSource() = default;

    virtual EngineStatus Open(const wchar_t* path) = 0;
    // Calls back once, with a CLayoutContainerNode, and answers as the callback does. Fails for an unknown name.
    virtual EngineStatus EnumerateContainerWindows(const wchar_t* container, LayoutCallback callback, void* user) = 0;
    // Gives CLayoutWindowNodes. The direction also holds for the calls of EnumerateWidgets that follow.
    virtual EngineStatus EnumerateWindows(DWORD containerId, BOOL rightToLeft, LayoutCallback callback, void* user) = 0;
    // The caller frees the array with LocalFree. Always succeeds.
    virtual EngineStatus EnumerateFeatureIds(FeatureId*& ids, DWORD& count, FeatureId& highestFeature,
                                             FeatureId& highestControl) = 0;
    virtual EngineStatus GetFeatureRow(FeatureId feature, RecordCallback callback, void* user) = 0;
    virtual EngineStatus EnumerateRows(RowKind kind, RecordCallback callback, void* user) = 0;
    // An empty list stands for all features.
    virtual EngineStatus EnumerateFeatureInfo(RecordCallback callback, void* user,
                                              const CNodeList<FeatureId>& features) = 0;
    virtual EngineStatus EnumerateFeatureUiInfo(RecordCallback callback, void* user) = 0;
    virtual EngineStatus EnumerateFeatureRows(RecordCallback callback, void* user) = 0;
    virtual EngineStatus EnumerateFeatureRowsAgain(RecordCallback callback, void* user) = 0;
    virtual EngineStatus EnumerateVocabulary(RecordCallback callback, void* user) = 0;
    virtual EngineStatus EnumerateTreeViewInfo(RecordCallback callback, void* user) = 0;
    virtual EngineStatus Reserved13(UINT_PTR) = 0;
    virtual EngineStatus Reserved14(UINT_PTR, UINT_PTR, UINT_PTR) = 0;
    // Those that are offered in the user's language.
    virtual EngineStatus EnumerateOptions(FeatureId feature, OptionCallback callback, void* user) = 0;
    // Gives CLayoutWidgetRows, and never null.
    virtual EngineStatus EnumerateWidgets(DWORD containerId, DWORD windowId, LayoutCallback callback, void* user) = 0;
    virtual EngineStatus Reserved17(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus Reserved18(UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus Reserved19(UINT_PTR, UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus Reserved20(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus Close() = 0;
    virtual EngineStatus Reserved22(UINT_PTR) = 0;
    virtual EngineStatus Reserved23(UINT_PTR, UINT_PTR) = 0;
    // These two succeed without a matching row, and then leave the output alone.
    virtual EngineStatus GetFrameType(const wchar_t* container, DWORD* frameType) = 0;
    virtual EngineStatus GetRtlWindowId(DWORD windowId, DWORD* rtlWindowId) = 0;
    virtual EngineStatus Reserved26(UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus Reserved27(UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus Reserved28(UINT_PTR, UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus Reserved29(UINT_PTR, UINT_PTR) = 0;
};
