#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/com.h"
#include "platform/xml_dom.h"

namespace standin {

// Throws std::runtime_error, naming what failed and its result.
void RequireSuccess(HRESULT result, std::string_view what);

// A print ticket or print capabilities. Copies share the document. In queries "psf" is the framework.
class XmlDocument {
public:
    // Both throw std::runtime_error for what is not well-formed.
    static XmlDocument Parse(const std::wstring& text);
    static XmlDocument Load(const std::wstring& path);
    // Empty for a file that is missing or not well-formed.
    static std::optional<XmlDocument> TryLoad(const std::wstring& path);
    // A root that declares psf, psk, xsi, xsd and ns0000, around `content`.
    static XmlDocument WithRoot(const std::wstring& root, const std::wstring& deviceNamespace,
                                const std::wstring& content = {});

    IXMLDOMDocument2* get() const { return document_.Get(); }
    std::wstring Text() const;
    // One element to a line, with the namespaces declared once.
    std::wstring IndentedText() const;

    // The texts of what the path selects in the document as it would be after saving and loading.
    std::vector<std::wstring> Select(const std::wstring& xpath) const;
    // Empty unless the path selects exactly one node.
    std::wstring SelectOne(const std::wstring& xpath) const;
    // For each path, what `/psf:ROOT/psf:KIND[substring-after(@name, ':') = 'NAME']/psf:CHILD` selects in
    // the document as it is, all in one walk and without a query, which would cost a conversion more than
    // the rest of the driver's own part: the text of the one such child, or of its attribute where one is
    // named; empty unless there is exactly one.
    struct NamedChild {
        const wchar_t* kind;
        std::wstring_view name;
        const wchar_t* child;
        const wchar_t* attribute = nullptr;
    };
    std::vector<std::wstring> SelectOneNamedChild(const wchar_t* root, std::span<const NamedChild> paths) const;
    void Remove(const std::wstring& xpath);

private:
    XmlDocument();

    void RequireLoaded(VARIANT_BOOL isLoaded, const std::string& what) const;
    std::vector<ComPtr<IXMLDOMNode>> Nodes(const std::wstring& xpath) const;

    ComPtr<IXMLDOMDocument2> document_;
};

}  // namespace standin
