/*
 * Translates between a feature with three positions and the DocumentBinding feature of a print
 * ticket. The two free functions handle the ticket and a DocumentBindingSetting, and the handler
 * turns that setting into a position: 0 for none, 1 for a booklet bound left, 2 for one bound
 * right. The table of settings used for writing and the sum used for reading must keep the same
 * order.
 */
#include "uiplugin/features/layout/booklet_handler.h"

namespace {

constexpr FeatureId kFeature = Feature::BookletPrintingChoice;

constexpr wchar_t kDocumentBinding[] = L"DocumentBinding";
constexpr const wchar_t* kKinds[] = {L"None", L"Booklet"};
constexpr int kBooklet = 1;
constexpr wchar_t kLayout[] = L"QKBookletLayout";
constexpr const wchar_t* kLayouts[] = {L"QKLeftEdgeBindingLayout", L"QKRightEdgeBindingLayout"};

// What the feature's options stand for, in their order.
constexpr DocumentBindingSetting kSettings[] = {{}, {kBooklet, 0}, {kBooklet, 1}};

}  // namespace

HRESULT GetDocumentBinding(const CPrintTicket& ticket, DocumentBindingSetting& setting) {
    const std::wstring kind = SelectedKeyword(ticket, kDocumentBinding);
    if (kind.empty())
        return kSchemaNotFound;
    // An unknown keyword leaves the caller's kind in place and is no error.
    setting.kind = FindKeywordIn(kKinds, kind).value_or(setting.kind);
    if (setting.kind != kBooklet)
        return S_OK;
    const std::wstring layout = SelectedKeyword(ticket, kDocumentBinding, kLayout);
    setting.layout = FindKeywordIn(kLayouts, layout).value_or(setting.layout);
    // By now the kind is already stored, so a booklet without a layout changes the setting even
    // though it is reported as not found.
    return layout.empty() ? kSchemaNotFound : S_OK;
}

HRESULT SetDocumentBinding(CPrintTicket& ticket, const DocumentBindingSetting& setting) {
    // The kind and the layout index arrays below, so each is checked before its use.
    if (!IsPositionOf(kKinds, setting.kind))
        return E_INVALIDARG;
    LayoutFeature feature = {kDocumentBinding, {{kKinds[setting.kind]}}};
    if (setting.kind == kBooklet) {
        if (!IsPositionOf(kLayouts, setting.layout))
            return E_FAIL;
        feature.subFeatures.push_back({kLayout, {{kLayouts[setting.layout]}}});
    }
    return SetLayoutFeature(ticket, feature);
}

HRESULT CBookletHandler::Read(const CPrintTicket& ticket) {
    DocumentBindingSetting setting;
    GetDocumentBinding(ticket, setting);
    // A booklet with layout 1 gives position 1 + 1 = 2. The result of the reading is not looked
    // at: a ticket without the feature leaves the default setting, which selects position 0.
    SelectPosition(kFeature, kFeature, setting.kind == kBooklet ? 1 + setting.layout : 0);
    return S_OK;
}

HRESULT CBookletHandler::Write(CPrintTicket& ticket) {
    EngineStatus status = kSuccess;
    const int position = CurrentPosition(kFeature, std::size(kSettings), status);
    return FailureOr(SetDocumentBinding(ticket, kSettings[position]), status);
}

LayoutCapabilities CBookletHandler::Describe() const {
    const LayoutFeature layout = {kLayout, NamedOptions(kFeature, std::size(kLayouts))};
    return {{FeatureKeyword(kFeature), FixedOptions(kKinds), {layout}}};
}
