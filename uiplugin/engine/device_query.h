#pragma once

#include <windows.h>

#include <memory>

#include "common/contracts/feature_ids.h"

// What a load asks the device about a feature whose BiDiUpdate is 1.
class IDeviceQuery {
public:
    virtual ~IDeviceQuery() = default;

    // Comes first, and talks to the device.
    virtual void QueryDevice(HANDLE printer) = 0;
    // Both answer whether they wrote their output.
    virtual bool GetFeatureValue(FeatureId feature, OptionId& value) = 0;
    virtual bool IsFeatureSupported(FeatureId feature, bool& supported) = 0;
};

// Null when the printer's device cannot be asked. The record, where given, is the printer's.
std::unique_ptr<IDeviceQuery> CreateDeviceQuery(HANDLE printer, const PRINTER_INFO_2W* info = nullptr);
