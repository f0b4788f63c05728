/*
 * Splits the capabilities document into a base, which fixes the root's name and the way a feature
 * is removed, and a class that builds features from keyword entries.
 */
#pragma once

#include <span>

#include "uiplugin/features/schema/schema_document.h"
#include "uiplugin/features/schema/schema_keywords.h"

class CPrintCapabilitiesBase : public CPrintSchemaDocument {
public:
    explicit CPrintCapabilitiesBase(IXMLDOMDocument2* document)
        : CPrintSchemaDocument(L"PrintCapabilities", document) {}

    HRESULT RemoveFeature(Text name) override;
};

class CPrintCapabilities : public CPrintCapabilitiesBase {
public:
    explicit CPrintCapabilities(IXMLDOMDocument2* document, const CSchemaKeywords* keywords = nullptr)
        : CPrintCapabilitiesBase(document), keywords_(keywords) {}

    const CSchemaKeywords* GetKeywords() const { return keywords_; }

    // A feature, not yet attached, with those of the options that are present.
    HRESULT AddKeywordFeature(const KeywordEntry& entry, std::span<const KeywordEntry> options, XmlNode& feature);

private:
    // Not owned, so the table must outlive this object. Null unless the constructor was given one.
    const CSchemaKeywords* keywords_;
};
