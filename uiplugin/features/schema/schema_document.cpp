// Prefixes, queries and removal.

#include "uiplugin/features/schema/schema_document.h"

#include <cwchar>

#include "common/bstr.h"
#include "platform/print_schema.h"
#include "uiplugin/features/schema/schema_index.h"
#include "uiplugin/features/schema/schema_xpath.h"

namespace {

constexpr HRESULT kNoDocument = E_PENDING;
// The print system declares the device's namespace under this prefix.
constexpr wchar_t kPrivatePrefix[] = L"ns0000:";
constexpr std::wstring_view kDeclaration = L"xmlns:";
constexpr wchar_t kNameAttribute[] = L"name";

bool HasColon(const std::wstring& name) {
    return name.find(L':') != std::wstring::npos;
}

bool IsPrivateName(std::wstring_view name) {
    constexpr std::wstring_view kStarts[] = {L"QK", L"JobQK", L"DocumentQK", L"PageQK"};
    constexpr std::wstring_view kWords[] = {L"JobTextAsBlack", L"True", L"False"};
    return std::ranges::any_of(kStarts, [&](auto start) { return name.starts_with(start); }) ||
           std::ranges::any_of(kWords, [&](auto word) { return name.find(word) != name.npos; });
}

HRESULT RequireFound(HRESULT result) {
    return result == S_FALSE ? kSchemaNotFound : result;
}

HRESULT GetTypedText(const XmlNode& node, std::wstring& text) {
    UniqueVariant value;
    HRESULT result = node->get_nodeTypedValue(&value);
    if (FAILED(result))
        return result;
    text.clear();
    if (value.vt == VT_NULL || value.vt == VT_EMPTY)
        return S_OK;
    result = VariantChangeType(&value, &value, 0, VT_BSTR);
    if (SUCCEEDED(result))
        text = TextOfBstr(value.bstrVal);
    return result;
}

// The attributes of the element that declares a document's namespaces, read once for all the look-ups. An
// attribute whose value cannot be read ends the list, and its result is the answer for what is not in it.
struct Declarations {
    std::vector<std::pair<std::wstring, XmlNode>> attributes;
    HRESULT end = S_FALSE;
};

HRESULT ReadDeclarations(const XmlNode& root, Declarations& read) {
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    if (const HRESULT result = root->get_attributes(&attributes); result != S_OK)
        return result;
    XmlNode attribute;
    for (LONG index = 0; attributes->get_item(index, attribute.ReleaseAndGetAddressOf()) == S_OK; ++index) {
        UniqueBstr value;
        if (const HRESULT result = attribute->get_text(value.put()); FAILED(result)) {
            read.end = result;
            break;
        }
        read.attributes.emplace_back(TextOfBstr(value.get()), attribute);
    }
    return S_OK;
}

// With its colon; S_FALSE when the namespace is not declared.
HRESULT FindDeclaredPrefix(const Declarations& read, const std::wstring& uri, std::wstring& prefix) {
    prefix.clear();
    for (const auto& [value, attribute] : read.attributes) {
        if (value != uri)
            continue;
        UniqueBstr nameText;
        if (const HRESULT result = attribute->get_nodeName(nameText.put()); FAILED(result))
            return result;
        const std::wstring name = TextOfBstr(nameText.get());
        if (!name.starts_with(kDeclaration) || name.size() == kDeclaration.size())
            return E_FAIL;
        prefix = name.substr(kDeclaration.size()) + L':';
        return S_OK;
    }
    return read.end;
}

bool IsFrameworkElement(IXMLDOMNode& node, const std::wstring& name) {
    UniqueBstr uri;
    UniqueBstr baseName;
    return node.get_namespaceURI(uri.put()) == S_OK && TextOfBstr(uri.get()) == kFrameworkNamespace &&
           node.get_baseName(baseName.put()) == S_OK && TextOfBstr(baseName.get()) == name;
}

template <typename Remove>
HRESULT RemoveEachName(const XmlNodes& references, Remove remove) {
    HRESULT result = S_OK;
    for (const XmlNode& reference : references) {
        std::wstring name;
        result = CPrintSchemaDocument::GetAttribute(reference, kNameAttribute, name);
        if (result == S_OK)
            result = remove(name);
        if (FAILED(result))
            break;
    }
    return result;
}

}  // namespace

