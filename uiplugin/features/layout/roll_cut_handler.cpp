#include "uiplugin/features/layout/roll_cut_handler.h"

namespace {

constexpr wchar_t kDocumentRollCut[] = L"DocumentRollCut";
constexpr const wchar_t* kCuts[] = {L"CutSheetAtStandardMediaSize", L"None"};
constexpr wchar_t kSaveRoll[] = L"QKSaveRollOnPaper";
constexpr const wchar_t* kSavings[] = {L"Off", L"On"};

}  // namespace

HRESULT GetRollCut(const CPrintTicket& ticket, RollCutSetting& setting) {
    const std::wstring cut = SelectedKeyword(ticket, kDocumentRollCut);
    if (cut.empty())
        return kSchemaNotFound;
    setting.cut = PositionOf(kCuts, cut).value_or(setting.cut);
    const std::wstring saving = SelectedKeyword(ticket, kDocumentRollCut, kSaveRoll);
    setting.saveRoll = PositionOf(kSavings, saving).value_or(setting.saveRoll);
    return saving.empty() ? kSchemaNotFound : S_OK;
}

HRESULT SetRollCut(CPrintTicket& ticket, const RollCutSetting& setting) {
    if (!IsPositionOf(kCuts, setting.cut) || !IsPositionOf(kSavings, setting.saveRoll))
        return E_INVALIDARG;
    const LayoutFeature saving = {kSaveRoll, {{kSavings[setting.saveRoll]}}};
    return SetLayoutFeature(ticket, {kDocumentRollCut, {{kCuts[setting.cut]}}, {saving}});
}

HRESULT CRollCutHandler::Read(const CPrintTicket& ticket) {
    RollCutSetting setting;
    GetRollCut(ticket, setting);
    SelectPosition(HandlerClass::RollCut, Feature::RollCut, setting.cut);
    return SelectPosition(HandlerClass::RollSave, Feature::RollSave, setting.saveRoll);
}

HRESULT CRollCutHandler::Write(CPrintTicket& ticket) {
    EngineStatus status = kSuccess;
    const RollCutSetting setting = {.cut = CurrentPosition(Feature::RollCut, std::size(kCuts), status),
                                    .saveRoll = CurrentPosition(Feature::RollSave, std::size(kSavings), status)};
    return FailureOr(SetRollCut(ticket, setting), status);
}

LayoutCapabilities CRollCutHandler::Describe() const {
    // The cut is offered only together with the saving inside it; without both keywords, nothing is.
    const std::wstring cut = FeatureKeyword(Feature::RollCut);
    const std::wstring saving = FeatureKeyword(Feature::RollSave);
    if (cut.empty() || saving.empty())
        return {};
    LayoutFeature feature = {cut, FixedOptions(kCuts)};
    feature.subFeatures.push_back({saving, FixedOptions(kSavings)});
    // The other instance may have written it already.
    return {.feature = feature, .replaces = true};
}
