// Prefixes, queries and removal.

#include "uiplugin/features/schema/schema_document.h"

#include <cwchar>

#include "common/bstr.h"
#include "platform/print_schema.h"
#include "uiplugin/features/schema/schema_index.h"
#include "uiplugin/features/schema/schema_xpath.h"

namespace {

// Finds, reads and removes elements of a print schema document held in an MSXML DOM, taking plain
// names and putting the document's own namespace prefix before them. The constructor learns the
// prefixes first, because the queries and qualified names are built from them. Look-ups then go
// either through an XPath query or, once IndexElements has run, through positions in an index.
// Appending and removing through the object drops that index first, after which reading falls back
// to XPath. If TrackNames has recorded the names in use, removing a feature or a ParameterInit can
// skip its query for a name that is not there. Internally S_FALSE means that nothing matched, and
// the feature and option look-ups turn it into kSchemaNotFound.
constexpr HRESULT kNoDocument = E_PENDING;
// The print system declares the device's namespace under this prefix.
constexpr wchar_t kPrivatePrefix[] = L"ns0000:";
constexpr std::wstring_view kDeclaration = L"xmlns:";
constexpr wchar_t kNameAttribute[] = L"name";
constexpr wchar_t kOptionName[] = L"OptionName";

bool HasColon(const std::wstring& name) {
    return name.find(L':') != std::wstring::npos;
}

// The starts are tested at the beginning of the name, the words anywhere in it and with case. So
// QKMode and PageTrueTone are private, while ns0000:QKMode is not, because its prefix hides the
// start.
bool IsPrivateName(std::wstring_view name) {
    constexpr std::wstring_view kStarts[] = {L"QK", L"JobQK", L"DocumentQK", L"PageQK"};
    constexpr std::wstring_view kWords[] = {L"JobTextAsBlack", L"True", L"False"};
    return std::ranges::any_of(kStarts, [&](auto start) { return name.starts_with(start); }) ||
           std::ranges::any_of(kWords, [&](auto word) { return name.find(word) != name.npos; });
}

// S_FALSE passes SUCCEEDED, so a caller that tests only for failure would go on with an empty
// node. S_OK and real errors go through unchanged.
HRESULT RequireFound(HRESULT result) {
    return result == S_FALSE ? kSchemaNotFound : result;
}

// On a failed read the text stays as it was. A node without a typed value gives an empty text and
// S_OK, so an empty text is a valid answer here and not a sign that something is missing.
HRESULT GetTypedText(const XmlNode& node, std::wstring& text) {
    UniqueVariant value;
    HRESULT result = node->get_nodeTypedValue(&value);
    if (FAILED(result))
        return result;
    text.clear();
    if (value.vt == VT_NULL || value.vt == VT_EMPTY)
        return S_OK;
    // A text is already what the change would make of it.
    result = value.vt == VT_BSTR ? S_OK : VariantChangeType(&value, &value, 0, VT_BSTR);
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

// Keeps the attribute nodes next to their values, so that a later look-up compares values in
// memory and asks the DOM for a name only on a match. An unreadable value does not fail the call:
// what was read before it stays usable.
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
        // A match under another name gives no prefix to write. The default declaration, named just
        // xmlns, ends here too, and since LearnPrefixes passes the failure on, the constructor
        // throws for such a document.
        if (!name.starts_with(kDeclaration) || name.size() == kDeclaration.size())
            return E_FAIL;
        prefix = name.substr(kDeclaration.size()) + L':';
        return S_OK;
    }
    return read.end;
}

// Whether the node hangs from the document, and not from nothing or from a fragment that is not attached.
bool IsInDocument(const XmlNode& node) {
    XmlNode current = node;
    for (;;) {
        XmlNode parent;
        DOMNodeType type = NODE_INVALID;
        // A node that cannot be followed up may be anywhere.
        if (FAILED(current->get_parentNode(&parent)) || (parent && FAILED(parent->get_nodeType(&type))))
            return true;
        // A detached node and a fragment both end with no parent, which gives false. With a parent
        // present, this point is reached only at the document node.
        if (!parent || type == NODE_DOCUMENT)
            return parent != nullptr;
        current = std::move(parent);
    }
}

