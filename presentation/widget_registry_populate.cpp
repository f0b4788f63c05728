// Filling widgets from the store. The store numbers options newest first and the widgets list their
// items newest first, so options appear in the order in which the store received them.

#include <algorithm>
#include <vector>

#include "common/text.h"
#include "presentation/widget_registry.h"
#include "presentation/widgets/owner_drawn_lists.h"
#include "presentation/widgets/tree_page_item.h"

namespace {

constexpr DWORD kRefreshAlways = WidgetUpdate::Refresh | WidgetUpdate::Force;

// One feature of the store, as a widget needs it.
class FeatureReader {
public:
    FeatureReader(IFeatureStore& store, const COrvoWidget& widget) : store_(store), id_(widget.GetFeatureId()) {}

    OptionId Current(OptionId fallback = 0) const { return store_.CurrentOptionOr(id_, fallback); }

    // By index.
    std::vector<ComboImageItem> Options() const {
        std::vector<ComboImageItem> options;
        for (int index = 0, count = store_.GetOptionCount(id_); index < count; ++index) {
            ComboImageItem option{};
            LONG value = 0;
            wchar_t text[kOptionTextSize] = {};
            if (store_.GetOptionByIndex(index, id_, value, option.OptionId, text, option.BitmapId, option.IconId,
                                        option.State) != kSuccess)
                continue;
            option.Text = FieldText(text);
            options.push_back(std::move(option));
        }
        return options;
    }

    std::vector<ComboImageItem> OptionsWithText() const {
        auto options = Options();
        std::erase_if(options, [](const ComboImageItem& option) { return option.Text.empty(); });
        return options;
    }

    OptionInfo Record(OptionId option) const {
        OptionInfo record{};
        store_.GetOptionInfo(id_, option, record);
        return record;
    }

    const FeatureUiInfo* Ui() const {
        FeatureEntry* entry = nullptr;
        store_.GetFeatureEntry(id_, entry);
        return entry && entry->ui ? &*entry->ui : nullptr;
    }

    // Also brings the store's list of conflicts up to date.
    bool ConfirmState(const ComboImageItem& option) const {
        return store_.SetOptionState(id_, option.OptionId, option.State) != kFailure;
    }

private:
    IFeatureStore& store_;
    FeatureId id_;
};

// A link feature is named after whatever it is linked to at the moment.
void ShowLinkName(COrvoWidget& widget, const FeatureReader& feature) {
    if (const FeatureUiInfo* ui = feature.Ui(); ui && ui->SoftLink != 0)
        widget.ChangeStringId(ui->StringId);
}

void Populate(COrvoOwnerdrawnButton& button, const FeatureReader& feature, bool full) {
    if (full) {
        button.ClearItems();
        if (feature.Options().size() < 2)
            return;
        for (const ComboImageItem& option : feature.OptionsWithText())
            button.AddItem(option);
    }
    button.SetValue(feature.Current(), WidgetUpdate::Refresh);
}

void Populate(COrvoComboBox& combo, const FeatureReader& feature, bool full) {
    if (full) {
        combo.ClearItems();
        for (const ComboImageItem& option : feature.Options()) {
            if (feature.ConfirmState(option))
                combo.AddItem({option.OptionId, option.Text, option.State});
        }
        combo.FillControl();
    }
    combo.SetValue(feature.Current(), WidgetUpdate::Refresh);
    ShowLinkName(combo, feature);
}

// The two entries that open the paper dialogs are added first, which keeps them below the user's own forms.
void BringDialogEntriesForward(std::vector<ComboImageItem>& papers) {
    constexpr OptionId kHighestDialogEntry = 500;
    constexpr int kDialogEntries = 2;
    auto place = papers.begin();
    for (auto paper = papers.begin(); paper != papers.end() && place - papers.begin() < kDialogEntries; ++paper) {
        if (paper->OptionId <= kHighestDialogEntry)
            std::rotate(place++, paper, paper + 1);
    }
}

void Populate(COrvoComboBoxOwnerDrawn& combo, const FeatureReader& feature, bool full) {
    if (full) {
        combo.ClearItems();
        auto options = feature.OptionsWithText();
        if (combo.GetFeatureId() == Feature::PaperSize)
            BringDialogEntriesForward(options);
        for (ComboImageItem& option : options) {
            const OptionInfo record = feature.Record(option.OptionId);
            option.IsSeparator = record.Separator == 1;
            option.SeparatorStringId = record.StringId;
            combo.AddImageItem(option);
        }
    }
    combo.SetValue(feature.Current(), WidgetUpdate::Refresh);
}

void Populate(COrvoListBox& list, const FeatureReader& feature, bool full) {
    if (full) {
        list.ClearItems();
        for (const ComboImageItem& option : feature.Options())
            list.AddItem(option.OptionId, option.Text);
    }
    list.SetValue(feature.Current(), kRefreshAlways);
}

void Populate(COrvoOwnerDrawnListBox& list, const FeatureReader& feature) {
    list.ClearItems();
    for (const ComboImageItem& option : feature.Options())
        list.AddItem({option.OptionId, option.Text, option.BitmapId});
    list.SetValue(feature.Current(), WidgetUpdate::Refresh);
}

void Populate(COrvoCPSUITreeView& item, const FeatureReader& feature, bool full) {
    if (full) {
        item.ClearItems();
        for (const ComboImageItem& option : feature.OptionsWithText())
            item.AddItem(option.OptionId, option.Text);
    }
    item.SetValue(feature.Current(), full ? kRefreshAlways : WidgetUpdate::Refresh);
}

void PopulateEditBox(COrvoWidget& edit, const FeatureReader& feature) {
    if (const FeatureUiInfo* ui = feature.Ui()) {
        edit.SetRange(static_cast<LONG>(ui->OptionNameLengthLimit), 0, 0);
        edit.SetTextValue(Shortened(FieldText(feature.Record(kTextOption).DisplayText)).c_str());
    }
}

void PopulateStatic(COrvoWidget& text, const FeatureReader& feature, bool full) {
    if (full) {
        const auto options = feature.Options();
        if (options.size() > 1 && text.GetCtrlType() == CtrlType_OwnerDrawnStaticControl)
            return;
        if (!options.empty())
            text.SetTextValue(options.front().Text.c_str());
    }
    text.SetValue(feature.Current(), kRefreshAlways);
}

}  // namespace

