#pragma once

#include <memory>

#include "common/contracts/presentation.h"
#include "presentation/int_hash_map.h"
#include "presentation/widget_group.h"
#include "presentation/widgets/buttons.h"

using GroupMap = CIntHashMap<std::unique_ptr<COrvoWidgetGroup>>;
// Newest first.
using WidgetList = std::list<COrvoWidget*>;

// Owns the groups and widgets of one Show, and moves values between them and the feature store.
class COrvoWidgetRegistry : Pinned {
public:
    explicit COrvoWidgetRegistry(PresentationMode mode) : mode_(mode) {}

    // A window that is listed twice keeps its first group, to which its widgets point.
    void AddGroup(DWORD windowId, std::unique_ptr<COrvoWidgetGroup> group);
    const GroupMap& GetGroups() const { return groupsByWindow_; }
    COrvoWidget& AddWidget(std::unique_ptr<COrvoWidget> widget);
    void AddWidgetToGroup(DWORD windowId, COrvoWidget& widget);
    void SetControlFeature(DWORD controlId, FeatureId feature) { featuresByControl_.Set(controlId, feature); }
    // 0 for a control without one.
    FeatureId GetControlFeature(DWORD controlId) { return featuresByControl_.FindOrInsert(controlId); }
    void AddFeatureWidget(FeatureId feature, COrvoWidget& widget);
    const WidgetList* FindFeatureWidgets(FeatureId feature) const { return widgetsByFeature_.Find(feature); }
    COrvoRadioButton* FindRadioWidget(FeatureId feature) const;
    static void AddRadioOption(COrvoRadioButton& radio, std::unique_ptr<COrvoButton> option);

    // From the store to the widgets. `full` when not only the value but the options may have changed.
    void PopulateAll(IFeatureStore& store);
    void PopulateWidget(COrvoWidget& widget, IFeatureStore& store, bool full);
    // Shows the store's pending changes. Fails when there are none.
    EngineStatus RefreshDependants(IFeatureStore& store);
    // From the widget to the store.
    void ApplyWidget(COrvoWidget& widget, IFeatureStore& store);

    void FocusFeatureWidgets(FeatureId feature) const;
    // These light and grey the sheet's Apply button.
    EngineStatus SendChanged(const COrvoWidgetGroup* group) { return TellSheet(group, PSM_CHANGED); }
    EngineStatus SendUnchanged(const COrvoWidgetGroup* group) { return TellSheet(group, PSM_UNCHANGED); }

private:
    void ShowChange(COrvoWidget& widget, IFeatureStore& store, DWORD flags);
    void AnnounceFirstChange(const COrvoWidget& widget, IFeatureStore& store);
    EngineStatus TellSheet(const COrvoWidgetGroup* group, UINT message);

    // Not by control id: two windows may use the same one. Newest first.
    std::list<std::unique_ptr<COrvoWidget>> widgets_;
    CIntHashMap<FeatureId> featuresByControl_;
    GroupMap groupsByWindow_;
    CIntHashMap<WidgetList> widgetsByFeature_;
    PresentationMode mode_;
    // The sheet counts changes by page, so an undo on any page is reported for the page that changed first.
    HWND pageWindow_ = nullptr;
    HWND sheetWindow_ = nullptr;
};

// The option of Feature::SettingsChanged while the settings equal those that were last applied.
inline constexpr OptionId kSettingsUnchanged = 1;
// The options of a check box's feature.
inline constexpr OptionId kUncheckedOption = 1;
inline constexpr OptionId kCheckedOption = 2;
// The option whose display text is the text of an edit box.
inline constexpr OptionId kTextOption = 1;