HRESULT AppendChild(const XmlNode& parent, const XmlNode& child) {
    if (!parent || !child)
        return E_POINTER;
    XmlNode appended;
    return parent->appendChild(child.Get(), &appended);
}

std::wstring WithoutPrefix(const std::wstring& name) {
    return HasColon(name) ? name.substr(name.find(L':') + 1) : name;
}

CPrintSchemaDocument::CPrintSchemaDocument(Text rootName, IXMLDOMDocument2* document)
    : document_(document), rootName_(rootName) {
    const HRESULT result = document ? LearnPrefixes() : kNoDocument;
    if (FAILED(result))
        throw CXDException(result);
}

HRESULT CPrintSchemaDocument::LearnPrefixes() {
    HRESULT result = SetSelectionProperty(L"SelectionLanguage", L"XPath");
    if (SUCCEEDED(result))
        result = BindFrameworkPrefix(L"psf");
    const std::pair<const wchar_t*, std::wstring*> namespaces[] = {{kFrameworkNamespace, &framework_},
                                                                   {kKeywordNamespace, &keyword_},
                                                                   {kSchemaInstanceNamespace, &instance_},
                                                                   {kXmlSchemaNamespace, &schema_}};
    // Each namespace is looked up in the same declarations, read once.
    XmlNode root;
    Declarations declarations;
    if (SUCCEEDED(result))
        result = FindDeclaringRoot(root);
    if (result == S_OK)
        result = GuardedSchema([&] { return ReadDeclarations(root, declarations); });
    const bool isRead = result == S_OK;
    for (const auto& [uri, prefix] : namespaces) {
        if (SUCCEEDED(result) && isRead)
            result = GuardedSchema([&] { return FindDeclaredPrefix(declarations, uri, *prefix); });
    }
    if (FAILED(result))
        return result;
    private_ = kPrivatePrefix;
    if (framework_.empty())
        return E_FAIL;
    return framework_ == boundPrefix_ ? S_OK : BindFrameworkPrefix(framework_.substr(0, framework_.size() - 1));
}

void CPrintSchemaDocument::IndexElements() {
    index_ = std::make_shared<const CSchemaIndex>(document_.Get());
}

void CPrintSchemaDocument::TrackNames() {
    std::unordered_set<std::wstring> names;
    for (const wchar_t* const element : {L"Feature", L"ParameterInit"}) {
        XmlNodes nodes;
        if (FAILED(SelectNodes(element, nodes, true)))
            return;
        for (const XmlNode& node : nodes) {
            std::wstring name;
            if (FAILED(GetAttribute(node, L"name", name)))
                return;
            names.insert(std::move(name));
        }
    }
    names_ = std::move(names);
}

HRESULT CPrintSchemaDocument::SetSelectionProperty(const wchar_t* name, Text value) {
    return document_->setProperty(MakeBstr(name).get(), UniqueVariant(value.c_str()));
}

HRESULT CPrintSchemaDocument::BindFrameworkPrefix(Text prefixWithoutColon) {
    boundPrefix_ = prefixWithoutColon + L':';
    return SetSelectionProperty(L"SelectionNamespaces",
                                L"xmlns:" + prefixWithoutColon + L"='" + kFrameworkNamespace + L'\'');
}

HRESULT CPrintSchemaDocument::LookupNamespacePrefix(Text uri, std::wstring& prefix) const {
    prefix.clear();
    XmlNode root;
    Declarations declarations;
    HRESULT result = FindDeclaringRoot(root);
    if (result == S_OK)
        result = GuardedSchema([&] { return ReadDeclarations(root, declarations); });
    return result == S_OK ? GuardedSchema([&] { return FindDeclaredPrefix(declarations, uri, prefix); }) : result;
}

HRESULT CPrintSchemaDocument::FindDeclaringRoot(XmlNode& root) const {
    return GuardedSchema([&] {
        // The document element comes first in document order.
        ComPtr<IXMLDOMElement> element;
        if (document_->get_documentElement(&element) == S_OK && element &&
            IsFrameworkElement(*element.Get(), rootName_)) {
            root = element;
            return S_OK;
        }
        return SelectSingleNode(L"//" + boundPrefix_ + rootName_, root);
    });
}

HRESULT CPrintSchemaDocument::ResolvePrefix(Text name, std::wstring& prefix) const {
    if (name.empty())
        return E_INVALIDARG;
    return GuardedSchema([&] {
        if (IsPrivateName(name))
            prefix = private_;
        else if (!HasColon(name))
            prefix = keyword_;
        return S_OK;
    });
}

