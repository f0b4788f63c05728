#include "uiplugin/features/schema/schema_index.h"

#include <algorithm>

#include "platform/print_schema.h"

namespace {

constexpr std::pair<std::wstring_view, SchemaElement> kKinds[] = {
    {L"Feature", SchemaElement::Feature},
    {L"Option", SchemaElement::Option},
    {L"ScoredProperty", SchemaElement::ScoredProperty},
    {L"Value", SchemaElement::Value},
    {L"ParameterInit", SchemaElement::ParameterInit},
    {L"ParameterRef", SchemaElement::ParameterRef},
};

void Require(HRESULT result) {
    if (FAILED(result))
        throw CXDException(result);
}

std::wstring_view ViewOf(const UniqueBstr& text) {
    return text ? std::wstring_view(text.get(), SysStringLen(text.get())) : std::wstring_view();
}

// How a whole name orders against the name that a prefix and a rest make together.
int Compare(std::wstring_view whole, SchemaName name) {
    const std::wstring_view head = whole.substr(0, std::min(whole.size(), name.prefix.size()));
    if (const int order = head.compare(name.prefix.substr(0, head.size())); order != 0)
        return order;
    if (head.size() < name.prefix.size())
        return -1;
    return whole.substr(head.size()).compare(name.rest);
}

// The element children, in order.
void ReadChildElements(const XmlNode& node, std::vector<XmlNode>& children) {
    children.clear();
    XmlNode child;
    for (HRESULT result = node->get_firstChild(&child); result == S_OK && child;) {
        DOMNodeType type = NODE_INVALID;
        Require(child->get_nodeType(&type));
        if (type == NODE_ELEMENT)
            children.push_back(child);
        XmlNode next;
        result = child->get_nextSibling(&next);
        Require(result);
        child = std::move(next);
    }
}

}  // namespace

// Orders named positions by kind, then by name; a lookup is a kind with a name.
struct CSchemaIndex::NameOrder {
    using Lookup = std::pair<SchemaElement, SchemaName>;

    const CSchemaIndex& index;

    int Compare(size_t position, const Lookup& lookup) const {
        const Element& element = index.elements_[position];
        if (element.kind != lookup.first)
            return element.kind < lookup.first ? -1 : 1;
        return ::Compare(ViewOf(element.name), lookup.second);
    }
    bool operator()(size_t left, size_t right) const {
        const Element& element = index.elements_[right];
        return Compare(left, {element.kind, {{}, ViewOf(element.name)}}) < 0;
    }
    bool operator()(size_t position, const Lookup& lookup) const { return Compare(position, lookup) < 0; }
    bool operator()(const Lookup& lookup, size_t position) const { return Compare(position, lookup) > 0; }
};

CSchemaIndex::CSchemaIndex(IXMLDOMDocument2* document) : nameAttribute_(MakeBstr(L"name")) {
    ComPtr<IXMLDOMElement> root;
    if (!document || document->get_documentElement(&root) != S_OK || !root)
        return;
    ComPtr<IXMLDOMDocumentType> type;
    hasDocumentType_ = document->get_doctype(&type) != S_FALSE || type;
    XmlNode rootNode = root.Get();
    // Depth first without recursion, so that no nesting can exhaust the stack.
    std::vector<std::pair<XmlNode, size_t>> pending{{std::move(rootNode), kNone}};
    std::vector<size_t> lastChildren;
    std::vector<XmlNode> children;
    while (!pending.empty()) {
        auto [node, parent] = std::move(pending.back());
        pending.pop_back();
        const size_t position = elements_.size();
        if (parent != kNone) {
            size_t& last = lastChildren[parent];
            (last == kNone ? elements_[parent].firstChild : elements_[last].nextSibling) = position;
            last = position;
        }

        Element& element = elements_.emplace_back(Element{.node = node, .parent = parent});
        lastChildren.push_back(kNone);
        Describe(element);
        if (element.hasName)
            named_.push_back(position);

        ReadChildElements(node, children);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(std::move(*child), position);
    }
    std::ranges::stable_sort(named_, NameOrder{*this});
}

