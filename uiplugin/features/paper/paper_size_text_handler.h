#pragma once

#include "uiplugin/engine/feature_handler.h"
#include "uiplugin/features/paper/paper_notifications.h"

// The size of the current paper as a text, in inches or, after a click on it, in millimetres.
class CPaperSizeTextHandler final : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
    EngineStatus OnNotify(FeatureId, Notification code, void*, void*) override;
    EngineStatus OnControlCommand(FeatureId) override;
    EngineStatus Commit(FeatureId feature, const char*, const char*, const char*) override;

private:
    void LoadUnitName(DWORD id, std::wstring& name);
    bool ReadPaperSize();
    EngineStatus RefreshPaperSizeText();

    // In 0.1 mm.
    PaperDimensions size_;
    // Each unit's name brings its own blank, as the string module's do.
    std::wstring inchName_ = L" inches";
    std::wstring millimetreName_ = L" mm";
};
