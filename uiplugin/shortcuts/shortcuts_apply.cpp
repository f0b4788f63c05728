// From a shortcut to the options of the features.

#include <algorithm>

#include "common/owners.h"
#include "uiplugin/shortcuts/shortcuts_handler.h"

using namespace KnownOption;

namespace {

constexpr OptionId kNoOption = -1;
// The print qualities that are not retouched.
constexpr OptionId kFastDraft = 1;
constexpr OptionId kFastNormal = 6;

void MakeDefaultAndCurrent(FeatureInfo& info, OptionId option) {
    info.Default = option;
    if (info.Current != option)
        info.Previous = std::exchange(info.Current, option);
}

void EnableDependentFeatures(const FeatureEditor& features) {
    const bool isTwoSided = features.Current(Feature::Duplex) != Off;
    if (!isTwoSided || features.Current(Feature::BookletPrintingChoice) == Off) {
        features.Enable(Feature::DuplexEdge, isTwoSided);
        features.Enable(Feature::BookletPrintingChoice, isTwoSided);
    }
    const OptionId quality = features.Current(Feature::PrintQuality);
    features.Enable(Feature::PhotoFix, quality != kFastDraft && quality != kFastNormal);
}

}  // namespace

void CShortcutsHandler::ClearLinkFeatures() {
    unloadedLinks_.Clear();
    for (FeatureId link = Feature::FirstLink; link <= Feature::LastLink; ++link) {
        features_.Show(link, WidgetState::Removed);
        services_->SetSoftLink(classId_, link, 0, 0, 0);
        services_->ClearAuxIndexList(link);
    }
}

// The default shortcut stands in for one that is not listed or has no rows.
EngineStatus CShortcutsHandler::LoadShortcutRows(OptionId shortcut, bool keepEnabled) {
    std::vector<ShortcutRow> rows;
    EngineStatus status = kSuccess;
    if (features_.Has(Feature::Shortcuts, shortcut))
        status = ReadShortcutRows(productDb_, shortcut, rows);
    appliedRoot_ = shortcut;
    if (rows.empty()) {
        keepEnabled = false;
        appliedRoot_ = DefaultShortcut();
        status = ReadShortcutRows(productDb_, DefaultShortcut(), rows);
    }
    shortcutFeatures_.clear();
    changedFeatures_.clear();
    for (const ShortcutRow& row : rows)
        ApplyShortcutRow(row, keepEnabled);
    for (FeatureId link = Feature::FirstLink; link <= Feature::LastLink; ++link) {
        if (services_->GetOptionCount(link) == 0)
            features_.Show(link, WidgetState::Removed);
    }
    return status;
}

// A reset runs no rules, so they must run for every row, whether it changes its feature or not.
void CShortcutsHandler::ApplyShippedShortcut(OptionId shortcut, bool keepEnabled) {
    ClearLinkFeatures();
    services_->SetAlwaysNotify(true);
    const ScopeExit notifyOnChange([&] { services_->SetAlwaysNotify(false); });
    LoadShortcutRows(shortcut, keepEnabled);
}

void CShortcutsHandler::ApplyShortcutRow(const ShortcutRow& row, bool keepEnabled) {
    FeatureEntry* entry = features_.Entry(row.link);
    if (!entry)
        return ApplyUnloadedRow(row);
    shortcutFeatures_.insert(shortcutFeatures_.begin(), row.link);
    const OptionId value = LinkRow(row, *entry);
    if (services_->IsFeatureLocked(row.first) == 1) {
        features_.Disable(row.link);
        services_->SetFeatureAvailability(row.link, FeatureAvailability::Locked);
    }
    features_.Enable(row.link, keepEnabled || row.shortcut != Shortcut::FactoryDefaults);
    if (applyShortcutValues_)
        SetRowValue(row, value);
    EnableDependentFeatures(features_);
}

