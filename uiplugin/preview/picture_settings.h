#pragma once

// The settings as the pictures show them.

#include <windows.h>

#include <bitset>
#include <optional>

#include "uiplugin/engine/engine_services.h"

// Each has the numbers of its feature's options, and may hold any other that a product defines.
enum class PageOrientation : OptionId { Unknown = 0, Portrait = 1, Landscape = 2 };
enum class PagesPerSheet : OptionId { One = 1, Two, Four, Six, Nine, Sixteen };
enum class CellOrder : OptionId { Unknown = 0, RightThenDown, DownThenRight, LeftThenDown, DownThenLeft };
enum class BookletMode : OptionId { None = 1, LeftBinding, RightBinding };
enum class Resizing : OptionId { None = 1, FitToTarget, Percent };

using TileSet = std::bitset<Feature::LastPosterTile - Feature::FirstPosterTile + 1>;

// A feature that cannot be read leaves its field as it is here.
struct PictureSettings {
    PageOrientation orientation = PageOrientation::Unknown;
    PagesPerSheet pagesPerSheet = PagesPerSheet::One;
    CellOrder order = CellOrder::Unknown;
    BookletMode booklet = BookletMode::None;
    Resizing resizing = Resizing::None;
    bool twoSided = false;
    bool boundAtTop = false;
    bool borderless = false;
    bool mirrored = false;
    bool grey = false;
    bool sepia = false;
    bool hasPaper = false;
    bool envelope = false;
    int posterSize = 0;
    TileSet tilesLeftOut;

    // Two and six pages lie across the sheet.
    bool PagesLieAcross() const { return pagesPerSheet == PagesPerSheet::Two || pagesPerSheet == PagesPerSheet::Six; }
    PageOrientation SheetOrientation() const;
    bool StartsAtRight() const { return order == CellOrder::LeftThenDown || order == CellOrder::DownThenLeft; }
    bool ShowsPoster() const { return posterSize > 1 && pagesPerSheet == PagesPerSheet::One && !twoSided; }
    bool ShowsPageNumbers() const { return pagesPerSheet != PagesPerSheet::One && booklet == BookletMode::None; }
};

// All of these do without services.
std::optional<OptionId> ReadOption(IEngineServices* services, FeatureId feature);
PictureSettings ReadPictureSettings(IEngineServices* services);
// The size in 0.1 mm of the paper that PaperSize or TargetSizeChoice has chosen.
std::optional<SIZE> QueryPaperSize(IEngineServices* services, FeatureId feature);
