#pragma once

#include <windows.h>

#include <algorithm>

#include "common/contracts/feature_ids.h"

// One conversation with a printer. A task is made for one printer handle, which stays its creator's,
// and is run once.
class IBidiTask {
public:
    virtual ~IBidiTask() = default;

    virtual int Run(HANDLE printer) = 0;
    virtual int Reserved1() = 0;
    // Both answer whether `value` was written. `answered` tells that the task is the one to ask.
    virtual bool QueryFeatureValue(FeatureId feature, bool& answered, DWORD& value) = 0;
    virtual bool QueryFeatureFlag(FeatureId feature, DWORD& value) = 0;
    virtual int Reserved2(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) = 0;
    virtual int Reserved3(UINT_PTR, UINT_PTR, UINT_PTR) = 0;
};

// A task that knows nothing.
class CBidiTask : public IBidiTask {
public:
    int Run(HANDLE) override { return 0; }
    int Reserved1() final { return 0; }
    bool QueryFeatureValue(FeatureId, bool&, DWORD&) override { return false; }
    bool QueryFeatureFlag(FeatureId, DWORD&) override { return false; }
    int Reserved2(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) final { return 0; }
    int Reserved3(UINT_PTR, UINT_PTR, UINT_PTR) final { return 0; }
};

// No task answers the codes 1 to 4.
enum class QueryCode { None = 0, DuplexUnit = 5, Calibration = 6 };

struct DeviceQueryFeature {
    FeatureId feature;
    QueryCode code;
};

inline constexpr DeviceQueryFeature DeviceQueryFeatureTable[] = {
    {1, QueryCode{1}},
    {2, QueryCode{2}},
    {3, QueryCode{3}},
    {4, QueryCode{4}},
    {Feature::DuplexUnit, QueryCode::DuplexUnit},
    {Feature::Calibration, QueryCode::Calibration},
};

inline QueryCode LookupQueryCode(FeatureId feature) {
    const auto* row = std::ranges::find(DeviceQueryFeatureTable, feature, &DeviceQueryFeature::feature);
    return row != std::end(DeviceQueryFeatureTable) ? row->code : QueryCode::None;
}
