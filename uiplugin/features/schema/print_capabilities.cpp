/*
 * Builds features of a capabilities document from keyword entries, and removes features together
 * with the parameter definitions they refer to.
 */
#include "uiplugin/features/schema/print_capabilities.h"

namespace {

std::wstring DisplayName(const KeywordEntry& entry) {
    std::wstring text;
    // The text may stay empty, in which case AppendDisplayName adds no display name.
    CPrintSchemaDocument::IntToText(entry.displayId, text);
    return text;
}

}  // namespace

HRESULT CPrintCapabilitiesBase::RemoveFeature(Text name) {
    return GuardedSchema([&] { return RemoveFeatureWith(name, &CPrintSchemaDocument::RemoveReferencedParameterDefs); });
}

HRESULT CPrintCapabilities::AddKeywordFeature(const KeywordEntry& entry, std::span<const KeywordEntry> options,
                                              XmlNode& feature) {
    HRESULT result = AddFeature(entry.text.GetChars(), DisplayName(entry), feature);
    for (const KeywordEntry& offered : options) {
        // After a failure the other entries are passed over, so the first error is returned.
        if (FAILED(result) || !offered.present)
            continue;
        XmlNode option;
        result = AddOption(offered.text.GetChars(), DisplayName(offered), offered.identity, option);
        if (SUCCEEDED(result))
            result = AppendChild(feature, option);
    }
    return result;
}
