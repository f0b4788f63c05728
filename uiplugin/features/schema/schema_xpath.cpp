#include "uiplugin/features/schema/schema_xpath.h"

#include "common/guarded.h"

std::wstring XPathLiteral(const std::wstring& text) {
    if (text.find(L'"') == std::wstring::npos)
        return L'"' + text + L'"';
    // XPath has no escapes: a quote can only stand inside the other kind.
    std::wstring joined = L"concat(\"";
    for (const wchar_t character : text) {
        if (character == L'"')
            joined += L"\", '\"', \"";
        else
            joined += character;
    }
    return joined + L"\")";
}

HRESULT CSchemaXPath::AddFeature(const std::wstring& prefix, const std::wstring& name) {
    return AddNamed(L"Feature", prefix, name);
}

HRESULT CSchemaXPath::AddScoredProperty(const std::wstring& prefix, const std::wstring& name) {
    return AddNamed(L"ScoredProperty", prefix, name);
}

HRESULT CSchemaXPath::AddParameterInit(const std::wstring& prefix, const std::wstring& name) {
    return AddNamed(L"ParameterInit", prefix, name);
}

HRESULT CSchemaXPath::AddParameterDef(const std::wstring& prefix, const std::wstring& name) {
    return AddNamed(L"ParameterDef", prefix, name);
}

HRESULT CSchemaXPath::AddOptionSelection(const std::wstring& keywordPrefix) {
    if (framework_.empty())
        return E_FAIL;
    return Guarded(E_OUTOFMEMORY, [&] {
        const std::wstring child = path_ + L'/' + framework_;
        path_ = child + L"Option | " + child + L"ScoredProperty[@name = " +
                XPathLiteral(keywordPrefix + L"OptionName") + L"]/" + framework_ + L"Value";
        return S_OK;
    });
}

HRESULT CSchemaXPath::AddNamed(const wchar_t* element, const std::wstring& prefix, const std::wstring& name) {
    if (framework_.empty())
        return E_FAIL;
    return Guarded(E_OUTOFMEMORY, [&] {
        path_ += L"//" + framework_ + element + L"[@name = " + XPathLiteral(prefix + name) + L']';
        return S_OK;
    });
}
