#include "uiplugin/settings/components.h"

#include "common/exceptions.h"
#include "common/settings_forwarder.h"
#include "uiplugin/settings/devmode_reader.h"
#include "uiplugin/settings/devmode_writer.h"
#include "uiplugin/settings/host_compat_module.h"
#include "uiplugin/settings/job_params_module.h"
#include "uiplugin/settings/key_set.h"
#include "uiplugin/settings/key_subset_module.h"
#include "uiplugin/settings/page_geometry_module.h"
#include "uiplugin/settings/product_data_provider.h"
#include "uiplugin/settings/settings_broker.h"
#include "uiplugin/settings/settings_store.h"

namespace {

template <typename Class>
void* Construct() {
    return static_cast<ISettingsComponent*>(new Class);
}

struct SettingsClassEntry {
    const GUID& id;
    void* (*construct)();
};

constexpr SettingsClassEntry SettingsClassTable[] = {
    {CLSID_SettingsStore, Construct<CSettingsStore>},
    {CLSID_KeySet, Construct<CKeySet>},
    {CLSID_SettingsBroker, Construct<CSettingsBroker>},
    {CLSID_KeySubsetModule, Construct<CKeySubsetModule>},
    {CLSID_DevmodeSettingsReader, Construct<CDevmodeSettingsReader>},
    {CLSID_ProductDataProvider, Construct<CProductDataProvider>},
    {CLSID_HostCompatModule, Construct<CHostCompatModule>},
    {CLSID_JobParamsModule, Construct<CJobParamsModule>},
    {CLSID_PageGeometryModule, Construct<CPageGeometryModule>},
    {CLSID_DevmodeSettingsWriter, Construct<CDevmodeSettingsWriter>},
};

template <typename Interface>
SettingsPtr<Interface> MakeInitialised(const GUID& id) {
    auto component = CreateSettingsObject<Interface>(id);
    if (!component || !component->Init())
        throw COrvoException(ERROR_INVALID_DATA);
    return component;
}

}  // namespace

BYTE CreatePluginSettingsObject(const GUID* id, void** component) {
    if (!component)
        return false;
    *component = nullptr;
    for (const auto& entry : SettingsClassTable) {
        if (id && entry.id == *id)
            return Guarded([&] { *component = entry.construct(); });
    }
    return false;
}

BYTE CreateSettingsObjectByGuid(const GUID* id, void** component) {
    switch (FindSettingsLibrary(id)) {
    case SettingsLibrary::Plugin: return CreatePluginSettingsObject(id, component);
    case SettingsLibrary::Helper: return CreateSettingsObjectIn(SettingsHelperLibrary(), id, component);
    default: return false;
    }
}

HMODULE& SettingsHelperLibrary() {
    static HMODULE library = nullptr;
    return library;
}

SettingsPtr<IKeySet> MakeKeySet() {
    return MakeInitialised<IKeySet>(CLSID_KeySet);
}

SettingsPtr<ISettingsStore> MakeSettingsStore() {
    return MakeInitialised<ISettingsStore>(CLSID_SettingsStore);
}
