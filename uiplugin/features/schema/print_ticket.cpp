/*
 * Reads a ticket's selected option as a place in a keyword table, and replaces a feature by one
 * with a single option.
 */
#include "uiplugin/features/schema/print_ticket.h"

HRESULT CPrintTicketBase::RemoveFeature(Text name) {
    return RemoveFeatureWith(name, &CPrintSchemaDocument::RemoveReferencedParameterInits);
}

HRESULT CPrintTicket::ReadOptionIndex(Text feature, std::span<const wchar_t* const> keywords, size_t& index) const {
    std::wstring option;
    if (const HRESULT result = GetSelectedOption(feature, option); FAILED(result))
        return result;
    // The caller's `index` serves as the default: with 0 an unknown option reads as the first
    // keyword, with keywords.size() it fails.
    if (const auto found = std::ranges::find(keywords, WithoutPrefix(option)); found != keywords.end())
        index = found - keywords.begin();
    return index < keywords.size() ? S_OK : E_FAIL;
}

HRESULT CPrintTicket::ReplaceFeature(Text featureName, Text optionName) {
    XmlNode feature;
    XmlNode option;
    // Removing first avoids two features of one name.
    HRESULT result = RemoveFeature(featureName);
    if (SUCCEEDED(result))
        result = SetFeatureOption(featureName, optionName, feature, option);
    return SUCCEEDED(result) ? AppendToRoot(feature) : result;
}