std::wstring CPrintSchemaDocument::Qualify(Text name) const {
    std::wstring prefix;
    return (SUCCEEDED(ResolvePrefix(name, prefix)) ? prefix : keyword_) + name;
}

HRESULT CPrintSchemaDocument::StripPrefix(std::wstring& text) const {
    std::wstring prefix;
    if (FAILED(ResolvePrefix(text, prefix)))
        return S_OK;
    if (const size_t position = text.find(prefix); position != std::wstring::npos)
        text.erase(position, prefix.size());
    return S_OK;
}

HRESULT CPrintSchemaDocument::SelectRoot(XmlNode& root) const {
    if (!root_) {
        if (const HRESULT result = SelectSingleNode(framework_ + rootName_, root_); result != S_OK) {
            root_.Reset();
            root.Reset();
            return result;
        }
    }
    root = root_;
    return S_OK;
}

HRESULT CPrintSchemaDocument::SelectSingleNode(Text xpath, XmlNode& node) const {
    if (xpath.empty())
        return E_INVALIDARG;
    return document_->selectSingleNode(MakeBstr(xpath).get(), node.ReleaseAndGetAddressOf());
}

HRESULT CPrintSchemaDocument::SelectNodes(Text xpath, XmlNodes& nodes, bool anywhere) const {
    nodes.clear();
    if (xpath.empty())
        return E_FAIL;
    ComPtr<IXMLDOMNodeList> list;
    const HRESULT result = document_->selectNodes(MakeBstr(anywhere ? L"//" + framework_ + xpath : xpath).get(), &list);
    if (result != S_OK)
        return result;
    for (XmlNode node; list->nextNode(node.ReleaseAndGetAddressOf()) == S_OK;)
        nodes.push_back(node);
    return nodes.empty() ? S_FALSE : S_OK;
}

HRESULT CPrintSchemaDocument::GetAttribute(const XmlNode& node, Text name, std::wstring& text) {
    if (!node)
        return E_POINTER;
    if (name.empty())
        return E_INVALIDARG;
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    XmlNode attribute;
    UniqueBstr value;
    HRESULT result = node->get_attributes(&attributes);
    if (result == S_OK)
        result = attributes->getNamedItem(MakeBstr(name).get(), &attribute);
    if (result == S_OK)
        result = attribute->get_text(value.put());
    if (result == S_OK)
        text = TextOfBstr(value.get());
    return result;
}

XmlNode CPrintSchemaDocument::FrameworkChild(const XmlNode& parent, const wchar_t* element) const {
    XmlNode child;
    parent->selectSingleNode(MakeBstr(framework_ + element).get(), &child);
    return child;
}

HRESULT CPrintSchemaDocument::GetNodeValue(Text xpath, std::wstring& text) const {
    text.clear();
    XmlNode node;
    if (const HRESULT result = SelectSingleNode(xpath, node); result != S_OK)
        return result;
    if (const XmlNode value = FrameworkChild(node, L"Value"))
        return GetTypedText(value, text);
    const XmlNode reference = FrameworkChild(node, L"ParameterRef");
    return reference ? GetReferencedValue(reference, text) : S_FALSE;
}

HRESULT CPrintSchemaDocument::GetIndexedValue(std::span<const size_t> elements, std::wstring& text) const {
    text.clear();
    if (elements.empty())
        return S_FALSE;
    if (const auto value = index_->Child(elements.front(), L"Value"))
        return GetTypedText(index_->Node(*value), text);
    const auto reference = index_->Child(elements.front(), L"ParameterRef");
    if (!reference)
        return S_FALSE;
    std::wstring name;
    if (const HRESULT result = GetAttribute(index_->Node(*reference), kNameAttribute, name); result != S_OK)
        return result;
    const auto inits = index_->Named(L"ParameterInit", name);
    if (inits.empty())
        return S_FALSE;
    const auto value = index_->Child(inits.front(), L"Value");
    return GetTypedText(index_->Node(value.value_or(inits.front())), text);
}

