#include "uiplugin/shell/device/device_update_task.h"

#include "common/printer_data.h"
#include "common/registry.h"
#include "common/spooler.h"

CDeviceUpdateTask::CDeviceUpdateTask(HANDLE printer) : access_(printer), updater_(printer, access_) {
    access_.FindDriverIni();
}

int CDeviceUpdateTask::Run(HANDLE printer) {
    updater_.Update();
    const auto serialNumber = ReadPrinterData(printer, PrinterValue::SerialNumber);
    if (serialNumber && TextOfValue(*serialNumber) == kNoSerialNumber)
        access_.UpdateSerialNumber();
    return 1;
}

bool CDeviceUpdateTask::QueryFeatureFlag(FeatureId feature, DWORD& value) {
    return LookupQueryCode(feature) == QueryCode::DuplexUnit && updater_.HasDuplexUnit(value);
}
