#include "uiplugin/features/layout/layout_schema.h"

namespace {

void Require(HRESULT result) {
    if (FAILED(result))
        throw CXDException(result);
}

// Makes the elements of a tree, unattached. A failure is thrown, so no document gets half a feature.
class ElementBuilder {
public:
    enum class Target { Ticket, Capabilities };

    ElementBuilder(CPrintSchemaDocument& document, Target target) : document_(document), target_(target) {}

    XmlNode Build(const LayoutFeature& feature) {
        XmlNode element;
        Require(target_ == Target::Ticket ? document_.CreateFeatureElement(feature.name, {}, element)
                                          : document_.AddFeature(feature.name, {}, element));
        for (const LayoutOption& option : feature.options)
            Require(AppendChild(element, Build(option)));
        for (const LayoutFeature& subFeature : feature.subFeatures)
            Require(AppendChild(element, Build(subFeature)));
        return element;
    }

    // The values of the parameters that a ticket's feature refers to, by name.
    const auto& ParameterInits() const { return parameterInits_; }

private:
    XmlNode Build(const LayoutOption& option) {
        XmlNode element;
        Require(document_.AddOption(option.name, {}, option.identity, element));
        for (const LayoutProperty& property : option.properties)
            Require(AppendChild(element, Build(property)));
        return element;
    }

    XmlNode Build(const LayoutProperty& property) {
        XmlNode element;
        if (property.parameter.empty()) {
            Require(document_.AddScoredProperty(property.name, property.type, property.value, element));
        } else {
            Require(document_.CreateScoredPropertyElement(property.name, element));
            Require(AppendChild(element, BuildReference(property)));
        }
        return element;
    }

    XmlNode BuildReference(const LayoutProperty& property) {
        XmlNode reference;
        if (target_ == Target::Ticket) {
            XmlNode& init = parameterInits_.emplace_back(property.parameter, XmlNode()).second;
            Require(document_.SetParameterInit(property.parameter, property.type, property.value, reference, init));
        } else {
            Require(document_.CreateParameterRef(property.parameter, reference));
        }
        return reference;
    }

    CPrintSchemaDocument& document_;
    Target target_;
    std::vector<std::pair<std::wstring, XmlNode>> parameterInits_;
};

}  // namespace

HRESULT SetLayoutFeature(CPrintTicket& ticket, const LayoutFeature& feature) {
    return GuardedSchema([&] {
        ElementBuilder builder(ticket, ElementBuilder::Target::Ticket);
        const XmlNode element = builder.Build(feature);
        Require(ticket.RemoveFeature(feature.name));
        Require(ticket.AppendToRoot(element));
        for (const auto& [name, init] : builder.ParameterInits()) {
            Require(ticket.RemoveParameterInit(name));
            Require(ticket.AppendToRoot(init));
        }
        return S_OK;
    });
}

HRESULT WriteLayoutCapabilities(CPrintCapabilities& capabilities, const LayoutCapabilities& description) {
    return GuardedSchema([&] {
        XmlNodes elements = {
            ElementBuilder(capabilities, ElementBuilder::Target::Capabilities).Build(description.feature)};
        for (const ParameterDefRecord& parameter : description.parameters)
            Require(capabilities.AddTypedParameterDef(parameter, elements.emplace_back()));
        if (description.replaces)
            Require(capabilities.RemoveFeature(description.feature.name));
        for (const XmlNode& element : elements)
            Require(capabilities.AppendToRoot(element));
        return S_OK;
    });
}

std::wstring SelectedKeyword(const CPrintTicket& ticket, const std::wstring& feature) {
    std::wstring name;
    return SUCCEEDED(ticket.GetSelectedOption(feature, name)) ? WithoutPrefix(name) : L"";
}

std::wstring SelectedKeyword(const CPrintTicket& ticket, const std::wstring& feature, const std::wstring& subFeature) {
    std::wstring name;
    return SUCCEEDED(ticket.GetSubFeatureOption(feature, subFeature, name)) ? WithoutPrefix(name) : L"";
}

std::optional<int> FindKeywordIn(KeywordTable keywords, const std::wstring& name) {
    const auto found = std::ranges::find_if(keywords, [&](auto keyword) { return name.find(keyword) != name.npos; });
    return found != keywords.end() ? std::optional<int>(found - keywords.begin()) : std::nullopt;
}