// Gives the link its sources, options and default. Answers the option that the shortcut sets.
OptionId CShortcutsHandler::LinkRow(const ShortcutRow& row, FeatureEntry& entry) {
    if (auto& ui = entry.ui) {
        ui->SoftLink = row.softLinkState;
        ui->SoftLinkFeatureId = row.first;
        ui->SecondLinkFeatureId = row.second;
        ui->AuxIndex = row.auxIndex;
        ui->AuxBitOffset = row.auxBit;
        ui->StringId = row.stringId;
        ui->HelpId = row.helpId;
    }
    services_->SetFeatureAvailability(row.link, FeatureAvailability::Free);
    links_.NoteRow(row);
    if (!zelPresent_ || row.shortcut != Shortcut::FactoryDefaults) {
        entry.info.Default = row.value;
        services_->ApplyLinkedFeatures(row.link, kNoOption);
        return row.value;
    }

    // An auto-configured printer has defaults of its own.
    const OptionId configured = features_.Default(row.first).value_or(kNoOption);
    MakeDefaultAndCurrent(entry.info, configured);
    services_->ApplyLinkedFeatures(row.link, configured);
    if (row.second != 0)
        MakeDefaultAndCurrent(entry.info, features_.LinkOption(row.link, {row.first, configured}));
    return entry.info.Default;
}

// Without its link, a row sets what the link would have set.
void CShortcutsHandler::ApplyUnloadedRow(const ShortcutRow& row) {
    unloadedLinks_.Add(row);
    links_.NoteRow(row);
    if (applyShortcutValues_) {
        if (!zelPresent_ || row.shortcut != Shortcut::FactoryDefaults) {
            SetRowSource(row, row.value, row.second != 0 ? unloadedLinks_.SourceOf(row.link, row.value) : std::nullopt);
        } else {
            // The link would take the configured default of its first feature, and stand for it.
            const OptionId configured = features_.Default(row.first).value_or(kNoOption);
            SetRowSource(row, configured,
                         row.second != 0 ? std::optional(FeatureOption{row.first, configured}) : std::nullopt);
        }
    }
    EnableDependentFeatures(features_);
}

void CShortcutsHandler::SetRowValue(const ShortcutRow& row, OptionId value) {
    features_.Select(row.link, value);
    SetRowSource(row, value, row.second != 0 ? features_.SourceOf(row.link, value) : std::nullopt);
}

// `source` is what the option of a link of two features stands for. Any other row sets its first feature.
void CShortcutsHandler::SetRowSource(const ShortcutRow& row, OptionId value,
                                     const std::optional<FeatureOption>& source) {
    if (!source)
        return features_.Select(row.first, value);

    features_.Choose(*source, kUserRequester);
    if (source->feature == Feature::Duplex && IsTwoSidedOption(source->option)) {
        features_.Set(Feature::BookletPrintingChoice, Off);
    } else if (source->feature == Feature::BookletPrintingChoice && IsTwoSidedOption(source->option)) {
        TurnOnTwoSided();
        features_.Set(Feature::NupChoice, TwoUp);
        features_.Enable(Feature::DuplexEdge);
        features_.Enable(Feature::NUpPageOrderChoice);
    } else if (source->feature == Feature::PrintColorAsGrayOptions) {
        features_.Set(Feature::PrintInColor, Gray);
    }
    // The rules of those may have changed it again.
    features_.Choose(*source, 0);
}

void CShortcutsHandler::TurnOnTwoSided() {
    for (const OptionId option : {ManualDuplex, AutomaticDuplex}) {
        if (features_.Has(Feature::Duplex, option)) {
            features_.Set(Feature::Duplex, option);
            return;
        }
    }
    features_.Set(Feature::Duplex, Off);
}

// A shortcut whose record is lost applies as the default one. Answers the status of the last engine call.
EngineStatus CShortcutsHandler::ApplyShortcut(OptionId shortcut, const std::optional<ShortcutRecord>& stored) {
    ShortcutRecord record = stored.value_or(ShortcutRecord());
    services_->ResetToDefaults(Feature::Shortcuts);
    ApplyShippedShortcut(ResolveRootShortcut(record.baseId), /*keepEnabled*/ true);

    // The rules of the other features set this one, so it comes last.
    std::ranges::stable_partition(record.settings,
                                  [](const auto& setting) { return setting.featureId != Feature::PreserveLayout; });
    for (const ShortcutSetting& setting : record.settings) {
        switch (setting.kind) {
        case SettingKind::Option: ApplyOption(setting); break;
        case SettingKind::CustomOption: ApplyCustomOption(setting); break;
        case SettingKind::Both: ApplyBothOptions(setting); break;
        }
    }
    return services_->SetFeatureState(classId_, ShortcutControl::Delete,
                                      MayDelete(shortcut) ? WidgetState::Enabled : WidgetState::Disabled);
}

