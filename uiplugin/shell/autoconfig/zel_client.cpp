#include "uiplugin/shell/autoconfig/zel_client.h"

#include "common/text.h"
#include "uiplugin/engine/reg_feature_store.h"
#include "uiplugin/shell/autoconfig/zel_keywords.h"

namespace {

constexpr wchar_t kComponent[] = L"zel_driver";
constexpr const wchar_t* kGroupContexts[] = {L"current/printing", L"current/physical"};

std::wstring OptionPath(const std::wstring& featurePath, const std::wstring& option) {
    return featurePath.ends_with(L']') ? featurePath : featurePath + L'[' + option + L']';
}

// A feature that takes numbers would take kNotApplied for one, so it records the option that it keeps.
OptionId UnappliedOption(IFeatureStore& store, FeatureId feature) {
    return SupportsOption(store, feature, ZelRecord::kNotApplied)
               ? store.CurrentOptionOr(feature, ZelRecord::kNotApplied)
               : ZelRecord::kNotApplied;
}

}  // namespace

CZelClient::CZelClient(const std::wstring& libraryPath, std::wstring configPath, CPrinterAccess& printer)
    : library_(libraryPath), configPath_(std::move(configPath)), printer_(printer.GetHandle()) {
    printer.FindDriverIni();
}

EngineStatus CZelClient::Initialize() {
    if (!library_.IsLoaded())
        return ERROR_INVALID_HANDLE;
    if (!library_.BindEntryPoints() || !library_.RegisterServer() || !library_.StartConfig(configPath_, kComponent))
        return ERROR_INVALID_NAME;
    const ScopeExit endConfig([&] { library_.EndConfig(); });

    size_t total = 0;
    for (const wchar_t* context : kGroupContexts) {
        if (library_.HasFeatures(Format(L"device/software/component[%s]/%s", kComponent, context)))
            total += groups_.emplace_back(LoadGroupFeatures(context)).size();
    }
    records_.resize(total);
    isInitialized_ = true;
    return kSuccess;
}

// A selected option may open further features, which follow those of the context itself.
CZelClient::Group CZelClient::LoadGroupFeatures(const std::wstring& context) const {
    Group group;
    std::vector<std::wstring> openedContexts;
    for (const std::wstring& name : library_.Features(context)) {
        const std::wstring path = context + L'/' + name;
        Setting setting = ReadSetting(name, path);
        if (setting.offeredOptions.empty())
            setting.offeredOptions = {setting.option};
        else
            openedContexts.push_back(OptionPath(path, setting.option));
        AddFeatureRecord(group, setting);
    }
    for (const std::wstring& opened : openedContexts) {
        for (const Setting& setting : LoadGroupFeatures(opened)) {
            if (!setting.name.empty() && !setting.option.empty())
                AddFeatureRecord(group, setting);
        }
    }
    return group;
}

// A feature that selects nothing stays without a name.
CZelClient::Setting CZelClient::ReadSetting(const std::wstring& name, const std::wstring& path) const {
    constexpr wchar_t kLockAttribute[] = L"lock";
    auto lock = library_.Attribute(path, kLockAttribute);
    if (!lock)
        lock = library_.Attribute(path, kLockAttribute);
    const auto option = library_.SelectedOption(path);
    return {.name = option ? name : L"",
            .option = option.value_or(L""),
            .isLocked = lock && EqualsNoCase(*lock, L"true"),
            .offeredOptions = library_.Options(path)};
}

void CZelClient::AddFeatureRecord(Group& group, const Setting& setting) {
    if (std::ranges::find(group, setting) == group.end())
        group.push_back(setting);
}

EngineStatus CZelClient::ApplyFeatures(IFeatureStore* store) {
    if (!store || !isInitialized_ || groups_.empty())
        return kFailure;
    size_t firstRecord = 0;
    for (const Group& group : groups_) {
        ApplyGroup(*store, group, firstRecord);
        firstRecord += group.size();
    }
    SaveZelFeatures(*store);
    return kSuccess;
}

void CZelClient::ApplyGroup(IFeatureStore& store, const Group& group, size_t firstRecord) {
    size_t next = firstRecord;
    bool isShortcutSelected = false;
    for (const Setting& setting : group) {
        const auto feature = FindZelFeature(setting.name);
        if (!feature || !store.IsFeatureSupported(*feature))
            continue;
        const auto option = FindZelOption(*feature, setting.option);
        const bool isApplied = option && SupportsOption(store, *feature, *option);
        if (isApplied) {
            SelectByDefault(store, *feature, *option);
            if (feature == Feature::BorderlessPaperSize && option == ZelOption::On)
                SelectByDefault(store, Feature::MarginMode, ZelOption::Off);
            if (!std::exchange(isShortcutSelected, true))
                SelectByDefault(store, Feature::Shortcuts, ZelOption::SiteShortcut);
        }
        const WidgetState state = setting.isLocked ? WidgetState::Disabled : WidgetState::Enabled;
        store.SetFeatureState(*feature, state);
        records_[next++] = {*feature, isApplied ? *option : UnappliedOption(store, *feature), state, setting.isLocked};
    }
}

void CZelClient::SaveZelFeatures(IFeatureStore& store) const {
    CNodeList<FeatureId> saved;
    store.GetSavedFeatureList(saved);
    CRegFeatureStore(&store).SaveFeatureValuesFor(saved, printer_);
}

EngineStatus CZelClient::CopyRecords(std::vector<ZelRecord>& records) const {
    records = records_;
    return StatusOf(!records.empty());
}