HRESULT CPrintSchemaDocument::GetReferencedValue(const XmlNode& reference, std::wstring& text) const {
    std::wstring name;
    HRESULT result = GetAttribute(reference, kNameAttribute, name);
    if (result != S_OK)
        return result;
    CSchemaXPath path(framework_);
    XmlNode init;
    if (FAILED(result = path.AddParameterInit({}, name)) || (result = SelectSingleNode(path.GetPath(), init)) != S_OK)
        return result;
    const XmlNode value = FrameworkChild(init, L"Value");
    return GetTypedText(value ? value : init, text);
}

std::wstring CPrintSchemaDocument::FeaturePath(Text name) const {
    CSchemaXPath path(framework_);
    if (const HRESULT result = path.AddFeature({}, Qualify(name)); FAILED(result))
        throw CXDException(result);
    return path.GetPath();
}

HRESULT CPrintSchemaDocument::FindFeature(Text name) const {
    XmlNode feature;
    return FindFeature(name, feature);
}

HRESULT CPrintSchemaDocument::FindFeature(Text name, XmlNode& feature) const {
    if (name.empty())
        return E_INVALIDARG;
    if (!index_)
        return RequireFound(SelectSingleNode(FeaturePath(name), feature));
    const auto found = index_->Named(L"Feature", Qualify(name));
    if (found.empty())
        return kSchemaNotFound;
    feature = index_->Node(found.front());
    return S_OK;
}

HRESULT CPrintSchemaDocument::FindSelection(const std::wstring& xpath, std::span<const size_t> indexedFeatures,
                                            XmlNode& node) const {
    if (!index_)
        return RequireFound(SelectSingleNode(xpath, node));
    const auto selection = index_->Selection(indexedFeatures, keyword_ + L"OptionName");
    if (!selection)
        return kSchemaNotFound;
    node = index_->Node(*selection);
    return S_OK;
}

HRESULT CPrintSchemaDocument::GetSelectedOption(Text feature, std::wstring& option) const {
    if (feature.empty())
        return E_INVALIDARG;
    CSchemaXPath path(framework_);
    XmlNode node;
    HRESULT result = path.AddFeature({}, Qualify(feature));
    if (SUCCEEDED(result))
        result = path.AddOptionSelection(keyword_);
    if (SUCCEEDED(result)) {
        const auto features = index_ ? index_->Named(L"Feature", Qualify(feature)) : std::span<const size_t>();
        result = FindSelection(path.GetPath(), features, node);
    }
    if (SUCCEEDED(result))
        result = GetAttribute(node, kNameAttribute, option);
    if (result == S_FALSE)
        result = GetTypedText(node, option);
    return SUCCEEDED(result) ? StripPrefix(option) : result;
}

HRESULT CPrintSchemaDocument::GetSubFeatureOption(Text feature, Text subFeature, std::wstring& option) const {
    if (feature.empty() || subFeature.empty())
        return E_INVALIDARG;
    CSchemaXPath path(framework_);
    XmlNode node;
    HRESULT result = path.AddFeature({}, Qualify(feature));
    if (SUCCEEDED(result))
        result = path.AddFeature({}, Qualify(subFeature));
    if (SUCCEEDED(result))
        result = path.AddOptionSelection(keyword_);
    if (SUCCEEDED(result)) {
        const auto features = index_ ? index_->Inside(index_->Named(L"Feature", Qualify(subFeature)),
                                                      index_->Named(L"Feature", Qualify(feature)))
                                     : std::vector<size_t>();
        result = FindSelection(path.GetPath(), features, node);
    }
    if (SUCCEEDED(result))
        result = RequireFound(GetAttribute(node, kNameAttribute, option));
    return SUCCEEDED(result) ? StripPrefix(option) : result;
}

HRESULT CPrintSchemaDocument::GetScoredPropertyValue(Text feature, Text property, std::wstring& text) const {
    if (feature.empty() || property.empty())
        return E_INVALIDARG;
    CSchemaXPath path(framework_);
    HRESULT result = path.AddFeature({}, Qualify(feature));
    if (SUCCEEDED(result))
        result = path.AddScoredProperty({}, Qualify(property));
    if (FAILED(result))
        return result;
    if (!index_)
        return RequireFound(GetNodeValue(path.GetPath(), text));
    const auto properties = index_->Inside(index_->Named(L"ScoredProperty", Qualify(property)),
                                           index_->Named(L"Feature", Qualify(feature)));
    return RequireFound(GetIndexedValue(properties, text));
}

