#include "uiplugin/features/media/resolution_handler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "uiplugin/features/product_rows.h"
#include "uiplugin/features/schema/print_capabilities.h"
#include "uiplugin/features/schema/print_ticket.h"

namespace {

struct PageResolution {
    OptionId option;
    const wchar_t* keyword;
    int dpi;
};

constexpr wchar_t kPageResolution[] = L"PageResolution";
constexpr PageResolution kResolutions[] = {{1, L"QK_300dpi", 300}, {2, L"QK_600dpi", 600}, {3, L"QK_1200dpi", 1200}};

// 600 dpi when there is no such row.
template <typename Value, typename Field>
const PageResolution& FindResolution(const Value& value, Field field) {
    const auto* found = std::ranges::find(kResolutions, value, field);
    return found != std::end(kResolutions) ? *found : kResolutions[1];
}

const PageResolution& GetPageResolution(const CPrintTicket& ticket) {
    std::wstring option;
    ticket.GetSelectedOption(kPageResolution, option);
    return FindResolution(WithoutPrefix(option), &PageResolution::keyword);
}

HRESULT AppendDpi(CPrintSchemaDocument& document, const XmlNode& option, int dpi) {
    for (const wchar_t* name : {L"ResolutionX", L"ResolutionY"}) {
        XmlNode property;
        HRESULT result = document.AddIntegerScoredProperty(name, dpi, property);
        if (FAILED(result) || FAILED(result = AppendChild(option, property)))
            return result;
    }
    return S_OK;
}

HRESULT SetPageResolution(CPrintTicket& ticket, const PageResolution& resolution) {
    XmlNode feature;
    XmlNode option;
    HRESULT result = ticket.RemoveFeature(kPageResolution);
    if (SUCCEEDED(result))
        result = ticket.SetFeatureOption(kPageResolution, resolution.keyword, feature, option);
    if (SUCCEEDED(result))
        result = AppendDpi(ticket, option, resolution.dpi);
    return SUCCEEDED(result) ? ticket.AppendToRoot(feature) : result;
}

HRESULT AppendResolution(CPrintCapabilities& capabilities, const XmlNode& feature, const KeywordEntry& entry, int dpi) {
    XmlNode option;
    HRESULT result = capabilities.AddOption(entry.text.GetChars(), L"", entry.identity, option);
    if (SUCCEEDED(result))
        result = AppendDpi(capabilities, option, dpi);
    return SUCCEEDED(result) ? AppendChild(feature, option) : result;
}

HRESULT WritePageResolution(CPrintCapabilities& capabilities, const CPageResolutionKeywords& keywords) {
    XmlNode root;
    if (const HRESULT result = capabilities.SelectRoot(root); !root || !keywords.feature.present)
        return result;
    capabilities.RemoveFeature(keywords.feature.text.GetChars());
    XmlNode feature;
    HRESULT result = capabilities.AddKeywordFeature(keywords.feature, {}, feature);
    for (size_t index = 0; index < keywords.options.size() && SUCCEEDED(result); ++index) {
        if (keywords.options[index].present)
            result = AppendResolution(capabilities, feature, keywords.options[index], kResolutions[index].dpi);
    }
    return SUCCEEDED(result) ? AppendChild(root, feature) : result;
}

}  // namespace

EngineStatus CResolutionHandler::Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) {
    query_ = query;
    return CFeatureHandler::Attach(services, classId, query);
}

EngineStatus CResolutionHandler::OnDocumentEvent(HANDLE, HDC, INT, ULONG, void*, ULONG, void*, INT*,
                                                 DEVMODEW* devmode) {
    ReadPublicDevmode(devmode);
    return kSuccess;
}

EngineStatus CResolutionHandler::ReadPublicDevmode(DEVMODEW* devmode) {
    return devmode ? ApplyResolution(devmode->dmPrintQuality) : kFailure;
}