// The view borrows the characters of the BSTR, so it must not outlive the text. A null BSTR counts
// as empty.
std::wstring_view ViewOf(const UniqueBstr& text) {
    return text ? std::wstring_view(text.get(), SysStringLen(text.get())) : std::wstring_view();
}

// Compares the namespace and the local name, not the prefix, so it works before the document's
// prefix is known. An element in no namespace answers S_FALSE for its URI and stops at the first
// test.
bool IsFrameworkElement(IXMLDOMNode& node, std::wstring_view name) {
    UniqueBstr uri;
    UniqueBstr baseName;
    return node.get_namespaceURI(uri.put()) == S_OK && ViewOf(uri) == kFrameworkNamespace &&
           node.get_baseName(baseName.put()) == S_OK && ViewOf(baseName) == name;
}

// A reference without a name attribute is passed over, and the first failure stops the loop.
// Otherwise the result is that of the last reference, or S_OK for an empty list, so callers should
// test for failure rather than for S_OK.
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

// The DOM moves a child that already hangs elsewhere in the tree, it does not copy it.
HRESULT AppendChild(const XmlNode& parent, const XmlNode& child) {
    if (!parent || !child)
        return E_POINTER;
    XmlNode appended;
    return parent->appendChild(child.Get(), &appended);
}

// For example, psk:ISOA4 becomes ISOA4, a:b:c becomes b:c, and a name without a colon comes back
// whole.
std::wstring WithoutPrefix(const std::wstring& name) {
    return HasColon(name) ? name.substr(name.find(L':') + 1) : name;
}

// The members that LearnPrefixes uses, the document and the root name, are set in the initializer
// list before it runs. Any failure is thrown, so an object that exists has a framework prefix.
CPrintSchemaDocument::CPrintSchemaDocument(Text rootName, IXMLDOMDocument2* document)
    : document_(document), frameworkUri_(MakeBstr(kFrameworkNamespace)), rootName_(rootName) {
    const HRESULT result = document ? LearnPrefixes() : kNoDocument;
    if (FAILED(result))
        throw CXDException(result);
}

// Works in two stages, because finding the root may need a query and a query needs a bound prefix.
// First psf is bound provisionally, then the prefixes are read from the root, and last the
// framework is bound again under the document's own prefix if that differs. With a document that
// uses ns1:, the bound prefix goes from psf: to ns1:.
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
    // Kept apart from the result, which the loop overwrites. A namespace that is not declared
    // gives S_FALSE, leaves its prefix empty and must not stop the look-up of the next one.
    const bool isRead = result == S_OK;
    for (const auto& [uri, prefix] : namespaces) {
        if (SUCCEEDED(result) && isRead)
            result = GuardedSchema([&] { return FindDeclaredPrefix(declarations, uri, *prefix); });
    }
    if (FAILED(result))
        return result;
    // This prefix is fixed, so it is not checked against the declarations of the document.
    private_ = kPrivatePrefix;
    // Without the framework prefix no query could be built, so this one is required. The other
    // three may stay empty.
    if (framework_.empty())
        return E_FAIL;
    return framework_ == boundPrefix_ ? S_OK : BindFrameworkPrefix(framework_.substr(0, framework_.size() - 1));
}

// The positions describe the document at this moment, so a change made past this object leaves
// them out of step. After a change through it, call this again to get the faster look-ups back.
void CPrintSchemaDocument::IndexElements() {
    index_ = std::make_shared<const CSchemaIndex>(document_.Get());
}

// The names are stored only when all of them were read. On an early return the set stays as it
// was, and if it was never filled MayHold answers true for every name, so removal falls back to
// queries. A document with no such element gives an empty set, which rules out every name until
// one is noted.
void CPrintSchemaDocument::TrackNames() {
    // One query for both kinds: only their names matter, not their order.
    XmlNodes nodes;
    if (FAILED(SelectNodes(L"//" + framework_ + L"Feature | //" + framework_ + L"ParameterInit", nodes)))
        return;
    std::unordered_map<std::wstring, XmlNode> names;
    for (const XmlNode& node : nodes) {
        std::wstring name;
        if (FAILED(GetAttribute(node, kNameAttribute, name)))
            return;
        // Stored without an element, which MayHold reads as possibly present.
        names.try_emplace(std::move(name));
    }
    names_ = std::move(names);
}

