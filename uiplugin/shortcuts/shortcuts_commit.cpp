// Following the changes that the user makes to a shortcut, on whatever page.

#include <algorithm>
#include <cstdlib>

#include "uiplugin/shortcuts/shortcuts_handler.h"

using namespace KnownOption;

EngineStatus CShortcutsHandler::Commit(FeatureId, const char* data1, const char*, const char*) {
    const FeatureId changed = data1 ? std::atol(data1) : 0;
    if (!services_ || !services_->IsFeatureSupported(changed))
        return kSuccess;
    if (!isInitialized_)
        restoredFeatures_.insert(changed);
    // Elsewhere than in the sheets, only what a program changes itself is a change to the shortcut: not the
    // document's settings that a load, a conversion or a print job brings.
    else if (hasSummary_ || services_->IsProgramChange())
        OnFeatureChanged(changed);
    return kSuccess;
}

void CShortcutsHandler::OnFeatureChanged(FeatureId feature) {
    const FeatureOption source{feature, features_.Current(feature)};
    const auto link = features_.FindLinkFeature(feature);
    const OptionId linkOption = link ? links_.MirrorChange(*link, feature) : 0;
    // What a shortcut sets is no change to it.
    if (selectingShortcut_)
        return;

    const bool changed = TrackChange(feature);
    // A change that waited too long for another sheet's save is not recorded.
    if (const MachineLock lock = pool_.Lock(); lock.IsHeld())
        UpdateCustomized(source, link, linkOption, changed);
    ShowChanged(changed);
}

void CShortcutsHandler::UpdateCustomized(FeatureOption source, const std::optional<FeatureLink>& link,
                                         OptionId linkOption, bool changed) {
    auto customized = pool_.ReadOwnRecord(kCustomizedName);
    if (!customized) {
        customized = NewCustomized();
        RecordChange(*customized, source, link, linkOption, /*isNew*/ true);
        StoreCustomized(*customized);
    } else if (customized->name == kCustomizedName && customized->id == Shortcut::Customized &&
               customized->baseId == CurrentShortcut()) {
        if (changed) {
            RecordChange(*customized, source, link, linkOption, /*isNew*/ false);
            StoreCustomized(*customized);
        } else if (IsBackAtShortcut(*customized, source, link)) {
            DeleteCustomized();
        }
    }
}

// Answers whether any feature now differs from the shortcut.
bool CShortcutsHandler::TrackChange(FeatureId feature) {
    if (optionSnapshot_.empty())
        return false;
    if (optionSnapshot_[feature] == features_.Current(feature))
        changedFeatures_.erase(feature);
    else
        changedFeatures_.insert(feature);
    const bool changed = !changedFeatures_.empty();
    features_.Set(Feature::ShortcutModified, changed ? Changed : Unchanged);
    return changed;
}

bool CShortcutsHandler::IsBackAtShortcut(const ShortcutRecord& customized, FeatureOption source,
                                         const std::optional<FeatureLink>& link) const {
    if (link) {
        const OptionId linkDefault = features_.Default(link->id).value_or(0);
        const auto standsFor = link->paired ? features_.SourceOf(link->id, linkDefault) : std::nullopt;
        return source.option == (standsFor ? standsFor->option : linkDefault);
    }
    const ShortcutSettings& settings = customized.settings;
    return settings.size() == 1 && settings[0].featureId == source.feature && settings[0].kind == SettingKind::Option &&
           features_.Default(source.feature) == source.option;
}

void CShortcutsHandler::RecordChange(ShortcutRecord& customized, FeatureOption source,
                                     const std::optional<FeatureLink>& link, OptionId linkOption, bool isNew) {
    SettingChange change{source.feature, SettingKind::Option, source.option};
    if (!link) {
        // The rules of other features turn this one on, so that its default has to be recorded too.
        const bool isAlwaysKept = source.feature == Feature::PreserveLayout && !isNew;
        change.atDefault = !isAlwaysKept && features_.Default(source.feature) == source.option;
    } else if (features_.Has(link->id, linkOption)) {
        change.atDefault = features_.Default(link->id) == source.option;
    } else if (!features_.OpensEditor(source.feature, source.option)) {
        change.kind = SettingKind::Both;
        change.inConflict = features_.InConflict(source.feature, source.option);
    } else {
        return;
    }
    UpdateCustomizedSetting(customized.settings, change);
}

// The changes to a shortcut of the user's start from what that one has changed.
ShortcutRecord CShortcutsHandler::NewCustomized() const {
    const OptionId current = CurrentShortcut();
    ShortcutRecord customized{Shortcut::Customized, kCustomizedName, current, NameOf(current), {}};
    if (const auto base = RecordOf(current))
        customized.settings.assign(base->settings.rbegin(), base->settings.rend());
    return customized;
}

void CShortcutsHandler::StoreCustomized(const ShortcutRecord& customized) {
    if (customized.settings.empty())
        DeleteCustomized();
    else
        WriteCustomized(customized);
}

EngineStatus CShortcutsHandler::WriteCustomized(const ShortcutRecord& customized) {
    const EngineStatus status = WriteShortcutRecord(customized);
    ownsCustomized_ = ownsCustomized_ || status == kSuccess;
    return status;
}

// Also where another sheet's are stored.
void CShortcutsHandler::DeleteCustomized() {
    ownsCustomized_ = false;
    pool_.DeleteShortcut(kCustomizedName);
}

EngineStatus CShortcutsHandler::WriteShortcutRecord(ShortcutRecord record) {
    for (ShortcutSetting& setting : record.settings)
        setting.state = features_.DisplayState(setting.featureId);
    return pool_.WriteShortcutRecord(record);
}

void CShortcutsHandler::RefreshChangedSnapshot() {
    for (const FeatureId feature : std::exchange(changedFeatures_, {}))
        optionSnapshot_[feature] = features_.Current(feature);
    features_.Set(Feature::ShortcutModified, Unchanged);
}
