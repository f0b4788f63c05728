#include "uiplugin/engine/device_query.h"

// The plug-in has no task that asks a device.
std::unique_ptr<IDeviceQuery> CreateDeviceQuery(HANDLE) {
    return nullptr;
}