HRESULT CPrintSchemaDocument::SetSelectionProperty(const wchar_t* name, Text value) {
    const UniqueBstr property = MakeBstr(name);
    // Another object over the same document may have set it so already.
    if (UniqueVariant current; document_->getProperty(property.get(), &current) == S_OK && current.vt == VT_BSTR &&
                               std::wstring_view(current.bstrVal, SysStringLen(current.bstrVal)) == value)
        return S_OK;
    return document_->setProperty(property.get(), UniqueVariant(value.c_str()));
}

// Setting SelectionNamespaces replaces the earlier list, so queries know this one prefix and no
// other. The bound prefix has to change together with the property, since FindDeclaringRoot builds
// its query from it.
HRESULT CPrintSchemaDocument::BindFrameworkPrefix(Text prefixWithoutColon) {
    boundPrefix_ = prefixWithoutColon + L':';
    return SetSelectionProperty(L"SelectionNamespaces",
                                L"xmlns:" + prefixWithoutColon + L"='" + kFrameworkNamespace + L'\'');
}

// Reads the declarations afresh on each call, unlike the four prefixes that the constructor keeps.
// Without a root, or without the declaration, the answer is S_FALSE and an empty prefix.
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
        if (FindDocumentElement(root) == S_OK)
            return S_OK;
        // Uses the bound prefix and not the framework prefix, which is still empty when
        // LearnPrefixes comes here. The search covers any depth, so a root wrapped in another
        // element is found as well.
        return SelectSingleNode(L"//" + boundPrefix_ + rootName_, root);
    });
}

HRESULT CPrintSchemaDocument::FindDocumentElement(XmlNode& root) const {
    ComPtr<IXMLDOMElement> element;
    HRESULT result = document_->get_documentElement(&element);
    if (result == S_OK && element && IsFrameworkElement(*element.Get(), rootName_))
        root = element;
    else if (SUCCEEDED(result))
        result = S_FALSE;
    return result;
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

// The private test comes before the colon test, so a name that contains True gets the private
// prefix even if it already has a colon. The view points into a member string and is valid as long
// as this object.
std::wstring_view CPrintSchemaDocument::PrefixOf(Text name) const {
    if (IsPrivateName(name))
        return private_;
    // The keyword prefix also stands in for the rule where it fails, on an empty name.
    return name.empty() || !HasColon(name) ? std::wstring_view(keyword_) : std::wstring_view();
}

SchemaName CPrintSchemaDocument::Qualified(Text name) const {
    return {PrefixOf(name), name};
}

// With psk: as the keyword prefix, PageMediaSize becomes psk:PageMediaSize and JobQKMode becomes
// ns0000:JobQKMode, while psk:ISOA4 stays as it is.
std::wstring CPrintSchemaDocument::Qualify(Text name) const {
    const std::wstring_view prefix = PrefixOf(name);
    std::wstring qualified;
    qualified.reserve(prefix.size() + name.size());
    return qualified.append(prefix).append(name);
}

// Removes the prefix that Qualify would add, if the text holds it. ns0000:JobTextAsBlackOn
// contains a private word and loses ns0000:. psk:ISOA4 gets an empty prefix from PrefixOf, which
// is found at 0 and erases nothing, so it keeps psk:.
HRESULT CPrintSchemaDocument::StripPrefix(std::wstring& text) const {
    if (text.empty())
        return S_OK;
    const std::wstring_view prefix = PrefixOf(text);
    if (const size_t position = text.find(prefix); position != std::wstring::npos)
        text.erase(position, prefix.size());
    return S_OK;
}

// The query F: + root name from the document node could only select the document element.
HRESULT CPrintSchemaDocument::SelectRoot(XmlNode& root) const {
    if (!root_) {
        if (const HRESULT result = FindDocumentElement(root_); result != S_OK) {
            // Only a root that was found is kept, so the next call looks again.
            root_.Reset();
            root.Reset();
            return result;
        }
    }
    root = root_;
    return S_OK;
}

// Releases what the node held before. When nothing matches, the answer is S_FALSE with a null
// node, so callers compare with S_OK before they use it.
HRESULT CPrintSchemaDocument::SelectSingleNode(Text xpath, XmlNode& node) const {
    if (xpath.empty())
        return E_INVALIDARG;
    return document_->selectSingleNode(MakeBstr(xpath).get(), node.ReleaseAndGetAddressOf());
}

// Copies the matches into a vector, so the caller can remove nodes from the document while going
// through them. With anywhere, Feature becomes //psf:Feature if the framework prefix is psf:.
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

// The name is matched as written, prefix included. The text changes only on S_OK, and a missing
// attribute gives S_FALSE.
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
    // The map finds no node for a default that a document type gives, which is no attribute of the element.
    if (result == S_OK && !attribute)
        result = S_FALSE;
    if (result == S_OK)
        result = attribute->get_text(value.put());
    if (result == S_OK)
        text = TextOfBstr(value.get());
    return result;
}

