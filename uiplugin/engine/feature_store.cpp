// The store's features and what describes them.

#include "uiplugin/engine/feature_store.h"

#include "common/guarded.h"
#include "uiplugin/engine/engine_owner.h"
#include "uiplugin/engine/record_access.h"

FeatureEntry* CFeatureStore::Find(FeatureId feature) {
    // Taken out first: making the options reads the feature too.
    if (!deferredOptions_.empty() && deferredOptions_.erase(feature) && driverState_)
        Guarded([&] { driverState_->FillDeferredOptions(feature); });
    const auto* entry = features_.Find(feature);
    return entry ? entry->get() : nullptr;
}

FeatureInfo* CFeatureStore::FindInfo(FeatureId feature) {
    FeatureEntry* entry = Find(feature);
    return entry ? &entry->info : nullptr;
}

FeatureUiInfo* CFeatureStore::FindUi(FeatureId feature) {
    FeatureEntry* entry = Find(feature);
    return entry && entry->ui ? &*entry->ui : nullptr;
}

EngineStatus CFeatureStore::DeferOptions(FeatureId feature) {
    return Guarded(kFailure,
                   [&] { return StatusOf(features_.Contains(feature) && deferredOptions_.insert(feature).second); });
}

EngineStatus CFeatureStore::AddFeature(const FeatureInfo& info) {
    return Guarded(kFailure, [&, info] {
        LogChange(info.FeatureId);
        auto* known = features_.Find(info.FeatureId);
        auto entry = known ? std::move(*known) : std::make_unique<FeatureEntry>();
        std::destroy_at(entry.get());
        std::construct_at(entry.get());
        entry->info = info;
        entry->info.Previous = info.Current;
        entry->info.Current = info.Default;
        if (IsLinkFeature(info.FeatureId))
            links_.insert(info.FeatureId);
        return StatusOf(features_.Set(info.FeatureId, std::move(entry)));
    });
}

EngineStatus CFeatureStore::AttachFeatureRecord(FeatureId feature, void* record) {
    return record ? WriteField(Find(feature), &FeatureEntry::featureRecord, record) : kFailure;
}

EngineStatus CFeatureStore::AttachUiInfo(FeatureId feature, const FeatureUiInfo& record) {
    LogChange(feature);
    return WriteField(Find(feature), &FeatureEntry::ui, record);
}

EngineStatus CFeatureStore::AttachFeatureExtra(FeatureId feature, void* extra) {
    return extra ? WriteField(Find(feature), &FeatureEntry::extra, extra) : kFailure;
}

EngineStatus CFeatureStore::AttachVocabulary(FeatureId feature, const VocabularyRecord& record) {
    return Guarded(kFailure, [&] { return WriteField(Find(feature), &FeatureEntry::vocabulary, record); });
}

bool CFeatureStore::IsFeatureSupported(FeatureId feature) {
    return features_.Contains(feature);
}

// The caller may change the entry through the pointer.
EngineStatus CFeatureStore::GetFeatureEntry(FeatureId feature, FeatureEntry*& entry) {
    LogChange(feature);
    entry = Find(feature);
    return StatusOf(entry);
}

LONG CFeatureStore::IsFeatureLocked(FeatureId feature) {
    const FeatureInfo* info = FindInfo(feature);
    return info ? (info->Availability & kFeatureLocked) != 0 : kFailure;
}

LONG CFeatureStore::IsFeatureFlagged(FeatureId feature) {
    const FeatureInfo* info = FindInfo(feature);
    return info ? (info->Availability & kFeatureFlagged) != 0 : kFailure;
}

EngineStatus CFeatureStore::SetFeatureAvailability(FeatureId feature, FeatureAvailability value) {
    FeatureInfo* info = FindInfo(feature);
    if (!info || value == FeatureAvailability{})
        return kFailure;
    if (value == FeatureAvailability::Locked)
        info->Availability |= kFeatureLocked | kFeatureFlagged;
    else if (value == FeatureAvailability::Flagged)
        info->Availability |= kFeatureFlagged;
    else if (value == FeatureAvailability::Free)
        info->Availability = 0;
    return kSuccess;
}

