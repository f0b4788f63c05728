#pragma once

#include "common/contracts/private_devmode.h"
#include "common/contracts/settings_values.h"
#include "common/settings_forwarder.h"

// Reads and changes the settings in a DEVMODE's private block through the plug-in's components. One
// is made for each operation; the plug-in stays loaded. Without a connection everything answers false.
class CProcessorSettingsClient final : public CSettingsForwarder, Pinned {
public:
    ~CProcessorSettingsClient();

    void* Destroy(DWORD flags) override { return DestroyObject(this, flags); }
    BYTE Init(ISettingsAccess* access, const SettingsModuleList* providers,
              const SettingsModuleList* listeners) override;

    virtual bool ConnectByPrinter(const wchar_t* printerName);
    virtual bool LoadFromDevmode(const PrivateDevmode* block);
    virtual bool SaveToDevmode(PrivateDevmode* block);
    // Forgets the components without releasing them.
    virtual void ClearMembers();
    virtual void Shutdown();

    // Connects and loads.
    bool Open(const wchar_t* printerName, const DEVMODEW* devmode);

private:
    SettingsPtr<IDevmodeSettingsReader> reader_;
    SettingsPtr<IDevmodeSettingsWriter> writer_;
};

// Serves the plug-in's components, once a client has connected, and never the helper library's.
bool CreateSettingsObjectByGuid(const GUID& id, void** component);
void FreeSettingsModule();