void CShortcutsHandler::ApplyOption(const ShortcutSetting& setting) {
    const FeatureId feature = setting.featureId;
    const auto link = features_.FindLinkFeature(feature);
    features_.Select(feature, setting.option);
    features_.Show(feature, setting.state);
    if (!link) {
        if (const auto own = LinkTargets(feature); own && own->first != 0) {
            const auto paired = own->paired ? SourceOf(feature, setting.option) : std::nullopt;
            const FeatureOption source = paired.value_or(FeatureOption{own->first, setting.option});
            features_.Select(source.feature, source.option);
        }
        return;
    }

    OptionId linkOption = link->paired ? features_.LinkOption(link->id, {feature, setting.option}) : setting.option;
    if (link->paired && linkOption == 0) {
        const FeatureId other = link->OtherThan(feature);
        features_.RebuildLink(link->id);
        linkOption = features_.LinkOption(link->id, {other, features_.Current(other)});
    }
    // In these two cases the link shows its other source.
    if ((feature == Feature::PrintColorAsGrayOptions && features_.Current(Feature::PrintInColor) == Color) ||
        (feature == Feature::Duplex && IsTwoSidedOption(features_.Current(Feature::BookletPrintingChoice))))
        return;
    features_.Select(link->id, linkOption);
    features_.Show(link->id, link->paired ? WidgetState::Enabled : setting.state);
}

void CShortcutsHandler::ApplyCustomOption(const ShortcutSetting& setting) {
    const auto link = FindLinkFeature(setting.featureId);
    if (!link || features_.Text(link->first, setting.customOption).empty())
        return;
    if (link->first != Feature::PrintInColor)
        features_.Add(link->id, setting.customOption, {link->first, setting.customOption});
    features_.Set(link->first, setting.customOption);
}

void CShortcutsHandler::ApplyBothOptions(const ShortcutSetting& setting) {
    const auto link = features_.FindLinkFeature(setting.featureId);
    features_.Offer(setting.featureId, setting.option);
    if (features_.Text(setting.featureId, setting.customOption).empty())
        return;
    features_.Set(setting.featureId, setting.option);
    if (link && !features_.Has(link->id, setting.customOption))
        features_.Add(link->id, setting.customOption, {setting.featureId, setting.customOption});
}

std::optional<FeatureLink> CShortcutsHandler::LinkTargets(FeatureId link) const {
    const auto targets = features_.LinkTargets(link);
    return targets ? targets : unloadedLinks_.LinkTargets(link);
}

std::optional<FeatureLink> CShortcutsHandler::FindLinkFeature(FeatureId source) const {
    const auto link = features_.FindLinkFeature(source);
    return link ? link : unloadedLinks_.FindLinkFeature(source);
}

std::optional<FeatureOption> CShortcutsHandler::SourceOf(FeatureId link, OptionId option) const {
    return features_.Entry(link) ? features_.SourceOf(link, option) : unloadedLinks_.SourceOf(link, option);
}

std::optional<ShortcutRecord> CShortcutsHandler::RecordOf(OptionId shortcut) const {
    return IsUserShortcutId(shortcut) ? pool_.ReadShortcutRecord(NameOf(shortcut)) : std::nullopt;
}

// 0 for a shortcut of the user's that has no record.
OptionId CShortcutsHandler::GetShortcutBase(OptionId shortcut) const {
    if (!IsUserShortcutId(shortcut))
        return shortcut != 0 ? shortcut : DefaultShortcut();
    const auto record = RecordOf(shortcut);
    return record ? record->baseId : 0;
}

// A chain of bases that loops ends at the first one that is met again.
OptionId CShortcutsHandler::ResolveRootShortcut(OptionId shortcut) const {
    std::set<OptionId> visited;
    while (IsUserShortcutId(shortcut) && visited.insert(shortcut).second) {
        const OptionId base = GetShortcutBase(shortcut);
        shortcut = base != shortcut ? base : 0;
    }
    return shortcut != 0 ? shortcut : DefaultShortcut();
}

DWORD CShortcutsHandler::GetShortcutBitmapId(OptionId shortcut) const {
    return ReadShortcutBitmapId(productDb_, IsUserShortcutId(shortcut) ? ResolveRootShortcut(shortcut) : shortcut);
}
