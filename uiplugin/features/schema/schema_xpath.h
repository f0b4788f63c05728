#pragma once

#include <windows.h>

#include <string>

// The text as an XPath string, whatever quotes it holds.
std::wstring XPathLiteral(const std::wstring& text);

// Builds a query step by step. Prefixes end in their colon. Every step fails with E_FAIL without a
// framework prefix.
class CSchemaXPath {
public:
    explicit CSchemaXPath(std::wstring frameworkPrefix) : framework_(std::move(frameworkPrefix)) {}

    HRESULT AddFeature(const std::wstring& prefix, const std::wstring& name);
    HRESULT AddScoredProperty(const std::wstring& prefix, const std::wstring& name);
    HRESULT AddParameterInit(const std::wstring& prefix, const std::wstring& name);
    HRESULT AddParameterDef(const std::wstring& prefix, const std::wstring& name);
    // The option of what the path selects so far, or the value of its property "OptionName".
    HRESULT AddOptionSelection(const std::wstring& keywordPrefix);

    std::wstring GetPath() const { return path_; }

private:
    HRESULT AddNamed(const wchar_t* element, const std::wstring& prefix, const std::wstring& name);

    std::wstring path_;
    std::wstring framework_;
};
