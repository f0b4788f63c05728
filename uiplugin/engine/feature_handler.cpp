#include "uiplugin/engine/feature_handler.h"

#include <algorithm>
#include <cstdlib>

#include "common/printer_access.h"
#include "common/string_dll.h"
#include "common/text.h"
#include "uiplugin/features/schema/print_capabilities.h"
#include "uiplugin/features/schema/print_ticket.h"

namespace {

// The databases write "0" for no keyword.
std::wstring_view KeywordOf(std::wstring_view vocabMap) {
    return vocabMap == L"0" ? L"" : vocabMap;
}

std::wstring Keyword(std::wstring_view vocabMap) {
    return std::wstring(KeywordOf(vocabMap));
}

// An option whose properties cannot be made is still offered.
HRESULT DescribeOption(CPrintCapabilities& capabilities, const XmlNode& feature, const std::wstring& keyword,
                       const std::wstring& text, bool isDefault) {
    XmlNode option;
    if (const HRESULT result = capabilities.AddOption(keyword, L"", false, option); FAILED(result))
        return result;
    if (XmlNode name; SUCCEEDED(capabilities.AddProperty(L"DisplayName", SchemaType::String, text, name))) {
        XmlNode identity;
        if (isDefault && SUCCEEDED(capabilities.AddProperty(L"IdentityOption", SchemaType::String, L"True", identity)))
            AppendChild(option, identity);
        AppendChild(option, name);
    }
    return AppendChild(feature, option);
}

}  // namespace

EngineStatus CFeatureHandler::Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery*) {
    services_ = services;
    dependants_.Clear();
    classId_ = classId;
    return kSuccess;
}

EngineStatus CFeatureHandler::Detach() {
    services_ = nullptr;
    dependants_.Clear();
    return kSuccess;
}

EngineStatus CFeatureHandler::AddDependant(FeatureId feature) {
    return StatusOf(ListAppend(dependants_, feature));
}

EngineStatus CFeatureHandler::OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) {
    return services_ ? services_->GetOptionValue(feature, option, value) : kFailure;
}

EngineStatus CFeatureHandler::DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) {
    return services_ ? services_->FindOptionByValue(feature, value, option) : kFailure;
}

HRESULT CFeatureHandler::DeviceCapabilities(HANDLE, wchar_t*, WORD, void*, DEVMODEW*, void*, DWORD, DWORD*,
                                            bool& handled) {
    handled = false;
    return S_OK;
}

std::wstring CFeatureHandler::FeatureKeyword(FeatureId feature) const {
    FeatureEntry* entry = nullptr;
    if (services_)
        services_->GetFeatureEntry(feature, entry);
    return entry && entry->vocabulary ? Keyword(entry->vocabulary->VocabMap) : L"";
}

std::vector<CFeatureHandler::SchemaOption> CFeatureHandler::CollectOptions(FeatureId feature) const {
    std::vector<SchemaOption> options;
    if (!services_)
        return options;
    services_->EnumerateOptions(feature, [&](int, OptionId option, LONG, const wchar_t* text) {
        if (OptionInfo record; services_->GetOptionInfo(feature, option, record) == kSuccess) {
            options.push_back(
                {option, Keyword(FieldText(record.VocabMap)), std::wstring(FieldText(record.VocabNamespace)), text});
        }
        return kSuccess;
    });
    return options;
}

std::wstring CFeatureHandler::OptionKeyword(FeatureId feature, OptionId option) const {
    OptionState state;
    OptionInfo record;
    // A record is answered for an option of no list too; only a listed one is collected.
    if (!services_ || services_->GetOptionState(feature, option, state) != kSuccess ||
        services_->GetOptionInfo(feature, option, record) != kSuccess)
        return L"";
    return Keyword(FieldText(record.VocabMap));
}

// One feature's failure does not stop the others; the last one's result is the answer.
template <typename Map>
HRESULT CFeatureHandler::MapKeywordFeatures(Map&& map) {
    HRESULT result = S_OK;
    for (const FeatureId feature : dependants_) {
        if (const std::wstring keyword = FeatureKeyword(feature); !keyword.empty())
            result = map(feature, keyword);
    }
    return result;
}

HRESULT CFeatureHandler::ReadPrintTicket(const CPrintTicket& ticket) {
    return GuardedSchema(
        [&] { return MapKeywordFeatures(std::bind_front(&CFeatureHandler::ReadFeature, this, std::cref(ticket))); });
}

