/*
 * Keeps the settings store filled by having provider modules compute keys, and tells listener
 * modules about changes. A read goes through Provide: a value that the store holds is used unless
 * the read forces a new one; otherwise the key's inputs are recomputed through the access object,
 * if the read asks for that, and the providers that own the key are updated. Init starts with
 * Reset, which also drops the dependency table, so BuildDependencyTable has to run after Init and
 * before a read that resolves dependencies.
 */
#include "uiplugin/settings/settings_broker.h"

#include "common/guarded.h"
#include "uiplugin/settings/components.h"

namespace {

constexpr SettingsKey kFlag181Inputs[] = {Keys::RenderFlag180, Keys::RenderMode81, Keys::RenderMode82};
constexpr SettingsKey kBlackChannelInputs[] = {Keys::PrintPreviewEnabled, Keys::PreviewPass};
constexpr SettingsKey kSpeedMechInputs[] = {Keys::SpeedMechCapablePrintMode, Keys::DuplexMode,
                                            Keys::ManualDuplexEnabled, Keys::SpeedMechForManualDuplexAllowed};
constexpr SettingsKey kPreAnalysisInputs[] = {
    Keys::RenderFlag181,       Keys::CenterOnImageArea, Keys::RenderFlag1,        Keys::Borderless,
    Keys::PrintPreviewEnabled, Keys::SpeedMechActive,   Keys::PpPreAnalysisForced};
constexpr SettingsKey kValue1992Inputs[] = {Keys::BannerEnabled};
constexpr SettingsKey kRecord32Inputs[] = {Keys::RenderText20, Keys::PreAnalysisNeeded, Keys::PrintPreviewEnabled};

struct KeyDependency {
    SettingsKey key;
    std::span<const SettingsKey> resolvedFirst;
};

// Chains are allowed: RenderRecord32 needs PreAnalysisNeeded, which needs RenderFlag181, which
// needs RenderFlag180. Inputs are recomputed in the order listed, and the first failure ends the
// read.
constexpr KeyDependency kKeyDependencies[] = {
    {Keys::RenderFlag181, kFlag181Inputs},
    {Keys::SeparateBlackSurfaceEnabled, kBlackChannelInputs},
    {Keys::BlackExtractEnabled, kBlackChannelInputs},
    {Keys::ReducedKChannelEnabled, kBlackChannelInputs},
    {Keys::SpeedMechActive, kSpeedMechInputs},
    {Keys::PreAnalysisNeeded, kPreAnalysisInputs},
    {Keys::RenderValue1992, kValue1992Inputs},
    {Keys::RenderRecord32, kRecord32Inputs},
};

// The value itself is dropped; what counts is that the read succeeded. Resolve is requested too,
// so that an input's own inputs are brought up to date before it.
bool Recompute(ISettingsAccess& access, SettingsKey key) {
    constexpr BYTE kForce = 1;
    constexpr BYTE kResolve = 1;
    return VisitKey(key, [&](auto typedKey) { return ReadSetting(access, typedKey, kForce, kResolve).has_value(); });
}

}  // namespace

BYTE CSettingsBroker::Init(ISettingsAccess* access, const SettingsModuleList* providers,
                           const SettingsModuleList* listeners) {
    Reset();
    // Adopt passes this on to the modules, so it is set first.
    access_ = access;
    return access && Guarded(false, [&] {
               store_ = MakeSettingsStore();
               return Adopt(providers, providers_) && Adopt(listeners, listeners_);
           });
}

bool CSettingsBroker::Adopt(const SettingsModuleList* list, Modules& modules) {
    if (!list || list->count <= 0)
        return true;
    if (!list->elements)
        return false;
    // With the room reserved, adding a module that has been initialised needs no new memory. The
    // module is the broker's from then on; one whose Init fails, and those after it, stay the
    // caller's.
    modules.reserve(list->count);
    for (ISettingsModule* module : std::span(list->elements, list->count)) {
        if (!module || !module->Init(access_))
            return false;
        modules.emplace_back(module);
    }
    return true;
}

bool CSettingsBroker::UpdateModules(const Modules& modules) {
    return Guarded(false, [&] {
        return std::ranges::all_of(modules, [](const auto& module) { return module->UpdateAll() != 0; });
    });
}

bool CSettingsBroker::UpdateOwners(const Modules& modules, SettingsKey key) {
    return Guarded(false, [&] {
        // Modules that do not own the key are passed over. A key without an owner therefore
        // succeeds here, and the store's own read decides the outcome.
        return std::ranges::all_of(
            modules, [&](const auto& module) { return !ModuleOwns(*module, key) || ModuleUpdates(*module, key); });
    });
}

bool CSettingsBroker::Provide(SettingsKey key, BYTE force, BYTE resolve) {
    if (!store_ || !IsValidKey(key))
        return false;
    if (force != 1 && StoreHolds(*store_, key))
        return true;
    return (resolve != 1 || ResolveDependencies(&key)) && UpdateOwners(providers_, key);
}

void CSettingsBroker::ReleaseString(CWideString* copy) {
    if (store_)
        store_->ReleaseString(copy);
}

void CSettingsBroker::ReleaseBinary(BYTE* copy) {
    if (store_)
        store_->ReleaseBinary(copy);
}

BYTE CSettingsBroker::IsKeyProvided(SettingsKeyType type, LONG index) {
    return Guarded(false, [&] {
        return std::ranges::any_of(providers_, [&](const auto& module) { return ModuleOwns(*module, {type, index}); });
    });
}

// Called from outside, this leaves the store to whoever took it with GetStore.
void CSettingsBroker::ClearMembers() {
    access_ = nullptr;
    static_cast<void>(store_.release());
}

void CSettingsBroker::Reset() {
    // Freed before ClearMembers runs, which would let go of the store without destroying it.
    store_.reset();
    providers_.clear();
    listeners_.clear();
    dependencies_ = {};
    ClearMembers();
}

BYTE CSettingsBroker::BuildDependencyTable() {
    return Guarded([&] {
        // Keys without listed inputs keep an empty span, for which ResolveDependencies succeeds at
        // once.
        for (const SettingsKeyType type : kKeyTypes)
            dependencies_[type].resize(kKeyCounts[type]);
        for (const auto& [key, resolvedFirst] : kKeyDependencies)
            dependencies_[key.type][key.index].keys = resolvedFirst;
    });
}

BYTE CSettingsBroker::ResolveDependencies(const SettingsKey* key) {
    if (!access_ || !key || !IsValidKey(*key) || dependencies_[key->type].empty())
        return false;
    // The reference stays in use while modules run, so the table must not be reset in the
    // meantime.
    KeyDependencyEntry& entry = dependencies_[key->type][key->index];
    // The key depends on itself through a chain.
    if (entry.inProgress)
        return false;
    entry.inProgress = true;
    // Clears the mark on failure too; otherwise later reads of the key would be refused as a
    // cycle.
    const ScopeExit done([&] { entry.inProgress = false; });
    return Guarded(false, [&] {
        return std::ranges::all_of(entry.keys, [&](SettingsKey input) { return Recompute(*access_, input); });
    });
}
