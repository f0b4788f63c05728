#pragma once

// Making settings components by GUID.

#include "common/contracts/settings.h"

// The work of the export CreateSettingsInstance: one of the plug-in's own components.
BYTE CreatePluginSettingsObject(const GUID* id, void** component);

// A component of the plug-in or of the settings helper library.
BYTE CreateSettingsObjectByGuid(const GUID* id, void** component);

// The settings helper library. The shell loads it into this handle and frees it; null in between.
HMODULE& SettingsHelperLibrary();

// Null when the component cannot be made.
template <typename Interface>
SettingsPtr<Interface> CreateSettingsObject(const GUID& id) {
    void* component = nullptr;
    return SettingsPtr<Interface>(CreateSettingsObjectByGuid(&id, &component) ? static_cast<Interface*>(component)
                                                                              : nullptr);
}

// Initialised and empty. Both throw COrvoException.
SettingsPtr<IKeySet> MakeKeySet();
SettingsPtr<ISettingsStore> MakeSettingsStore();