// The first of the children that the query F: + element from the parent would select.
XmlNode CPrintSchemaDocument::FrameworkChild(const XmlNode& parent, const wchar_t* element) const {
    XmlNode child;
    for (HRESULT result = parent->get_firstChild(&child); result == S_OK && child;) {
        if (DOMNodeType type = NODE_INVALID;
            child->get_nodeType(&type) == S_OK && type == NODE_ELEMENT && IsFrameworkElement(*child.Get(), element))
            return child;
        XmlNode next;
        result = child->get_nextSibling(&next);
        child = std::move(next);
    }
    return {};
}

// A Value child wins over a ParameterRef. With neither, the answer is S_FALSE and an empty text,
// which separates it from a Value that is present but empty.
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

// The counterpart of GetNodeValue and GetReferencedValue for the index, and a change to the rules
// there has to be made here too. Only the first of the elements is read, as a single-node query
// would do. The index must exist.
HRESULT CPrintSchemaDocument::GetIndexedValue(std::span<const size_t> elements, std::wstring& text) const {
    text.clear();
    if (elements.empty())
        return S_FALSE;
    if (const auto value = index_->Child(elements.front(), SchemaElement::Value))
        return GetTypedText(index_->Node(*value), text);
    const auto reference = index_->Child(elements.front(), SchemaElement::ParameterRef);
    const auto name = reference ? index_->Name(*reference) : std::nullopt;
    if (!name)
        return S_FALSE;
    // The name in a reference already carries its prefix, so it is looked up with an empty one.
    // Qualifying it could add a second.
    const auto inits = index_->Named(SchemaElement::ParameterInit, {{}, *name});
    if (inits.empty())
        return S_FALSE;
    const auto value = index_->Child(inits.front(), SchemaElement::Value);
    return GetTypedText(index_->Node(value.value_or(inits.front())), text);
}

// Follows one step only: the ParameterInit is read for its Value and not for a further reference.
// Without a Value, the text of the ParameterInit itself is the answer.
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

// The return value is the path, so a failure to build it is thrown and callers need a wall such as
// GuardedSchema.
std::wstring CPrintSchemaDocument::FeaturePath(Text qualifiedName) const {
    CSchemaXPath path(framework_);
    if (const HRESULT result = path.AddFeature({}, qualifiedName); FAILED(result))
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
        return RequireFound(SelectSingleNode(FeaturePath(Qualify(name)), feature));
    const auto found = index_->Named(SchemaElement::Feature, Qualified(name));
    if (found.empty())
        return kSchemaNotFound;
    feature = index_->Node(found.front());
    return S_OK;
}

