#include "uiplugin/features/layout/layout_handler.h"

HRESULT CLayoutHandler::ReadPrintTicket(const CPrintTicket& ticket) {
    if (!services_)
        return S_OK;
    return GuardedSchema([&] { return Read(ticket); });
}

HRESULT CLayoutHandler::WritePrintTicket(CPrintTicket& ticket) {
    if (!services_)
        return S_OK;
    return GuardedSchema([&] { return Write(ticket); });
}

HRESULT CLayoutHandler::WritePrintCapabilities(IXMLDOMDocument2*, IXMLDOMDocument2* capabilities) {
    if (!capabilities || !services_)
        return S_OK;
    GuardedSchema([&] {
        const LayoutCapabilities description = Describe();
        CPrintCapabilities document(capabilities);
        return description.feature.name.empty() ? S_OK : WriteLayoutCapabilities(document, description);
    });
    return S_OK;
}

EngineStatus CLayoutHandler::SelectPosition(HandlerKey caller, FeatureId feature, int position) {
    return services_->SetCurrentOption(caller, feature, position + 1);
}

int CLayoutHandler::CurrentPosition(FeatureId feature, size_t count, EngineStatus& status) const {
    OptionId option = 1;
    status = services_->GetCurrentOption(feature, option);
    return option >= 1 && static_cast<size_t>(option) <= count ? option - 1 : 0;
}

std::vector<LayoutOption> CLayoutHandler::NamedOptions(FeatureId feature, size_t limit) const {
    std::vector<LayoutOption> options;
    for (const SchemaOption& option : CollectOptions(feature)) {
        if (!option.keyword.empty() && options.size() < limit)
            options.push_back({option.keyword});
    }
    return options;
}

std::vector<LayoutOption> CLayoutHandler::CountedOptions(FeatureId feature, std::span<const int> counts) const {
    std::vector<LayoutOption> options = NamedOptions(feature, counts.size());
    for (size_t position = 0; LayoutOption & option : options)
        option.properties = {{std::exchange(option.name, {}), std::to_wstring(counts[position++])}};
    return options;
}

std::vector<LayoutOption> CLayoutHandler::FixedOptions(KeywordTable keywords) {
    std::vector<LayoutOption> options;
    for (const wchar_t* keyword : keywords)
        options.push_back({.name = keyword, .identity = options.empty()});
    return options;
}
