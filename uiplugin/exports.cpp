// The entry points of the plug-in.

#include "uiplugin/settings/components.h"

extern "C" BYTE WINAPI CreateSettingsInstance(const GUID* id, void** component) {
    return CreatePluginSettingsObject(id, component);
}
