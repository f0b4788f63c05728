#include "uiplugin/features/layout/poster_tiles_handler.h"

#include "common/text.h"
#include "uiplugin/features/layout/poster_handler.h"

namespace {

constexpr HandlerKey kCaller = HandlerClass::PosterTiles;

constexpr OptionId kNotSelected = 1;
constexpr OptionId kSelected = 2;
constexpr int kTileCount = TileSet().size();
constexpr DWORD kEveryTile = (1u << kTileCount) - 1;
// The option of Feature::TileCount that holds its text.
constexpr OptionId kCountText = 1;
constexpr int kFramePenWidth = 2;
// One pixel, whatever the mapping.
constexpr int kTilePenWidth = 0;

bool IsPoster(OptionId size) {
    return size > kNoPoster && size <= kLargestPoster;
}

// The finer the grid, the smaller the gap around a tile.
RECT TileRectangle(const RECT& client, OptionId size) {
    if (!IsPoster(size))
        return {};
    const int inset = 2 + kLargestPoster - size;
    return {client.left + inset, client.top + inset, client.right - inset - 1, client.bottom - inset - 1};
}

void DrawBox(HDC dc, const RECT& box, int penStyle, int penWidth) {
    const UniquePen pen(CreatePen(penStyle, penWidth, RGB(0, 0, 0)));
    const ScopedSelect selectPen(dc, pen.get());
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
}

UniqueFont CreateLabelFont() {
    LOGFONTW font{};
    font.lfWeight = FW_BOLD;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        CopyText(font.lfFaceName, FieldText(metrics.lfMenuFont.lfFaceName));
    return UniqueFont(CreateFontIndirectW(&font));
}

void DrawLabel(HDC dc, const RECT& tile, int number) {
    constexpr POINT kFromMiddle = {-6, -5};
    const std::wstring label = Format(L" %d", number);
    const UniqueFont font = CreateLabelFont();
    const ScopedSelect selectFont(dc, font.get());
    ExtTextOutW(dc, (tile.right - tile.left) / 2 + kFromMiddle.x, (tile.bottom - tile.top) / 2 + kFromMiddle.y,
                ETO_CLIPPED, nullptr, label.c_str(), label.size(), nullptr);
}

}  // namespace

EngineStatus CPosterTilesHandler::Initialize() {
    if (services_)
        LoadSelection();
    return kSuccess;
}

EngineStatus CPosterTilesHandler::OnNotify(FeatureId, Notification code, void* data, void*) {
    if (code == Notification::SelectAllTiles) {
        if (services_ && services_->SetCurrentOption(kCaller, Feature::PosterTiles, kEveryTile) != kFailure)
            ShowTiles(kEveryTile);
        return kSuccess;
    }
    if (services_)
        OfferPosterAfterShortcut(*services_, kCaller, code, data);
    return kFailure;
}

EngineStatus CPosterTilesHandler::OnControlCommand(FeatureId control) {
    if (!services_)
        return kFailure;
    switch (control) {
    case Feature::TilesAccept:
        CommitSelection();
        committed_ = true;
        break;
    case Feature::TilesCancel: LoadSelection(); break;
    case Feature::SelectAllTiles: SetAllTiles(true); break;
    case Feature::RemoveAllTiles: SetAllTiles(false); break;
    default:
        if (control >= Feature::FirstPosterTile && control <= Feature::LastPosterTile)
            ToggleTile(control);
    }
    return ShowCount();
}

EngineStatus CPosterTilesHandler::OnStoreChange(FeatureId feature, ChangeKind kind) {
    if (!services_ || feature != Feature::Poster || kind != ChangeKind::CurrentOption)
        return kSuccess;
    if (OptionId size = services_->CurrentOptionOr(Feature::Poster, kNoPoster); size != kNoPoster) {
        services_->SendFeatureNotification(Feature::Poster, Feature::FitToOtherSizeChoice,
                                           Notification::PosterSizeChanged, &size);
    }
    return kSuccess;
}

