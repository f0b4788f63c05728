#pragma once

#include "uiplugin/preview/layout_preview_handler.h"
#include "uiplugin/preview/roll_sheet.h"

// Paints the picture of a roll printer: the sheet as it leaves the device.
class CSheetPreviewHandler final : public CLayoutPreviewHandler {
public:
    EngineStatus DrawControl(FeatureId control, HWND window, HMODULE presentationModule) override;

private:
    void ReadSheetState(Resizing resizing);

    // Kept between paints: paper, scale, rotation, saving and cut stay as they were when they cannot be read.
    RollSettings roll_;
};