void CSchemaIndex::Describe(Element& element) const {
    UniqueBstr text;
    Require(element.node->get_namespaceURI(text.put()));
    if (ViewOf(text) != kFrameworkNamespace)
        return;
    Require(element.node->get_baseName(text.put()));
    const auto* const kind =
        std::ranges::find(kKinds, ViewOf(text), &std::pair<std::wstring_view, SchemaElement>::first);
    if (kind == std::end(kKinds))
        return;
    element.kind = kind->second;
    // No query looks a Value up by its name.
    if (element.kind == SchemaElement::Value)
        return;
    element.hasName = ReadName(element.node, element.name);
    if (!element.hasName)
        element.name.reset();
}

// Without a document type no attribute has a default that the element does not hold, so the element's own
// look-up finds just the attribute node that the queries see.
bool CSchemaIndex::ReadName(const XmlNode& node, UniqueBstr& name) const {
    if (hasDocumentType_) {
        ComPtr<IXMLDOMNamedNodeMap> attributes;
        XmlNode attribute;
        return node->get_attributes(&attributes) == S_OK &&
               attributes->getNamedItem(nameAttribute_.get(), &attribute) == S_OK && attribute &&
               attribute->get_text(name.put()) == S_OK;
    }
    ComPtr<IXMLDOMElement> element;
    UniqueVariant value;
    if (node->QueryInterface(kIidXmlElement, reinterpret_cast<void**>(element.GetAddressOf())) != S_OK ||
        element->getAttribute(nameAttribute_.get(), &value) != S_OK || value.vt != VT_BSTR)
        return false;
    name.reset(std::exchange(value.bstrVal, nullptr));
    value.vt = VT_EMPTY;
    return true;
}

std::span<const size_t> CSchemaIndex::Named(SchemaElement element, SchemaName name) const {
    const auto [first, last] =
        std::equal_range(named_.begin(), named_.end(), NameOrder::Lookup{element, name}, NameOrder{*this});
    return {first, last};
}

std::optional<std::wstring_view> CSchemaIndex::Name(size_t position) const {
    const Element& element = elements_[position];
    return element.hasName ? std::optional(ViewOf(element.name)) : std::nullopt;
}

std::vector<size_t> CSchemaIndex::Inside(std::span<const size_t> elements, std::span<const size_t> outer) const {
    std::vector<size_t> inside;
    for (const size_t position : elements) {
        size_t ancestor = elements_[position].parent;
        while (ancestor != kNone && std::ranges::find(outer, ancestor) == outer.end())
            ancestor = elements_[ancestor].parent;
        if (ancestor != kNone)
            inside.push_back(position);
    }
    return inside;
}

std::optional<size_t> CSchemaIndex::Child(size_t parent, SchemaElement element) const {
    for (size_t child = elements_[parent].firstChild; child != kNone; child = elements_[child].nextSibling) {
        if (Is(child, element))
            return child;
    }
    return std::nullopt;
}

std::optional<size_t> CSchemaIndex::Selection(std::span<const size_t> features, SchemaName optionProperty) const {
    // A feature can hold another of the same name, whose option then comes first.
    std::optional<size_t> first;
    for (const size_t feature : features) {
        for (size_t child = elements_[feature].firstChild; child != kNone; child = elements_[child].nextSibling) {
            std::optional<size_t> found;
            if (Is(child, SchemaElement::Option))
                found = child;
            else if (Is(child, SchemaElement::ScoredProperty) && elements_[child].hasName &&
                     Compare(ViewOf(elements_[child].name), optionProperty) == 0)
                found = Child(child, SchemaElement::Value);
            if (found) {
                first = std::min(first.value_or(*found), *found);
                break;
            }
        }
    }
    return first;
}