DWORD CFeatureStore::IsFeatureEnabled(FeatureId feature) {
    const FeatureInfo* info = FindInfo(feature);
    return info ? info->FeatureState : 0;
}

EngineStatus CFeatureStore::SetFeatureEnabled(FeatureId feature, DWORD value) {
    WriteField(FindInfo(feature), &FeatureInfo::FeatureState, value);
    return kSuccess;
}

EngineStatus CFeatureStore::GetFeatureEnabled(FeatureId feature, DWORD& value) {
    return ReadField(FindInfo(feature), &FeatureInfo::FeatureState, value) == kSuccess ? kSuccess : kNotFound;
}

WidgetState CFeatureStore::GetFeatureState(FeatureId feature) {
    const FeatureUiInfo* ui = FindUi(feature);
    return ui ? ui->DisplayState : WidgetState::Removed;
}

EngineStatus CFeatureStore::SetDefaultDisplayState(FeatureId feature, WidgetState state) {
    if (!IsFeatureSupported(feature))
        return kFailure;
    if (WriteField(FindUi(feature), &FeatureUiInfo::DefaultDisplayState, state) != kSuccess)
        return kNotFound;
    NotifyChange(feature, ChangeKind::DisplayState);
    return kSuccess;
}

EngineStatus CFeatureStore::GetFeatureHelpId(FeatureId feature, DWORD& id) {
    return ReadField(FindUi(feature), &FeatureUiInfo::HelpId, id);
}

EngineStatus CFeatureStore::GetFeatureStringId(FeatureId feature, DWORD& id) {
    return ReadField(FindUi(feature), &FeatureUiInfo::StringId, id);
}

EngineStatus CFeatureStore::IsOptionStateIgnored(FeatureId feature, bool& ignored) {
    const FeatureUiInfo* ui = FindUi(feature);
    ignored = ui && ui->IgnoreOptionState;
    return kSuccess;
}

// Asked for on every read of a rule, so the feature and its option are looked up once.
EngineStatus CFeatureStore::GetCurrentOption(FeatureId feature, OptionId& option, bool* userText, bool* usedDefault) {
    const FeatureEntry* entry = Find(feature);
    if (!entry)
        return kFailure;
    const FeatureInfo& info = entry->info;
    const OptionInfo* own = entry->options.Find(info.Current);
    const OptionInfo* record = own ? own : entry->options.Find(info.Default);
    const bool typedByUser = record && record->UserText;
    const bool supported = own || typedByUser || (entry->ui && entry->ui->IsFeatureUserInput);
    option = supported ? info.Current : info.Default;
    if (userText)
        *userText = typedByUser;
    if (usedDefault && !supported)
        *usedDefault = true;
    return kSuccess;
}

EngineStatus CFeatureStore::GetPreviousOption(FeatureId feature, OptionId& option, bool* userText) {
    const FeatureInfo* info = FindInfo(feature);
    if (!info || !HasOption(feature, info->Previous))
        return kFailure;
    option = info->Previous;
    if (userText)
        *userText = FindOption(feature, option)->UserText != 0;
    return kSuccess;
}

EngineStatus CFeatureStore::GetDefaultOption(FeatureId feature, OptionId& option) {
    return ReadField(FindInfo(feature), &FeatureInfo::Default, option);
}

EngineStatus CFeatureStore::SetDefaultOption(FeatureId feature, OptionId option) {
    return WriteField(FindInfo(feature), &FeatureInfo::Default, option);
}

OptionId CFeatureStore::GetRequestedOption(FeatureId feature) {
    const FeatureInfo* info = FindInfo(feature);
    return info ? info->Requested : 0;
}

