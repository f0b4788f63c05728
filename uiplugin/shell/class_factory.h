#pragma once

#include <windows.h>

#include "uiplugin/shell/module_state.h"

// Makes plug-in objects, for the universal driver and for the print-ticket service alike.
class CPluginClassFactory final : public IClassFactory {
public:
    // The work of DllGetClassObject.
    static HRESULT Create(REFCLSID classId, REFIID id, void** object);

    HRESULT WINAPI QueryInterface(REFIID id, void** object) override;
    ULONG WINAPI AddRef() override { return references_.Add(); }
    ULONG WINAPI Release() override { return references_.Release(this); }
    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID id, void** object) override;
    HRESULT WINAPI LockServer(BOOL lock) override;

private:
    CReferenceCount references_;
};
