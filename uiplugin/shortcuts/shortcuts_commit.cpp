// Following the changes that the user makes to a shortcut, on whatever page.

#include <algorithm>
#include <cstdlib>

#include "uiplugin/shortcuts/shortcuts_handler.h"

using namespace KnownOption;

EngineStatus CShortcutsHandler::Commit(FeatureId, const char* data1, const char*, const char*) {
    const FeatureId changed = data1 ? std::atol(data1) : 0;
    if (!services_ || !services_->IsFeatureSupported(changed))
        return kSuccess;
    if (hasSummary_)
        mirror_.Retry(pool_);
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
    UpdateCustomized(source, link, linkOption, changed);
    ShowChanged(changed);
}

// Changes made against another shortcut than the current one are kept as they are.
void CShortcutsHandler::UpdateCustomized(FeatureOption source, const std::optional<FeatureLink>& link,
                                         OptionId linkOption, bool changed) {
    if (!customized_) {
        customized_ = NewCustomized();
        RecordChange(*customized_, source, link, linkOption, /*isNew*/ true);
    } else if (customized_->baseId != CurrentShortcut()) {
        return;
    } else if (changed) {
        RecordChange(*customized_, source, link, linkOption, /*isNew*/ false);
    } else if (IsBackAtShortcut(*customized_, source, link)) {
        customized_.reset();
    }
    if (customized_ && customized_->settings.empty())
        customized_.reset();
    MirrorCustomized();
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

// The changes to a shortcut of the user's start from what that one has changed. Where its record cannot be
// read just now, a save reads it again.
ShortcutRecord CShortcutsHandler::NewCustomized() {
    const OptionId current = CurrentShortcut();
    ShortcutRecord customized{Shortcut::Customized, kCustomizedName, current, NameOf(current), {}};
    isBaseCopied_ = true;
    if (IsUserShortcutId(current)) {
        const LocatedRecord base = pool_.LocateShortcutRecord(NameOf(current));
        isBaseCopied_ = base.isReadable;
        if (base.record)
            customized.settings.assign(base.record->settings.rbegin(), base.record->settings.rend());
    }
    return customized;
}

// Programs keep their changes to themselves: only a sheet saves them under a name.
void CShortcutsHandler::MirrorCustomized() {
    if (hasSummary_)
        mirror_.Follow(pool_, customized_ ? std::optional(StoredForm(*customized_)) : std::nullopt);
}

void CShortcutsHandler::DropCustomized() {
    customized_.reset();
    isBaseCopied_ = true;
    MirrorCustomized();
}

Bytes CShortcutsHandler::StoredForm(ShortcutRecord record) const {
    for (ShortcutSetting& setting : record.settings)
        setting.state = features_.DisplayState(setting.featureId);
    return SerializeShortcut(record);
}

void CShortcutsHandler::RefreshChangedSnapshot() {
    for (const FeatureId feature : std::exchange(changedFeatures_, {}))
        optionSnapshot_[feature] = features_.Current(feature);
    features_.Set(Feature::ShortcutModified, Unchanged);
}
