#pragma once

#include "common/printer_access.h"
#include "uiplugin/shell/device/bidi_task.h"
#include "uiplugin/shell/device/device_updater.h"

// The task for a network printer.
class CDeviceUpdateTask final : public CBidiTask {
public:
    explicit CDeviceUpdateTask(HANDLE printer);

    int Run(HANDLE printer) override;
    bool QueryFeatureFlag(FeatureId feature, DWORD& value) override;

private:
    CPrinterAccess access_;
    CDeviceUpdater updater_;
};
