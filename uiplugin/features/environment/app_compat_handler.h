#pragma once

#include <optional>
#include <string>

#include "uiplugin/engine/feature_handler.h"

// The workaround bits for a program, by its path and version; 0 for one that needs none.
DWORD MatchHostApplication(const std::wstring& path, DWORD major = 0, DWORD minor = 0);

// Tells the render side which workarounds the host program needs, and takes away the features that
// cannot work for this program or on this printer.
class CAppCompatHandler final : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
    // A shortcut may have brought hidden features back.
    EngineStatus OnNotify(FeatureId, Notification, void*, void*) override { return Initialize(); }

private:
    bool PublishWorkarounds();
    void RestrictRemoteQueue();
    void HideLayoutFeatures();
    void Hide(HandlerKey owner, FeatureId feature);

    std::optional<DWORD> workarounds_;
};
