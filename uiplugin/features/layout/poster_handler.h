#pragma once

#include <bitset>

#include "uiplugin/features/layout/layout_handler.h"

// Option k of Feature::Poster has k by k tiles.
inline constexpr OptionId kNoPoster = 1;
inline constexpr OptionId kLargestPoster = 5;
// A bit for each tile, row by row.
using TileSet = std::bitset<kLargestPoster * kLargestPoster>;

enum class TileMode { All, Listed };

struct PagePosterSetting {
    // The position of `sheets` among 1, 4, 9, 16 and 25.
    int sizeIndex = 0;
    int sheets = 1;
    TileMode tileMode = TileMode::All;
    TileSet selected = {};
};

HRESULT GetPagePoster(const CPrintTicket& ticket, PagePosterSetting& setting);
HRESULT SetPagePoster(CPrintTicket& ticket, const PagePosterSetting& setting);

// Makes the poster sizes available again after a shortcut, unless it goes against a poster. Either of the
// two poster handlers may be the one that hears of it.
void OfferPosterAfterShortcut(IEngineServices& services, HandlerKey caller, Notification code, const void* data);

// The size of a poster, as PagePoster. The choice of tiles travels in the DEVMODE alone.
class CPosterHandler : public CLayoutHandler {
public:
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;

protected:
    HRESULT Read(const CPrintTicket& ticket) override;
    HRESULT Write(CPrintTicket& ticket) override;
    LayoutCapabilities Describe() const override;
};
