#include "uiplugin/features/layout/nup_handler.h"

namespace {

constexpr HandlerKey kCaller = Feature::NupChoice;

constexpr wchar_t kDocumentNUp[] = L"DocumentNUp";
constexpr wchar_t kPagesPerSheet[] = L"PagesPerSheet";
constexpr int kPageCounts[] = {1, 2, 4, 6, 9, 16};
constexpr wchar_t kDirection[] = L"PresentationDirection";
constexpr const wchar_t* kDirections[] = {L"RightBottom", L"BottomRight", L"LeftBottom", L"BottomLeft"};
constexpr wchar_t kBorders[] = L"QKBorders";
constexpr wchar_t kBordersOff[] = L"Off";
constexpr wchar_t kBordersOn[] = L"On";

}  // namespace

HRESULT GetDocumentNUp(const CPrintTicket& ticket, DocumentNUpSetting& setting) {
    if (const HRESULT result = ticket.GetScoredPropertyInt(kDocumentNUp, kPagesPerSheet, setting.pagesPerSheet);
        FAILED(result))
        return result;
    if (setting.pagesPerSheet < 1)
        return kSchemaNotFound;
    setting.direction =
        FindKeywordIn(kDirections, SelectedKeyword(ticket, kDocumentNUp, kDirection)).value_or(setting.direction);
    setting.borders = SelectedKeyword(ticket, kDocumentNUp, kBorders) == kBordersOn;
    return PositionOf(kPageCounts, setting.pagesPerSheet) && IsPositionOf(kDirections, setting.direction) ? S_OK
                                                                                                          : E_FAIL;
}

HRESULT SetDocumentNUp(CPrintTicket& ticket, const DocumentNUpSetting& setting) {
    if (!IsPositionOf(kDirections, setting.direction))
        return E_INVALIDARG;
    const int pages = kPageCounts[PositionOf(kPageCounts, setting.pagesPerSheet).value_or(0)];
    const LayoutOption count = {.properties = {{kPagesPerSheet, std::to_wstring(pages)}}};
    const LayoutFeature direction = {kDirection, {{kDirections[setting.direction]}}};
    const LayoutFeature borders = {kBorders, {{setting.borders ? kBordersOn : kBordersOff}}};
    // These two may also stand outside DocumentNUp.
    for (const wchar_t* stray : {kDirection, kBorders}) {
        if (const HRESULT result = ticket.RemoveFeature(stray); FAILED(result))
            return result;
    }
    return SetLayoutFeature(ticket, {kDocumentNUp, {count}, {direction, borders}});
}

HRESULT CNupHandler::Read(const CPrintTicket& ticket) {
    DocumentNUpSetting setting;
    GetDocumentNUp(ticket, setting);
    SelectPosition(kCaller, Feature::NupChoice, PositionOf(kPageCounts, setting.pagesPerSheet).value_or(0));
    SelectPosition(kCaller, Feature::NUpPageOrderChoice, setting.direction);
    return S_OK;
}

HRESULT CNupHandler::Write(CPrintTicket& ticket) {
    EngineStatus status = kSuccess;
    const DocumentNUpSetting setting = {
        .pagesPerSheet = kPageCounts[CurrentPosition(Feature::NupChoice, std::size(kPageCounts), status)],
        .direction = CurrentPosition(Feature::NUpPageOrderChoice, std::size(kDirections), status)};
    return FailureOr(SetDocumentNUp(ticket, setting), status);
}

LayoutCapabilities CNupHandler::Describe() const {
    LayoutFeature feature = {FeatureKeyword(Feature::NupChoice), CountedOptions(Feature::NupChoice, kPageCounts)};
    if (const std::wstring direction = FeatureKeyword(Feature::NUpPageOrderChoice); !direction.empty())
        feature.subFeatures.push_back({direction, NamedOptions(Feature::NUpPageOrderChoice, std::size(kDirections))});
    return {feature};
}
