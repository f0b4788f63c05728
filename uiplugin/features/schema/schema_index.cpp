#include "uiplugin/features/schema/schema_index.h"

#include <algorithm>
#include <unordered_set>

#include "common/bstr.h"
#include "platform/print_schema.h"

namespace {

constexpr size_t kNoParent = static_cast<size_t>(-1);

void Require(HRESULT result) {
    if (FAILED(result))
        throw CXDException(result);
}

std::wstring TextOf(const XmlNode& node, HRESULT (STDMETHODCALLTYPE IXMLDOMNode::*read)(BSTR*)) {
    UniqueBstr text;
    Require((node.Get()->*read)(text.put()));
    return TextOfBstr(text.get());
}

// The element children, in order.
std::vector<XmlNode> ChildElements(const XmlNode& node) {
    std::vector<XmlNode> children;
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
    return children;
}

}  // namespace

CSchemaIndex::CSchemaIndex(IXMLDOMDocument2* document) {
    ComPtr<IXMLDOMElement> root;
    if (!document || document->get_documentElement(&root) != S_OK || !root)
        return;
    XmlNode rootNode = root.Get();
    // Depth first without recursion, so that no nesting can exhaust the stack.
    std::vector<std::pair<XmlNode, size_t>> pending{{std::move(rootNode), kNoParent}};
    while (!pending.empty()) {
        auto [node, parent] = std::move(pending.back());
        pending.pop_back();
        const size_t position = elements_.size();
        if (parent != kNoParent)
            elements_[parent].children.push_back(position);

        Element element{.node = node, .parent = parent};
        if (TextOf(node, &IXMLDOMNode::get_namespaceURI) == kFrameworkNamespace) {
            element.kind = TextOf(node, &IXMLDOMNode::get_baseName);
            if (std::wstring name; CPrintSchemaDocument::GetAttribute(node, L"name", name) == S_OK) {
                named_[{element.kind, name}].push_back(position);
                element.name = std::move(name);
            }
        }
        elements_.push_back(std::move(element));

        std::vector<XmlNode> children = ChildElements(node);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(std::move(*child), position);
    }
}

std::span<const size_t> CSchemaIndex::Named(const wchar_t* element, const std::wstring& name) const {
    const auto found = named_.find({element, name});
    return found != named_.end() ? std::span<const size_t>(found->second) : std::span<const size_t>();
}

std::vector<size_t> CSchemaIndex::Inside(std::span<const size_t> elements, std::span<const size_t> outer) const {
    const std::unordered_set<size_t> containers(outer.begin(), outer.end());
    std::vector<size_t> inside;
    for (const size_t position : elements) {
        size_t ancestor = elements_[position].parent;
        while (ancestor != kNoParent && !containers.contains(ancestor))
            ancestor = elements_[ancestor].parent;
        if (ancestor != kNoParent)
            inside.push_back(position);
    }
    return inside;
}

std::optional<size_t> CSchemaIndex::Child(size_t parent, const wchar_t* element) const {
    const auto& children = elements_[parent].children;
    const auto found = std::ranges::find_if(children, [&](size_t child) { return Is(child, element); });
    return found != children.end() ? std::optional(*found) : std::nullopt;
}

std::optional<size_t> CSchemaIndex::Selection(std::span<const size_t> features,
                                              const std::wstring& optionProperty) const {
    // A feature can hold another of the same name, whose option then comes first.
    std::optional<size_t> first;
    for (const size_t feature : features) {
        for (const size_t child : elements_[feature].children) {
            std::optional<size_t> found;
            if (Is(child, L"Option"))
                found = child;
            else if (Is(child, L"ScoredProperty") && elements_[child].name == optionProperty)
                found = Child(child, L"Value");
            if (found) {
                first = std::min(first.value_or(*found), *found);
                break;
            }
        }
    }
    return first;
}
