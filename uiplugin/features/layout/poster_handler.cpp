#include "uiplugin/features/layout/poster_handler.h"

#include <cwchar>

#include "common/xd_string.h"

namespace {

constexpr wchar_t kPagePoster[] = L"PagePoster";
constexpr wchar_t kSheetsPerPage[] = L"SheetsPerPage";
constexpr int kSheetCounts[] = {1, 4, 9, 16, 25};
constexpr wchar_t kTiles[] = L"QKPosterTiles";
constexpr wchar_t kAllTiles[] = L"QKAllTiles";
constexpr wchar_t kTilesList[] = L"QKTilesList";
constexpr wchar_t kSelectedTiles[] = L"QKSelectedTiles";
constexpr wchar_t kListParameter[] = L"PageQKSelectedPosterTilesList";
constexpr wchar_t kSeparator[] = L",";
constexpr wchar_t kFirstTile[] = L"1";
// That of the list of all 25 tiles.
constexpr int kLongestList = 65;

constexpr OptionId kOneSided = 1;
constexpr OptionId kBackToFront = 2;

void SelectListedTiles(const std::wstring& list, PagePosterSetting& setting) {
    const CXDString text(list.empty() ? kFirstTile : list.c_str());
    for (int position = 0; position >= 0;) {
        const long tile = std::wcstol(text.Tokenize(kSeparator, position).GetChars(), nullptr, 10);
        if (tile >= 1 && tile <= setting.sheets)
            setting.selected.set(tile - 1);
    }
}

std::wstring FormatTileList(const PagePosterSetting& setting) {
    std::wstring list;
    for (int tile = 1; tile <= kSheetCounts[setting.sizeIndex]; ++tile) {
        if (setting.selected[tile - 1])
            list += (list.empty() ? L"" : kSeparator) + std::to_wstring(tile);
    }
    return list;
}

LayoutOption TilesListOption(const std::wstring& list) {
    return {kTilesList, {{kSelectedTiles, list, kListParameter, SchemaType::String}}};
}

bool AllowsPoster(IEngineServices& services, Notification code, const void* data) {
    if (code == Notification::ShortcutReset)
        return services.CurrentOptionOr(Feature::PageOrder, 0) != kBackToFront;
    return code == Notification::ShortcutChosen && data && *static_cast<const OptionId*>(data) == kOneSided;
}

}  // namespace

HRESULT GetPagePoster(const CPrintTicket& ticket, PagePosterSetting& setting) {
    HRESULT result = ticket.GetScoredPropertyInt(kPagePoster, kSheetsPerPage, setting.sheets);
    if (FAILED(result))
        return result;
    const auto sizeIndex = PositionOf(kSheetCounts, setting.sheets);
    if (!sizeIndex)
        return setting.sheets < 1 ? kSchemaNotFound : E_INVALIDARG;
    setting.sizeIndex = *sizeIndex;

    if (const std::wstring mode = SelectedKeyword(ticket, kPagePoster, kTiles); mode == kAllTiles)
        setting.tileMode = TileMode::All;
    else if (mode == kTilesList)
        setting.tileMode = TileMode::Listed;

    if (setting.tileMode == TileMode::All)
        setting.selected |= TileSet((1u << setting.sheets) - 1);
    else if (std::wstring list; SUCCEEDED(result = ticket.GetScoredPropertyValue(kTiles, kSelectedTiles, list)))
        SelectListedTiles(list, setting);
    return result;
}

HRESULT SetPagePoster(CPrintTicket& ticket, const PagePosterSetting& setting) {
    if (!IsPositionOf(kSheetCounts, setting.sizeIndex))
        return E_INVALIDARG;
    const LayoutOption size = {.properties = {{kSheetsPerPage, std::to_wstring(setting.sheets)}}};
    const LayoutOption mode =
        setting.tileMode == TileMode::All ? LayoutOption{kAllTiles} : TilesListOption(FormatTileList(setting));
    const LayoutFeature tiles = {kTiles, {mode}};
    return SetLayoutFeature(ticket, {kPagePoster, {size}, {tiles}});
}

void OfferPosterAfterShortcut(IEngineServices& services, HandlerKey caller, Notification code, const void* data) {
    if (!AllowsPoster(services, code, data))
        return;
    const int count = services.GetOptionCount(Feature::Poster);
    for (OptionId option = 0; option <= count; ++option)
        services.SetOptionState(caller, Feature::Poster, option, OptionState::Available);
}

EngineStatus CPosterHandler::OnNotify(FeatureId, Notification code, void* data, void*) {
    if (services_)
        OfferPosterAfterShortcut(*services_, Feature::Poster, code, data);
    return kFailure;
}

HRESULT CPosterHandler::Read(const CPrintTicket& ticket) {
    PagePosterSetting setting;
    GetPagePoster(ticket, setting);
    SelectPosition(Feature::Poster, Feature::Poster, setting.sizeIndex);
    return S_OK;
}

HRESULT CPosterHandler::Write(CPrintTicket& ticket) {
    EngineStatus status = kSuccess;
    const int sizeIndex = CurrentPosition(Feature::Poster, std::size(kSheetCounts), status);
    return FailureOr(SetPagePoster(ticket, {sizeIndex, kSheetCounts[sizeIndex]}), status);
}

LayoutCapabilities CPosterHandler::Describe() const {
    const LayoutFeature tiles = {kTiles, {{.name = kAllTiles, .identity = true}, TilesListOption({})}};
    const ParameterDefRecord list = {.name = kListParameter,
                                     .kind = ParameterKind::String,
                                     .defaultValue = kFirstTile,
                                     .minimum = 1,
                                     .maximum = kLongestList,
                                     .unitType = L"Characters"};
    return {{FeatureKeyword(Feature::Poster), CountedOptions(Feature::Poster, kSheetCounts), {tiles}}, {list}};
}
