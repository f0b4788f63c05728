// The entry points of the plug-in.

#include "uiplugin/settings/components.h"
#include "uiplugin/shell/class_factory.h"
#include "uiplugin/shell/external_settings.h"
#include "uiplugin/shell/module_state.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_DETACH)
        FreeSettingsHelper();
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID classId, REFIID id, void** object) {
    return CPluginClassFactory::Create(classId, id, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() {
    return IsModuleInUse() ? S_FALSE : S_OK;
}

extern "C" BYTE WINAPI CreateSettingsInstance(const GUID* id, void** component) {
    return CreatePluginSettingsObject(id, component);
}

extern "C" IExternalSettings* WINAPI CreateExternalInterfaceInstance() {
    return CreateExternalSettings();
}
