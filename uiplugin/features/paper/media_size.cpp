/*
 * Moves a paper's name, width and height between a MediaSizeRecord and the PageMediaSize feature
 * of print tickets and capabilities. A named size carries its measures inside the option. A custom
 * size refers to parameters instead, whose values stand beside the feature at the root. Each step
 * runs only if those before it succeeded, and the first failure is what the caller gets.
 */
#include "uiplugin/features/paper/media_size.h"

#include "common/text.h"

namespace {

constexpr wchar_t kFeature[] = L"PageMediaSize";
constexpr wchar_t kCustomOption[] = L"CustomMediaSize";

// Ties a member of the record to its schema names, so that width and height go through the same
// code when read and when written.
struct Dimension {
    int MediaSizeRecord::*value;
    const wchar_t* property;
    const wchar_t* parameter;
};

constexpr Dimension kDimensions[] = {
    {&MediaSizeRecord::width, L"MediaSizeWidth", L"PageMediaSizeMediaSizeWidth"},
    {&MediaSizeRecord::height, L"MediaSizeHeight", L"PageMediaSizeMediaSizeHeight"},
};

HRESULT AppendSize(CPrintSchemaDocument& document, const XmlNode& option, const MediaSizeRecord& record) {
    for (const Dimension& dimension : kDimensions) {
        XmlNode property;
        HRESULT result = document.AddIntegerScoredProperty(dimension.property, record.*dimension.value, property);
        if (FAILED(result) || FAILED(result = AppendChild(option, property)))
            return result;
    }
    return S_OK;
}

HRESULT WriteNamedMediaSize(CPrintTicket& ticket, const MediaSizeRecord& record, XmlNode& feature) {
    XmlNode option;
    const HRESULT result = ticket.SetFeatureOption(kFeature, record.name, feature, option);
    return FAILED(result) ? result : AppendSize(ticket, option, record);
}

// The option gets a property that only refers to the parameter. The parameter holding the value is
// handed back, because it belongs at the root, where WritePageMediaSize appends it.
HRESULT AppendSizeParameter(CPrintTicket& ticket, const XmlNode& option, const Dimension& dimension, int value,
                            XmlNode& parameter) {
    XmlNode property;
    XmlNode reference;
    // An older value of this parameter has to go first, or the ticket could end up with two of the
    // same name.
    ticket.RemoveParameterInit(dimension.parameter);
    HRESULT result = ticket.CreateScoredPropertyElement(dimension.property, property);
    if (SUCCEEDED(result)) {
        result = ticket.SetParameterInit(dimension.parameter, SchemaType::Integer, Format(L"%i", value), reference,
                                         parameter);
    }
    if (SUCCEEDED(result))
        result = AppendChild(property, reference);
    return FAILED(result) ? result : AppendChild(option, property);
}

HRESULT WriteCustomMediaSize(CPrintTicket& ticket, const MediaSizeRecord& record, XmlNode& feature,
                             XmlNodes& parameters) {
    XmlNode option;
    HRESULT result = ticket.SetFeatureOption(kFeature, kCustomOption, feature, option);
    for (const Dimension& dimension : kDimensions) {
        // The vector grows only while all is well, so after a failure no further parameter is
        // made.
        if (SUCCEEDED(result))
            result = AppendSizeParameter(ticket, option, dimension, record.*dimension.value, parameters.emplace_back());
    }
    return result;
}

}  // namespace

HRESULT ReadPageMediaSize(const CPrintTicket& ticket, MediaSizeRecord& record) {
    std::wstring name;
    if (const HRESULT result = ticket.GetSelectedOption(kFeature, name); FAILED(result))
        return result;
    record.name = std::move(name);
    for (const Dimension& dimension : kDimensions) {
        // A measure that is absent or not stored directly leaves the record's own value unchanged,
        // so callers should fill the record beforehand. Only a missing option makes the whole read
        // fail.
        if (int value = 0; ticket.GetScoredPropertyInt(kFeature, dimension.property, value) == S_OK)
            record.*dimension.value = value;
    }
    return S_OK;
}

HRESULT WritePageMediaSize(CPrintTicket& ticket, const MediaSizeRecord& record) {
    // Removes the former choice, so that the ticket does not carry the feature twice.
    HRESULT result = ticket.RemoveFeature(kFeature);
    if (FAILED(result))
        return result;
    XmlNode feature;
    XmlNodes parameters;
    result = record.name == kCustomOption ? WriteCustomMediaSize(ticket, record, feature, parameters)
                                          : WriteNamedMediaSize(ticket, record, feature);
    if (SUCCEEDED(result))
        result = ticket.AppendToRoot(feature);
    // Empty for a named size. For a custom one, the parameters follow the feature that refers to
    // them.
    for (const XmlNode& parameter : parameters) {
        if (SUCCEEDED(result))
            result = ticket.AppendToRoot(parameter);
    }
    return result;
}

HRESULT AppendMediaSizeOption(CPrintCapabilities& capabilities, const XmlNode& feature, const MediaSizeRecord& record,
                              const std::wstring& displayName) {
    XmlNode option;
    XmlNode name;
    HRESULT result = capabilities.AddOption(record.name, L"", false, option);
    if (SUCCEEDED(result))
        result = capabilities.AddProperty(L"DisplayName", SchemaType::String, displayName, name);
    if (SUCCEEDED(result))
        result = AppendChild(option, name);
    if (SUCCEEDED(result))
        result = AppendSize(capabilities, option, record);
    // The option joins the feature only once its name and both measures are in place, so a failure
    // leaves no partial option in the list.
    return FAILED(result) ? result : AppendChild(feature, option);
}
