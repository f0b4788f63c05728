#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/com.h"
#include "common/exceptions.h"
#include "platform/xml_dom.h"

using XmlNode = ComPtr<IXMLDOMNode>;
using XmlNodes = std::vector<XmlNode>;

class CSchemaIndex;
struct SchemaName;

// The answer for a feature or an option that the document does not have.
inline constexpr HRESULT kSchemaNotFound = static_cast<HRESULT>(0x80070490);

namespace SchemaType {
inline constexpr wchar_t String[] = L"string";
inline constexpr wchar_t Integer[] = L"integer";
inline constexpr wchar_t Decimal[] = L"decimal";
inline constexpr wchar_t QName[] = L"QName";
}  // namespace SchemaType

enum class ParameterKind : DWORD { String = 0, Integer = 1, Decimal = 2 };

struct ParameterDefRecord {
    std::wstring name = {};
    LONG displayNumber = 0;
    ParameterKind kind = ParameterKind::String;
    std::wstring defaultValue = {};
    double minimum = 0;
    double maximum = 0;
    double multiple = 0;
    std::wstring unitType = {};
};

// The wall for work on a document: a CXDException becomes its result, anything else E_FAIL.
template <typename Work>
HRESULT GuardedSchema(Work&& work) noexcept {
    try {
        return work();
    } catch (const CXDException& exception) {
        return exception;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT AppendChild(const XmlNode& parent, const XmlNode& child);

// What follows the first colon: how an option's name is compared with a plain keyword.
std::wstring WithoutPrefix(const std::wstring& name);

// A print ticket or print capabilities of the print system, read and written with plain names: each gets
// the prefix that this document uses for it. What is created is not attached; the caller appends it.
// An empty text that is required gives E_INVALIDARG. The constructor, and lack of memory, throw.
class CPrintSchemaDocument : Pinned {
public:
    using Text = const std::wstring&;

    virtual ~CPrintSchemaDocument() = default;

    // Removes every feature of the name with the parameters that it refers to, and then answers S_FALSE.
    virtual HRESULT RemoveFeature(Text name) = 0;

    IXMLDOMDocument2* Document() const { return document_.Get(); }

    // Each ends in its colon, or is empty when the document declares none.
    Text FrameworkPrefix() const { return framework_; }
    Text KeywordPrefix() const { return keyword_; }
    Text SchemaPrefix() const { return schema_; }
    Text InstancePrefix() const { return instance_; }
    Text PrivatePrefix() const { return private_; }

    // S_FALSE when the root does not declare the namespace.
    HRESULT LookupNamespacePrefix(Text uri, std::wstring& prefix) const;
    // Leaves `prefix` alone for a name that needs none.
    HRESULT ResolvePrefix(Text name, std::wstring& prefix) const;
    std::wstring Qualify(Text name) const;
    HRESULT StripPrefix(std::wstring& text) const;

    // The selections answer S_FALSE when nothing matches.
    HRESULT SelectRoot(XmlNode& root) const;
    HRESULT SelectSingleNode(Text xpath, XmlNode& node) const;
    // With `anywhere`, the path starts at any element of the framework.
    HRESULT SelectNodes(Text xpath, XmlNodes& nodes, bool anywhere = false) const;
    // The node's own value, or that of the parameter it refers to.
    HRESULT GetNodeValue(Text xpath, std::wstring& text) const;
    static HRESULT GetAttribute(const XmlNode& node, Text name, std::wstring& text);

    // These answer kSchemaNotFound. Most option names keep their prefix: see WithoutPrefix.
    HRESULT FindFeature(Text name) const;
    HRESULT FindFeature(Text name, XmlNode& feature) const;
    HRESULT GetSelectedOption(Text feature, std::wstring& option) const;
    HRESULT GetSubFeatureOption(Text feature, Text subFeature, std::wstring& option) const;
    HRESULT GetScoredPropertyValue(Text feature, Text property, std::wstring& text) const;
    HRESULT GetScoredPropertyInt(Text feature, Text property, int& value) const;
    // S_FALSE, and `text` untouched, without such a parameter.
    HRESULT GetParameterInitValue(Text name, std::wstring& text) const;

    HRESULT CreateElement(Text qualifiedName, Text uri, XmlNode& element);
    // An empty `uri` is no namespace.
    HRESULT SetAttribute(const XmlNode& element, Text qualifiedName, Text uri, Text value);

    // Display names, and the name of an option, may be empty.
    HRESULT CreateFeatureElement(Text name, Text displayName, XmlNode& feature);
    // A feature of which one option is picked.
    HRESULT AddFeature(Text name, Text displayName, XmlNode& feature);
    HRESULT AddOption(Text name, Text displayName, bool isIdentity, XmlNode& option);
    // A feature that holds one option, without a name or with one.
    HRESULT AddFeatureOption(Text featureName, XmlNode& feature, XmlNode& option);
    HRESULT SetFeatureOption(Text featureName, Text optionName, XmlNode& feature, XmlNode& option);

    HRESULT CreatePropertyElement(Text name, XmlNode& property);
    HRESULT CreateScoredPropertyElement(Text name, XmlNode& property);
    HRESULT CreateFrameworkProperty(Text name, XmlNode& property);
    HRESULT AddProperty(Text name, Text type, Text value, XmlNode& property);
    HRESULT AddScoredProperty(Text name, Text type, Text value, XmlNode& property);
    HRESULT AddFrameworkProperty(Text name, Text type, Text value, XmlNode& property);
    // Both make a scored property.
    HRESULT AddStringProperty(Text name, Text value, XmlNode& property);
    HRESULT AddIntegerScoredProperty(Text name, int value, XmlNode& property);

    HRESULT CreateParameterRef(Text name, XmlNode& reference);
    HRESULT SetParameterInit(Text name, Text type, Text value, XmlNode& reference, XmlNode& init);
    HRESULT AddParameterDef(Text name, Text displayName, Text defaultValue, int minLength, int maxLength, Text unitType,
                            XmlNode& definition);
    HRESULT AddTypedParameterDef(const ParameterDefRecord& record, XmlNode& definition);

    // `name` is that of an element of the framework directly below the document.
    HRESULT AppendToElement(Text name, const XmlNode& child);
    HRESULT AppendToRoot(const XmlNode& child);

    static HRESULT RemoveNode(const XmlNode& node);
    HRESULT RemoveParameterInit(Text name);
    HRESULT RemoveParameterDef(Text name);
    HRESULT RemoveReferencedParameterInits(const XmlNodes& references);
    HRESULT RemoveReferencedParameterDefs(const XmlNodes& references);

    // 0 has no text: `text` stays as it is.
    static HRESULT IntToText(int value, std::wstring& text);

protected:
    using RemoveReferenced = HRESULT (CPrintSchemaDocument::*)(const XmlNodes&);

    CPrintSchemaDocument(Text rootName, IXMLDOMDocument2* document);

    // From here on the queries of features, properties and parameters find their elements in an index of
    // the document as it is now. What changes the document through this object drops the index.
    void IndexElements();
    // From here on a feature or a parameter is looked for, to be removed, only under a name that one may
    // have: one that a feature or parameter of the document has now, or a name given since through this
    // object to an element that hangs in the document. Whoever calls this makes every later change of the
    // document through this object.
    void TrackNames();

    HRESULT RemoveFeatureWith(Text name, RemoveReferenced removeParameters);

private:
    struct PropertyText {
        std::wstring name;
        std::wstring type;
        std::wstring value;
    };

    HRESULT LearnPrefixes();
    // The element that LookupNamespacePrefix reads the declarations of.
    HRESULT FindDeclaringRoot(XmlNode& root) const;
    // S_FALSE when the document element is not the root that this document has.
    HRESULT FindDocumentElement(XmlNode& root) const;
    // The prefix that Qualify puts in front of the name.
    std::wstring_view PrefixOf(Text name) const;
    SchemaName Qualified(Text name) const;
    HRESULT SetSelectionProperty(const wchar_t* name, Text value);
    HRESULT BindFrameworkPrefix(Text prefixWithoutColon);
    std::wstring FeaturePath(Text qualifiedName) const;
    HRESULT GetReferencedValue(const XmlNode& reference, std::wstring& text) const;
    // The node that holds the option of the feature, or of the sub-feature inside it; with the index, also
    // the node's position there.
    HRESULT FindSelection(Text feature, const std::wstring* subFeature, XmlNode& node,
                          std::optional<size_t>& position) const;
    // The name attribute of what FindSelection found, as GetAttribute gives it.
    HRESULT GetSelectionName(const XmlNode& node, std::optional<size_t> position, std::wstring& name) const;
    // With the index: the value of a property or a parameter, as GetNodeValue gives it.
    HRESULT GetIndexedValue(std::span<const size_t> elements, std::wstring& text) const;
    XmlNode FrameworkChild(const XmlNode& parent, const wchar_t* element) const;
    HRESULT RemoveAll(Text xpath);
    // False only when TrackNames knows that no element of the document has the name.
    bool MayHold(Text name) const;
    void NoteName(const XmlNode& element, Text name);

    // As CreateElement makes it, without copies of the names on the way.
    HRESULT CreateFrameworkElement(const wchar_t* element, XmlNode& node);
    // For an element that has no attribute of the name yet: no attribute node is made.
    HRESULT SetNewAttribute(const XmlNode& element, Text name, Text value);
    HRESULT CreateNamed(const wchar_t* element, Text qualifiedName, XmlNode& node);
    HRESULT CreateQualified(const wchar_t* element, Text name, XmlNode& node);
    HRESULT AppendValue(const XmlNode& parent, Text type, Text value);
    HRESULT AppendProperties(const XmlNode& parent, const std::vector<PropertyText>& properties);
    HRESULT AppendFrameworkProperty(const XmlNode& parent, Text name, Text type, Text value);
    HRESULT AppendDisplayName(const XmlNode& parent, Text displayName);

    ComPtr<IXMLDOMDocument2> document_;
    UniqueBstr frameworkUri_;
    std::wstring rootName_;
    std::wstring schema_;
    std::wstring instance_;
    std::wstring framework_;
    std::wstring keyword_;
    std::wstring private_;
    // The prefix that queries have for the framework.
    std::wstring boundPrefix_;
    std::shared_ptr<const CSchemaIndex> index_;
    // See TrackNames. Each name with the one element that was given it through this object; with none for a
    // name that the document had, or that more than one element was given.
    std::optional<std::unordered_map<std::wstring, XmlNode>> names_;
    // Found once: nothing that is added or removed below it moves the root.
    mutable XmlNode root_;
};