void COrvoWidgetRegistry::PopulateAll(IFeatureStore& store) {
    for (const auto& widget : widgets_)
        PopulateWidget(*widget, store, true);
}

void COrvoWidgetRegistry::PopulateWidget(COrvoWidget& widget, IFeatureStore& store, bool full) {
    const FeatureReader feature(store, widget);
    widget.SetState(store.GetFeatureState(widget.GetFeatureId()));
    switch (widget.GetCtrlType()) {
    case CtrlType_CheckBox:
        widget.SetValue(feature.Current(kCheckedOption) == kCheckedOption, WidgetUpdate::Refresh);
        break;
    case CtrlType_RadioButton: widget.SetValue(feature.Current() - 1, WidgetUpdate::Refresh); break;
    case CtrlType_IntEditBox:
    case CtrlType_ScrollBar:
    case CtrlType_TrackBar:
    case CtrlType_ImageButton: widget.SetValue(feature.Current(), WidgetUpdate::Refresh); break;
    case CtrlType_OwnerdrawnButton: Populate(static_cast<COrvoOwnerdrawnButton&>(widget), feature, full); break;
    case CtrlType_ComboBox:
    case CtrlType_ComboBoxLabelField:
    case CtrlType_ComboBoxDropDown: Populate(static_cast<COrvoComboBox&>(widget), feature, full); break;
    case CtrlType_ComboBoxOwnerDrawn: Populate(static_cast<COrvoComboBoxOwnerDrawn&>(widget), feature, full); break;
    case CtrlType_ListBox: Populate(static_cast<COrvoListBox&>(widget), feature, full); break;
    case CtrlType_CPSUITreeView: Populate(static_cast<COrvoCPSUITreeView&>(widget), feature, full); break;
    case CtrlType_OwnerDrawnStaticControl:
    case CtrlType_StaticControl: PopulateStatic(widget, feature, full); break;
    case CtrlType_OwnerDrawnListBox:
        if (full) {
            Populate(static_cast<COrvoOwnerDrawnListBox&>(widget), feature);
            FocusFeatureWidgets(widget.GetFeatureId());
        }
        break;
    case CtrlType_EditBox:
        if (full)
            PopulateEditBox(widget, feature);
        break;
    case CtrlType_TreeViewCtrl:
        if (full)
            widget.UpdateView();
        break;
    default: break;
    }
}

void COrvoWidgetRegistry::ShowChange(COrvoWidget& widget, IFeatureStore& store, DWORD flags) {
    if (flags & ChangeFlag::DisplayState) {
        widget.SetState(store.GetFeatureState(widget.GetFeatureId()));
        ShowLinkName(widget, FeatureReader(store, widget));
    }
    if (flags & ChangeFlag::Options)
        PopulateWidget(widget, store, true);
    if (flags & ChangeFlag::CurrentOption)
        PopulateWidget(widget, store, false);
}