// The position is set only on the way through the index, and GetSelectionName uses that to tell
// how the node was found. The caller passes it in empty. A null sub-feature asks for the option of
// the feature itself.
HRESULT CPrintSchemaDocument::FindSelection(Text feature, const std::wstring* subFeature, XmlNode& node,
                                            std::optional<size_t>& position) const {
    if (!index_) {
        CSchemaXPath path(framework_);
        HRESULT result = path.AddFeature({}, Qualify(feature));
        if (SUCCEEDED(result) && subFeature)
            result = path.AddFeature({}, Qualify(*subFeature));
        if (SUCCEEDED(result))
            result = path.AddOptionSelection(keyword_);
        return SUCCEEDED(result) ? RequireFound(SelectSingleNode(path.GetPath(), node)) : result;
    }
    const auto features = index_->Named(SchemaElement::Feature, Qualified(feature));
    const SchemaName optionName = {keyword_, kOptionName};
    position = subFeature ? index_->Selection(
                                index_->Inside(index_->Named(SchemaElement::Feature, Qualified(*subFeature)), features),
                                optionName)
                          : index_->Selection(features, optionName);
    if (!position)
        return kSchemaNotFound;
    node = index_->Node(*position);
    return S_OK;
}

// A position comes only from FindSelection with an index, so the index may be used once the
// position is known to be set.
HRESULT CPrintSchemaDocument::GetSelectionName(const XmlNode& node, std::optional<size_t> position,
                                               std::wstring& name) const {
    // The index has read the name of each option, though not of a Value.
    if (!position || index_->Kind(*position) != SchemaElement::Option)
        return GetAttribute(node, kNameAttribute, name);
    const auto known = index_->Name(*position);
    if (!known)
        return S_FALSE;
    name = *known;
    return S_OK;
}

HRESULT CPrintSchemaDocument::GetSelectedOption(Text feature, std::wstring& option) const {
    if (feature.empty())
        return E_INVALIDARG;
    XmlNode node;
    std::optional<size_t> position;
    HRESULT result = FindSelection(feature, nullptr, node, position);
    if (SUCCEEDED(result))
        result = GetSelectionName(node, position, option);
    // FindSelection does not answer S_FALSE, so this means that the node was found but has no
    // name. Its text is then taken as the option. GetSubFeatureOption has no such step and answers
    // kSchemaNotFound instead.
    if (result == S_FALSE)
        result = GetTypedText(node, option);
    return SUCCEEDED(result) ? StripPrefix(option) : result;
}

HRESULT CPrintSchemaDocument::GetSubFeatureOption(Text feature, Text subFeature, std::wstring& option) const {
    if (feature.empty() || subFeature.empty())
        return E_INVALIDARG;
    XmlNode node;
    std::optional<size_t> position;
    HRESULT result = FindSelection(feature, &subFeature, node, position);
    if (SUCCEEDED(result))
        result = RequireFound(GetSelectionName(node, position, option));
    return SUCCEEDED(result) ? StripPrefix(option) : result;
}

// Not found covers a missing feature, a missing property and a property without a value alike. The
// text may have been cleared by then, so callers should not count on its old content.
HRESULT CPrintSchemaDocument::GetScoredPropertyValue(Text feature, Text property, std::wstring& text) const {
    if (feature.empty() || property.empty())
        return E_INVALIDARG;
    if (index_) {
        const auto properties = index_->Inside(index_->Named(SchemaElement::ScoredProperty, Qualified(property)),
                                               index_->Named(SchemaElement::Feature, Qualified(feature)));
        return RequireFound(GetIndexedValue(properties, text));
    }
    CSchemaXPath path(framework_);
    HRESULT result = path.AddFeature({}, Qualify(feature));
    if (SUCCEEDED(result))
        result = path.AddScoredProperty({}, Qualify(property));
    return SUCCEEDED(result) ? RequireFound(GetNodeValue(path.GetPath(), text)) : result;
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
    // Read into a local first, because the helpers clear their output before they search and the
    // caller's text must survive when there is no such parameter.
    std::wstring value;
    HRESULT result = S_OK;
    if (index_) {
        result = GetIndexedValue(index_->Named(SchemaElement::ParameterInit, Qualified(name)), value);
    } else {
        CSchemaXPath path(framework_);
        result = path.AddParameterInit({}, Qualify(name));
        if (SUCCEEDED(result))
            result = GetNodeValue(path.GetPath(), value);
    }
    if (result == S_OK)
        text = std::move(value);
    return result;
}

