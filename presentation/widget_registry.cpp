#include "presentation/widget_registry.h"

#include <algorithm>

#include "common/text.h"

namespace {

bool IsPushButton(const COrvoWidget& widget) {
    return widget.GetCtrlType() == CtrlType_Button || widget.GetCtrlType() == CtrlType_ImageButton;
}

void WriteTypedText(IFeatureStore& store, FeatureId feature, const std::wstring& text) {
    OptionInfo option{};
    store.GetOptionInfo(feature, kTextOption, option);
    store.RemoveOption(feature, kTextOption);
    CopyText(option.DisplayText, text);
    option.UserText = TRUE;
    store.AddOption(feature, kTextOption, option);
    store.SetCurrentOptionDirect(feature, kTextOption);
}

}  // namespace

void COrvoWidgetRegistry::AddGroup(DWORD windowId, std::unique_ptr<COrvoWidgetGroup> group) {
    if (!groupsByWindow_.Contains(windowId))
        groupsByWindow_.FindOrInsert(windowId) = std::move(group);
}

COrvoWidget& COrvoWidgetRegistry::AddWidget(std::unique_ptr<COrvoWidget> widget) {
    return *widgets_.emplace_front(std::move(widget));
}

void COrvoWidgetRegistry::AddWidgetToGroup(DWORD windowId, COrvoWidget& widget) {
    if (const auto* group = groupsByWindow_.Find(windowId))
        (*group)->AddWidget(widget);
}

void COrvoWidgetRegistry::AddFeatureWidget(FeatureId feature, COrvoWidget& widget) {
    widgetsByFeature_.FindOrInsert(feature).push_front(&widget);
}

COrvoRadioButton* COrvoWidgetRegistry::FindRadioWidget(FeatureId feature) const {
    const WidgetList* widgets = FindFeatureWidgets(feature);
    if (!widgets)
        return nullptr;
    const auto radio = std::ranges::find(*widgets, CtrlType_RadioButton, &COrvoWidget::GetCtrlType);
    return radio != widgets->end() ? static_cast<COrvoRadioButton*>(*radio) : nullptr;
}

void COrvoWidgetRegistry::AddRadioOption(COrvoRadioButton& radio, std::unique_ptr<COrvoButton> option) {
    radio.AddOption(std::move(option));
}

void COrvoWidgetRegistry::FocusFeatureWidgets(FeatureId feature) const {
    if (const WidgetList* widgets = FindFeatureWidgets(feature)) {
        for (COrvoWidget* widget : *widgets)
            widget->SetFocus();
    }
}

void COrvoWidgetRegistry::ApplyWidget(COrvoWidget& widget, IFeatureStore& store) {
    AnnounceFirstChange(widget, store);
    const auto write = [&](OptionId option) { store.SetCurrentOptionDirect(widget.GetFeatureId(), option); };
    switch (widget.GetCtrlType()) {
    case CtrlType_CheckBox: write(widget.GetValue() == BST_CHECKED ? kCheckedOption : kUncheckedOption); break;
    case CtrlType_Button:
    case CtrlType_ImageButton:
        // Going through 0 makes every press a change.
        write(0);
        write(1);
        break;
    case CtrlType_RadioButton: write(widget.GetValue() + 1); break;
    case CtrlType_EditBox:
        if (widget.GetText())
            WriteTypedText(store, widget.GetFeatureId(), *widget.GetText());
        break;
    case CtrlType_ComboBox:
    case CtrlType_ComboBoxLabelField:
    case CtrlType_ComboBoxOwnerDrawn:
    case CtrlType_ComboBoxDropDown:
    case CtrlType_ListBox:
    case CtrlType_OwnerDrawnListBox:
    case CtrlType_IntEditBox:
    case CtrlType_ScrollBar:
    case CtrlType_TrackBar:
    case CtrlType_CPSUITreeView:
    case CtrlType_TreeViewCtrl: write(widget.GetValue()); break;
    default: break;
    }
}

void COrvoWidgetRegistry::AnnounceFirstChange(const COrvoWidget& widget, IFeatureStore& store) {
    const HWND page = widget.GetGroup() ? widget.GetGroup()->GetWindow() : nullptr;
    const HWND sheet = page ? GetParent(page) : nullptr;
    bool opensEditor = false;
    store.IsUserDefinedOption(widget.GetFeatureId(), widget.GetValue(), opensEditor);
    if (!sheet || IsPushButton(widget) || opensEditor ||
        store.CurrentOptionOr(Feature::SettingsChanged, 0) != kSettingsUnchanged)
        return;
    pageWindow_ = page;
    sheetWindow_ = sheet;
    SendChanged(widget.GetGroup());
}

EngineStatus COrvoWidgetRegistry::TellSheet(const COrvoWidgetGroup* group, UINT message) {
    if (!group)
        return kFailure;
    if (!pageWindow_)
        pageWindow_ = group->GetWindow();
    if (pageWindow_ && !sheetWindow_)
        sheetWindow_ = GetParent(pageWindow_);
    if (sheetWindow_)
        SendMessageW(sheetWindow_, message, reinterpret_cast<WPARAM>(pageWindow_), 0);
    return kSuccess;
}

EngineStatus COrvoWidgetRegistry::RefreshDependants(IFeatureStore& store) {
    constexpr FeatureId kLastShownFeature = 8000;
    if (store.GetPendingChangeCount() == 0)
        return kFailure;

    // Showing a change can queue and remove others, so the queue is not walked meanwhile.
    std::list<FeatureId> oldestFirst;
    for (const ChangeRecord& change : store.GetPendingChanges()) {
        if (change.Feature >= Feature::FirstDevice && change.Feature <= kLastShownFeature &&
            FindFeatureWidgets(change.Feature))
            oldestFirst.push_front(change.Feature);
    }
    for (const FeatureId feature : oldestFirst) {
        ChangeRecord change{};
        store.GetPendingChange(feature, change);
        for (COrvoWidget* widget : *FindFeatureWidgets(feature))
            ShowChange(*widget, store, change.Flags);
        if (mode_ == PresentationMode::Sheet)
            store.RemovePendingChange(feature);
    }
    return kSuccess;
}