HRESULT CFeatureHandler::ReadFeature(const CPrintTicket& ticket, FeatureId feature, const std::wstring& keyword) {
    std::wstring name;
    const HRESULT result = ticket.GetSelectedOption(keyword, name);
    name = WithoutPrefix(name);
    if (FAILED(result) || name.empty())
        return result;
    const std::optional<OptionId> selected = FindOptionByKeyword(feature, name);
    if (!selected)
        return result;
    services_->GetHandlerKey(feature, classId_);
    return services_->SetCurrentOption(classId_, feature, *selected);
}

// The first in the order of CollectOptions, without making the texts of all.
std::optional<OptionId> CFeatureHandler::FindOptionByKeyword(FeatureId feature, std::wstring_view keyword,
                                                             bool (*skip)(FeatureId, OptionId)) const {
    std::optional<OptionId> found;
    if (!services_)
        return found;
    services_->EnumerateOptions(feature, [&](int, OptionId option, LONG, const wchar_t*) {
        if (found || (skip && skip(feature, option)))
            return kSuccess;
        if (OptionInfo record; services_->GetOptionInfo(feature, option, record) == kSuccess &&
                               KeywordOf(FieldText(record.VocabMap)) == keyword)
            found = option;
        return kSuccess;
    });
    return found;
}

HRESULT CFeatureHandler::WritePrintTicket(CPrintTicket& ticket) {
    return GuardedSchema([&] {
        XmlNode root;
        if (const HRESULT result = ticket.SelectRoot(root); !root)
            return result;
        return MapKeywordFeatures(std::bind_front(&CFeatureHandler::WriteFeature, this, std::ref(ticket)));
    });
}

HRESULT CFeatureHandler::WriteFeature(CPrintTicket& ticket, FeatureId feature, const std::wstring& keyword) {
    OptionInfo current{};
    const EngineStatus status = services_->GetOptionInfo(feature, services_->CurrentOptionOr(feature, 0), current);
    const std::wstring option = Keyword(FieldText(current.VocabMap));
    return option.empty() ? status : ticket.ReplaceFeature(keyword, option);
}

HRESULT CFeatureHandler::WritePrintCapabilities(IXMLDOMDocument2*, IXMLDOMDocument2* capabilities) {
    return GuardedSchema([&] {
        CPrintCapabilities document(capabilities);
        XmlNode root;
        if (const HRESULT result = document.SelectRoot(root); !root)
            return result;
        return MapKeywordFeatures(std::bind_front(&CFeatureHandler::DescribeFeature, this, std::ref(document)));
    });
}

HRESULT CFeatureHandler::DescribeFeature(CPrintCapabilities& capabilities, FeatureId feature,
                                         const std::wstring& keyword) {
    const auto options = CollectOptions(feature);
    if (options.empty() || options.front().keyword.empty())
        return S_OK;
    XmlNode node;
    if (FAILED(capabilities.FindFeature(keyword, node)) || !node) {
        if (const HRESULT result = capabilities.AddFeature(keyword, keyword, node); FAILED(result))
            return result;
    }
    OptionId defaultOption = 0;
    services_->GetDefaultOption(feature, defaultOption);
    for (const SchemaOption& option : options) {
        if (!option.keyword.empty())
            DescribeOption(capabilities, node, option.keyword, option.text, option.id == defaultOption);
    }
    return capabilities.AppendToRoot(node);
}

// Only a choice of the user's own, made directly or through a link, is worth a pop-up.
EngineStatus CFeatureHandler::QueryOptionText(FeatureId feature, const char*, const char* data2, const char*,
                                              LONG& result) {
    if (!services_)
        return kSuccess;
    const auto isUserSet = [&](FeatureId id) {
        DWORD requester = 0;
        services_->IsFeatureUserSet(id, requester);
        return requester != 0;
    };
    bool isLinked = false;
    bool hasSecond = false;
    FeatureId owner = 0;
    services_->FindSoftLinkOwner(feature, isLinked, owner, hasSecond);
    if (isUserSet(feature) || (isLinked && isUserSet(owner))) {
        FeatureId target = data2 ? std::atol(data2) : 0;
        services_->SendFeatureNotification(feature, target, Notification::QueryPopup, &target, &result);
    } else {
        result = kSkipPopup;
    }
    return kSuccess;
}

EngineStatus CFeatureHandler::LoadDisplayString(DWORD id, wchar_t* buffer) {
    if (!services_ || !buffer)
        return kSuccess;
    if (wchar_t path[MAX_PATH]; services_->GetComponentPath(Component::StringModule, path) == kSuccess) {
        if (const StringDllReference strings{AcquireStringDll(path)})
            strings->LoadString(id, buffer, kOptionTextSize);
    }
    return kSuccess;
}