HRESULT CPrintSchemaDocument::AppendToElement(Text name, const XmlNode& child) {
    if (name.empty())
        return E_INVALIDARG;
    // Dropped before the change and not after it, so no path out of here leaves an index that no
    // longer fits the document.
    index_.reset();
    XmlNode parent;
    // The path has no leading slashes and starts at the document node, so it can match only the
    // document element. For another name nothing is appended and the answer is S_FALSE.
    const HRESULT result = SelectSingleNode(framework_ + name, parent);
    return result == S_OK ? AppendChild(parent, child) : result;
}

HRESULT CPrintSchemaDocument::AppendToRoot(const XmlNode& child) {
    index_.reset();
    XmlNode root;
    const HRESULT result = SelectRoot(root);
    return result == S_OK ? AppendChild(root, child) : result;
}

// Being static, it cannot drop the index, so the members that call it do that beforehand. A node
// without a parent gives E_FAIL, since nothing was removed.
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

// Queries again after each removal, because removing one match can take others inside it along.
// The loop ends when the query finds nothing, so success is S_FALSE and not S_OK.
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
    // A name read from a reference already has its prefix and is kept. Qualify alone would not do:
    // ns0000:PageTrueTone contains True and would become ns0000:ns0000:PageTrueTone.
    const std::wstring qualified = HasColon(name) ? name : Qualify(name);
    if (!MayHold(qualified)) {
        index_.reset();
        return S_FALSE;
    }
    CSchemaXPath path(framework_);
    const HRESULT result = path.AddParameterInit({}, qualified);
    return SUCCEEDED(result) ? RemoveAll(path.GetPath()) : result;
}

// Does not ask MayHold, because TrackNames collects the names of features and ParameterInit
// elements, not those of definitions.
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

// Each round removes one feature of the name and then the parameters it refers to, until the query
// finds no more and returns S_FALSE. The parameter removal is passed in as a member function, so
// the same loop serves for inits and for definitions.
HRESULT CPrintSchemaDocument::RemoveFeatureWith(Text name, RemoveReferenced removeParameters) {
    if (name.empty())
        return E_INVALIDARG;
    index_.reset();
    const std::wstring qualified = Qualify(name);
    if (!MayHold(qualified))
        return S_FALSE;
    const std::wstring path = FeaturePath(qualified);
    for (;;) {
        XmlNode feature;
        XmlNodes references;
        HRESULT result = SelectSingleNode(path, feature);
        if (result != S_OK)
            return result;
        // The references have to be collected while the feature is still in the document, since
        // this path leads through it. The vector keeps the nodes alive, so their names can be read
        // after the feature is gone. S_FALSE, a feature without references, does not stop the
        // removal.
        result = SelectNodes(path + L"//" + framework_ + L"ParameterRef", references);
        if (SUCCEEDED(result))
            result = RemoveNode(feature);
        if (SUCCEEDED(result))
            result = (this->*removeParameters)(references);
        if (FAILED(result))
            return result;
    }
}

// Expects the name with its prefix, as it stands in the attribute. A name stored without an
// element may be anywhere and gives true. One stored with its element counts only while that
// element hangs in the document, so it is checked on each call.
bool CPrintSchemaDocument::MayHold(Text name) const {
    if (!names_)
        return true;
    const auto found = names_->find(name);
    return found != names_->end() && (!found->second || IsInDocument(found->second));
}

// TrackNames must have filled the set before, as it is used here without a test. Giving the same
// element the same name again changes nothing, while a second element clears the stored one,
// because a single pointer can no longer tell where the name is used.
void CPrintSchemaDocument::NoteName(const XmlNode& element, Text name) {
    // A name that the document had, or that two elements were given, may be anywhere.
    if (const auto [entry, isNew] = names_->try_emplace(name, element); !isNew && entry->second.Get() != element.Get())
        entry->second.Reset();
}

// The result is S_OK for 0 as well, so it does not tell whether the text was set. Lack of memory
// comes back as a result and not as an exception.
HRESULT CPrintSchemaDocument::IntToText(int value, std::wstring& text) {
    return GuardedSchema([&] {
        if (value != 0)
            text = std::to_wstring(value);
        return S_OK;
    });
}
