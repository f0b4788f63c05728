#pragma once

#include <optional>
#include <string>

#include "uiplugin/engine/feature_handler.h"

// Starts the printer's toolbox, a maintenance program with an installation of its own, and hides the
// button when there is none.
class CToolboxHandler final : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
    EngineStatus OnControlCommand(FeatureId feature) override;

private:
    std::optional<std::wstring> LocateToolbox();
    void LaunchToolbox();

    std::wstring toolboxPath_;
};