EngineStatus CPosterTilesHandler::DrawControl(FeatureId control, HWND window, HMODULE) {
    RECT client;
    if (!window || !GetClientRect(window, &client))
        return kSuccess;
    const WindowDC dc(window);
    if (!dc)
        return kSuccess;
    DrawBox(dc.get(), client, PS_DOT, kFramePenWidth);

    const OptionId size = services_ ? services_->CurrentOptionOr(Feature::Poster, 0) : 0;
    const OptionId state = size != 0 ? services_->CurrentOptionOr(control, 0) : 0;
    if (state == 0)
        return kSuccess;
    const RECT tile = TileRectangle(client, size);
    const ScopedSelect selectBrush(dc.get(), GetStockObject(state == kNotSelected ? WHITE_BRUSH : LTGRAY_BRUSH));
    DrawBox(dc.get(), tile, PS_SOLID, kTilePenWidth);
    DrawLabel(dc.get(), tile, control - Feature::FirstPosterTile + 1);
    return kSuccess;
}

EngineStatus CPosterTilesHandler::CommitSelection() {
    OptionId stored = 0;
    OptionId size = 0;
    if (services_->GetCurrentOption(Feature::PosterTiles, stored) == kFailure ||
        services_->GetCurrentOption(Feature::Poster, size) == kFailure)
        return kFailure;
    size = std::clamp(size, kNoPoster, kLargestPoster);

    TileSet mask(stored);
    for (int tile = 0; tile < size * size; ++tile) {
        OptionId state = 0;
        if (services_->GetCurrentOption(Feature::FirstPosterTile + tile, state) == kFailure)
            break;
        if (state == kSelected || state == kNotSelected)
            mask[tile] = state == kSelected;
    }
    if (!allSelected_ && !committed_) {
        for (int tile = size * size; tile < kTileCount; ++tile) {
            services_->SetCurrentOption(kCaller, Feature::FirstPosterTile + tile, kNotSelected);
            mask.reset(tile);
        }
    }
    return services_->SetCurrentOption(kCaller, Feature::PosterTiles, mask.to_ulong());
}

EngineStatus CPosterTilesHandler::LoadSelection() {
    OptionId mask = 0;
    return services_->GetCurrentOption(Feature::PosterTiles, mask) == kFailure ? kFailure : ShowTiles(mask);
}

EngineStatus CPosterTilesHandler::SetAllTiles(bool select) {
    allSelected_ |= select;
    return ShowTiles(select ? kEveryTile : 0);
}

EngineStatus CPosterTilesHandler::ShowTiles(DWORD mask) {
    EngineStatus result = kSuccess;
    for (int tile = 0; tile < kTileCount && result != kFailure; ++tile) {
        result = services_->SetCurrentOption(kCaller, Feature::FirstPosterTile + tile,
                                             mask >> tile & 1 ? kSelected : kNotSelected);
    }
    return result;
}

void CPosterTilesHandler::ToggleTile(FeatureId tile) {
    if (const OptionId state = services_->CurrentOptionOr(tile, 0); state != 0) {
        services_->SetCurrentOption(kCaller, tile, state == kSelected ? kNotSelected : kSelected,
                                    OptionState::Available, 0, false, /*noSelfCheck*/ true);
    }
}

EngineStatus CPosterTilesHandler::ShowCount() {
    OptionId size = 0;
    if (const EngineStatus status = services_->GetCurrentOption(Feature::Poster, size); status == kFailure || size == 0)
        return status;
    unsigned count = 0;
    for (int tile = 0; IsPoster(size) && tile < size * size; ++tile)
        count += services_->CurrentOptionOr(Feature::FirstPosterTile + tile, 0) == kSelected;

    OptionInfo record{};
    services_->GetOptionInfo(Feature::TileCount, kCountText, record);
    services_->RemoveOption(kCaller, Feature::TileCount, kCountText);
    CopyText(record.DisplayText, std::to_wstring(count));
    return services_->AddOption(kCaller, Feature::TileCount, kCountText, record);
}
