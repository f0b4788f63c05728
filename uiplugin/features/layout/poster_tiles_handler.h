#pragma once

#include "uiplugin/engine/feature_handler.h"

namespace Feature {
inline constexpr FeatureId TileCount = 6078;
inline constexpr FeatureId TilesAccept = 6345;
inline constexpr FeatureId TilesCancel = 6346;
inline constexpr FeatureId SelectAllTiles = 6347;
inline constexpr FeatureId RemoveAllTiles = 6348;
}  // namespace Feature

// The dialogs that pick the tiles of a poster. Each tile is a feature while a dialog is open; OK makes
// them the mask of Feature::PosterTiles.
class CPosterTilesHandler : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
    EngineStatus OnControlCommand(FeatureId control) override;
    EngineStatus OnStoreChange(FeatureId feature, ChangeKind kind) override;
    EngineStatus DrawControl(FeatureId control, HWND window, HMODULE presentationModule) override;

private:
    EngineStatus CommitSelection();
    EngineStatus LoadSelection();
    EngineStatus SetAllTiles(bool select);
    EngineStatus ShowTiles(DWORD mask);
    void ToggleTile(FeatureId tile);
    EngineStatus ShowCount();

    // Until one of these is set, OK also removes the tiles that lie outside the grid.
    bool allSelected_ = false;
    bool committed_ = false;
};