EngineStatus CFeatureStore::IsFeatureUserSet(FeatureId feature, DWORD& requester) {
    return ReadField(FindInfo(feature), &FeatureInfo::Requester, requester);
}

EngineStatus CFeatureStore::GetFeatureDiscriminator(FeatureId feature, DWORD& value) {
    return ReadField(FindInfo(feature), &FeatureInfo::Discriminator, value);
}

EngineStatus CFeatureStore::SetFeatureDiscriminator(FeatureId feature, DWORD value) {
    return WriteField(FindInfo(feature), &FeatureInfo::Discriminator, value);
}

EngineStatus CFeatureStore::GetFeatureRangeMax(FeatureId feature, LONG& value) {
    return ReadField(FindInfo(feature), &FeatureInfo::RangeMax, value);
}

EngineStatus CFeatureStore::GetFeatureRangeMin(FeatureId feature, LONG& value) {
    return ReadField(FindInfo(feature), &FeatureInfo::RangeMin, value);
}

EngineStatus CFeatureStore::GetFeatureSnapshot(FeatureId feature, OptionId& current, OptionState& state,
                                               WidgetState& displayState, DWORD& requester) {
    // One look-up for all four.
    const FeatureEntry* entry = Find(feature);
    if (!entry)
        return kFailure;
    current = entry->info.Current;
    ReadField(entry->options.Find(current), &OptionInfo::State, state);
    displayState = entry->ui ? entry->ui->DisplayState : WidgetState::Removed;
    requester = entry->info.Requester;
    return kSuccess;
}

int CFeatureStore::GetSavedFeatureList(CNodeList<FeatureId>& list) {
    for (const auto& [feature, entry] : features_) {
        if (entry->info.UiDataStore == kKeptInRegistry)
            ListAppend(list, feature);
    }
    return features_.GetCount() > 0 ? list.GetCount() : 0;
}

EngineStatus CFeatureStore::OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) {
    return Guarded(
        kFailure, [&] { return driverState_ ? driverState_->OptionToDevmodeValue(feature, option, value) : kFailure; });
}

EngineStatus CFeatureStore::DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) {
    return Guarded(
        kFailure, [&] { return driverState_ ? driverState_->DevmodeValueToOption(feature, value, option) : kFailure; });
}

EngineStatus CFeatureStore::IsDeviceFeatureId(FeatureId id, bool& isDevice) {
    isDevice = IsDeviceFeature(id);
    return kSuccess;
}

// No product has a secondary range: both its bounds are 0.
EngineStatus CFeatureStore::IsInSecondaryRange(FeatureId id, bool& isInRange) {
    isInRange = id == 0;
    return kSuccess;
}

EngineStatus CFeatureStore::IsUserDefinedOption(FeatureId feature, OptionId option, bool& userDefined) {
    userDefined = OpensEditor(feature, option);
    return kSuccess;
}

EngineStatus CFeatureStore::SetAlwaysNotify(bool alwaysNotify) {
    alwaysNotify_ = alwaysNotify;
    return kSuccess;
}

EngineStatus CFeatureStore::SetBulkUpdate(bool bulkUpdate) {
    bulkUpdate_ = bulkUpdate;
    return kSuccess;
}

EngineStatus CFeatureStore::IsBulkUpdate(bool& bulkUpdate) const {
    bulkUpdate = bulkUpdate_;
    return kSuccess;
}

EngineStatus CFeatureStore::CheckArguments(const void* a, const void* b, const void* c, DWORD count) {
    constexpr DWORD kMostArguments = 32;
    return !(a && b && c && count <= kMostArguments);
}

EngineStatus CFeatureStore::Reserved1(const void* pointer) {
    return !pointer;
}

EngineStatus CFeatureStore::Reserved2(const void* pointer) {
    return !pointer;
}

EngineStatus CFeatureStore::Reserved3(const void* pointer) {
    return !pointer;
}

EngineStatus CFeatureStore::Reserved29(UINT_PTR) {
    return kFailure;
}
