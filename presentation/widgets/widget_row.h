#pragma once

#include "common/contracts/feature_records.h"
#include "common/contracts/layout_source.h"

// What a click on a button does to its dialog.
enum EEndControl : DWORD { EndControl_None, EndControl_Ok, EndControl_Cancel };

struct ValueRange {
    LONG min = 0;
    LONG max = 0;
    LONG step = 0;
};

// A widget's row of the layout, with 0 in the columns that its control type lacks.
struct WidgetRow {
    DWORD controlId = 0;
    // The label or group box that is shown and enabled together with the control.
    DWORD groupId = 0;
    FeatureId featureId = 0;
    DWORD stringId = 0;
    DWORD bitmapId = 0;
    DWORD helpId = 0;
    ECtrlType ctrlType = {};
    WidgetState state = {};
    DWORD labelId = 0;
    DWORD levelId = 0;
    EEndControl endControl = EndControl_None;
    ValueRange range = {};
};

WidgetRow ReadWidgetRow(const ILayoutNode& node);