HRESULT CPrintSchemaDocument::GetScoredPropertyInt(Text feature, Text property, int& value) const {
    std::wstring text;
    const HRESULT result = GetScoredPropertyValue(feature, property, text);
    if (SUCCEEDED(result))
        value = std::wcstol(text.c_str(), nullptr, 10);
    return result;
}

HRESULT CPrintSchemaDocument::GetParameterInitValue(Text name, std::wstring& text) const {
    if (name.empty())
        return E_INVALIDARG;
    CSchemaXPath path(framework_);
    std::wstring value;
    HRESULT result = path.AddParameterInit({}, Qualify(name));
    if (SUCCEEDED(result))
        result = index_ ? GetIndexedValue(index_->Named(L"ParameterInit", Qualify(name)), value)
                        : GetNodeValue(path.GetPath(), value);
    if (result == S_OK)
        text = std::move(value);
    return result;
}

HRESULT CPrintSchemaDocument::AppendToElement(Text name, const XmlNode& child) {
    if (name.empty())
        return E_INVALIDARG;
    index_.reset();
    XmlNode parent;
    const HRESULT result = SelectSingleNode(framework_ + name, parent);
    return result == S_OK ? AppendChild(parent, child) : result;
}

HRESULT CPrintSchemaDocument::AppendToRoot(const XmlNode& child) {
    index_.reset();
    XmlNode root;
    const HRESULT result = SelectRoot(root);
    return result == S_OK ? AppendChild(root, child) : result;
}

HRESULT CPrintSchemaDocument::RemoveNode(const XmlNode& node) {
    if (!node)
        return E_POINTER;
    XmlNode parent;
    XmlNode removed;
    HRESULT result = node->get_parentNode(&parent);
    if (result == S_OK)
        result = parent->removeChild(node.Get(), &removed);
    return SUCCEEDED(result) && !removed ? E_FAIL : result;
}

HRESULT CPrintSchemaDocument::RemoveAll(Text xpath) {
    index_.reset();
    for (;;) {
        XmlNode node;
        HRESULT result = SelectSingleNode(xpath, node);
        if (result != S_OK || FAILED(result = RemoveNode(node)))
            return result;
    }
}

HRESULT CPrintSchemaDocument::RemoveParameterInit(Text name) {
    if (name.empty())
        return E_INVALIDARG;
    CSchemaXPath path(framework_);
    const std::wstring qualified = HasColon(name) ? name : Qualify(name);
    if (const HRESULT result = path.AddParameterInit({}, qualified); FAILED(result))
        return result;
    if (MayHold(qualified))
        return RemoveAll(path.GetPath());
    index_.reset();
    return S_FALSE;
}

HRESULT CPrintSchemaDocument::RemoveParameterDef(Text name) {
    CSchemaXPath path(framework_);
    const HRESULT result =
        name.empty() ? E_INVALIDARG : path.AddParameterDef({}, HasColon(name) ? name : Qualify(name));
    return SUCCEEDED(result) ? RemoveAll(path.GetPath()) : result;
}

HRESULT CPrintSchemaDocument::RemoveReferencedParameterInits(const XmlNodes& references) {
    return RemoveEachName(references, [&](Text name) { return RemoveParameterInit(name); });
}

HRESULT CPrintSchemaDocument::RemoveReferencedParameterDefs(const XmlNodes& references) {
    return RemoveEachName(references, [&](Text name) { return RemoveParameterDef(name); });
}

HRESULT CPrintSchemaDocument::RemoveFeatureWith(Text name, RemoveReferenced removeParameters) {
    if (name.empty())
        return E_INVALIDARG;
    index_.reset();
    const std::wstring path = FeaturePath(name);
    if (!MayHold(Qualify(name)))
        return S_FALSE;
    for (;;) {
        XmlNode feature;
        XmlNodes references;
        HRESULT result = SelectSingleNode(path, feature);
        if (result != S_OK)
            return result;
        result = SelectNodes(path + L"//" + framework_ + L"ParameterRef", references);
        if (SUCCEEDED(result))
            result = RemoveNode(feature);
        if (SUCCEEDED(result))
            result = (this->*removeParameters)(references);
        if (FAILED(result))
            return result;
    }
}

HRESULT CPrintSchemaDocument::IntToText(int value, std::wstring& text) {
    return GuardedSchema([&] {
        if (value != 0)
            text = std::to_wstring(value);
        return S_OK;
    });
}
