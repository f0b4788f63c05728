#include "common/settings_forwarder.h"

#include "common/module.h"

namespace {

struct SettingsModuleEntry {
    const GUID& id;
    SettingsLibrary library;
};

constexpr SettingsModuleEntry SettingsModuleTable[] = {
    {CLSID_SettingsStore, SettingsLibrary::Plugin},         {CLSID_KeySet, SettingsLibrary::Plugin},
    {CLSID_SettingsBroker, SettingsLibrary::Plugin},        {CLSID_KeySubsetModule, SettingsLibrary::Plugin},
    {CLSID_DevmodeSettingsReader, SettingsLibrary::Plugin}, {CLSID_HostCompatModule, SettingsLibrary::Plugin},
    {CLSID_JobParamsModule, SettingsLibrary::Plugin},       {CLSID_PageGeometryModule, SettingsLibrary::Plugin},
    {CLSID_DevmodeSettingsWriter, SettingsLibrary::Plugin}, {CLSID_ProductDataProvider, SettingsLibrary::Plugin},
    {CLSID_HelperProviderModule, SettingsLibrary::Helper},  {CLSID_HelperModuleB, SettingsLibrary::Helper},
};

}  // namespace

SettingsLibrary FindSettingsLibrary(const GUID* id) {
    for (const auto& entry : SettingsModuleTable) {
        if (id && entry.id == *id)
            return entry.library;
    }
    return SettingsLibrary::None;
}

BYTE CreateSettingsObjectIn(HMODULE library, const GUID* id, void** component) {
    const auto create = FindExport<CreateSettingsInstanceFunction>(library, kCreateSettingsInstanceName);
    return component && create && create(id, component);
}

bool LoadSettingsBlock(IDevmodeSettingsReader* reader, ISettingsAccess& settings, const PrivateDevmode* block) {
    return block && reader && reader->Init(&settings) && reader->Load(block) && reader->UpdateAll();
}

bool SaveSettingsBlock(IDevmodeSettingsWriter* writer, ISettingsAccess& settings, PrivateDevmode* block) {
    return block && writer && writer->Init(&settings) && writer->Attach(block) && writer->UpdateAll();
}