EngineStatus CResolutionHandler::ApplyResolution(LONG printQuality) {
    if (!services_)
        return kFailure;
    OptionId resolution = 0;
    const EngineStatus status = services_->FindOptionByValue(Feature::Resolution, printQuality, resolution);
    const std::vector<OptionId> candidates = LoadQualityCandidates(resolution);
    if (candidates.empty())
        return status;
    OptionId quality = ChooseQuality(candidates);
    OptionState state = OptionState::Available;
    services_->GetOptionState(Feature::PrintQuality, quality, state);
    if (state == OptionState::Unavailable)
        return status;
    return services_->SendFeatureNotification(Feature::Resolution, Feature::PrintQuality, Notification::SetPrintQuality,
                                              &quality);
}

std::vector<OptionId> CResolutionHandler::LoadQualityCandidates(OptionId resolution) const {
    std::vector<OptionId> candidates;
    const std::string sql =
        "SELECT PrintQualityOptionID FROM FDT4123 WHERE ResolutionOptionID=" + CDatabaseSource::Literal(resolution);
    ForEachValue(query_, sql, [&](const char* value) { candidates.push_back(std::atol(value)); });
    return candidates;
}

OptionId CResolutionHandler::ChooseQuality(const std::vector<OptionId>& candidates) const {
    OptionId quality = services_->CurrentOptionOr(Feature::PrintQuality, 0);
    if (std::ranges::count(candidates, quality) > 0)
        return quality;
    if (candidates.size() == 1)
        return candidates.front();
    services_->GetDefaultOption(Feature::PrintQuality, quality);
    return quality;
}

HRESULT CResolutionHandler::DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void* output, DEVMODEW*, void*, DWORD,
                                               DWORD* result, bool& handled) {
    if (capability != DC_ENUMRESOLUTIONS || !services_ || !result)
        return E_FAIL;
    *result = services_->GetOptionCount(Feature::Resolution);
    if (output) {
        if (*result == 0)
            return S_OK;
        std::vector<POINTL> pairs;
        const auto addPair = [&](int, OptionId, LONG dpi, const wchar_t*) {
            pairs.push_back({dpi, dpi});
            return kSuccess;
        };
        if (services_->EnumerateOptions(Feature::Resolution, addPair) != kSuccess)
            return E_FAIL;
        std::memcpy(output, pairs.data(), pairs.size() * sizeof(POINTL));
    }
    handled = true;
    return S_OK;
}

HRESULT CResolutionHandler::ReadPrintTicket(const CPrintTicket& ticket) {
    if (services_) {
        GuardedSchema([&] {
            const OptionId option = GetPageResolution(ticket).option;
            return services_->SetCurrentOption(Feature::Resolution, Feature::Resolution, option);
        });
    }
    return S_OK;
}

HRESULT CResolutionHandler::WritePrintTicket(CPrintTicket& ticket) {
    OptionId option = 0;
    const EngineStatus status = services_ ? services_->GetCurrentOption(Feature::Resolution, option) : kSuccess;
    const HRESULT result =
        GuardedSchema([&] { return SetPageResolution(ticket, FindResolution(option, &PageResolution::option)); });
    return FAILED(result) ? result : status;
}

void CResolutionHandler::FillKeywords() {
    const std::wstring keyword = FeatureKeyword(Feature::Resolution);
    if (keyword.empty())
        return;
    keywords_.feature = {.text = keyword.c_str(), .present = true};
    keywords_.options = {};
    auto entry = keywords_.options.begin();
    for (const SchemaOption& option : CollectOptions(Feature::Resolution)) {
        if (!option.keyword.empty() && entry != keywords_.options.end())
            *entry++ = {.text = option.keyword.c_str(), .present = true};
    }
}

HRESULT CResolutionHandler::WritePrintCapabilities(IXMLDOMDocument2*, IXMLDOMDocument2* capabilities) {
    if (capabilities) {
        GuardedSchema([&] {
            FillKeywords();
            CPrintCapabilities document(capabilities, &keywords_);
            return WritePageResolution(document, keywords_);
        });
    }
    return S_OK;
}
