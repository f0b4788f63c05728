/*
 * Keeps an XML document in an MSXML DOM so that tickets can be built from text or files, queried,
 * edited and written out. Parse and TryLoad make the document through the private constructor;
 * Load rests on TryLoad, and WithRoot on Parse. Select queries a reparsed copy, while
 * SelectOneNamedChild walks the live tree and Remove edits it. Copies of an XmlDocument hold the
 * same DOM, so a removal through one shows in the others.
 */
#include "standin/universal/xml_document.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "common/bstr.h"
#include "common/text.h"
#include "platform/print_schema.h"

namespace standin {
namespace {

using Node = ComPtr<IXMLDOMNode>;

std::wstring TextOf(const Node& node, HRESULT (WINAPI IXMLDOMNode::*get)(BSTR*)) {
    UniqueBstr text;
    (node.Get()->*get)(text.put());
    return TextOfBstr(text.get());
}

// Markup characters become decimal references, so `a<b` turns into `a&#60;b`. The double quote is
// among them because WriteElement puts attribute values between double quotes.
std::wstring Escaped(const std::wstring& text) {
    std::wstring escaped;
    for (const wchar_t character : text) {
        if (std::wstring_view(L"<>&\"").find(character) == std::wstring_view::npos)
            escaped += character;
        else
            escaped += L"&#" + std::to_wstring(static_cast<int>(character)) + L';';
    }
    return escaped;
}

// Text, comments and processing instructions are passed over, so for a document node this gives
// just its root element.
std::vector<Node> ChildElements(const Node& parent) {
    std::vector<Node> elements;
    Node child;
    for (parent->get_firstChild(&child); child;) {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        if (type == NODE_ELEMENT)
            elements.push_back(child);
        // Starts out null in each round, so that after the last sibling `child` becomes null and
        // the loop ends.
        Node next;
        child->get_nextSibling(&next);
        child = next;
    }
    return elements;
}

// `declared` is taken by value: what an element declares is known to its descendants but not to
// its siblings, which have to declare it again.
void WriteElement(const Node& element, const std::wstring& indent, std::set<std::wstring> declared,
                  std::wstring& output) {
    const std::wstring name = TextOf(element, &IXMLDOMNode::get_nodeName);
    output += indent + L'<' + name;
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    element->get_attributes(&attributes);
    Node attribute;
    for (LONG index = 0; attributes->get_item(index, attribute.ReleaseAndGetAddressOf()) == S_OK; ++index) {
        const std::wstring text = TextOf(attribute, &IXMLDOMNode::get_nodeName) + L"=\"" +
                                  Escaped(TextOf(attribute, &IXMLDOMNode::get_text)) + L'"';
        // The key is the whole `xmlns:p="uri"`, so a prefix bound to a different URI than above is
        // still written.
        if (!text.starts_with(L"xmlns") || declared.insert(text).second)
            output += L' ' + text;
    }

    const std::vector<Node> children = ChildElements(element);
    // Text is written only for an element without child elements; with no text either, it closes
    // itself as `<name/>`.
    if (children.empty()) {
        const std::wstring text = Escaped(TextOf(element, &IXMLDOMNode::get_text));
        output += text.empty() ? L"/>\n" : L'>' + text + L"</" + name + L">\n";
        return;
    }
    output += L">\n";
    for (const Node& child : children)
        WriteElement(child, indent + L"  ", declared, output);
    output += indent + L"</" + name + L">\n";
}

}  // namespace

void RequireSuccess(HRESULT result, std::string_view what) {
    if (FAILED(result))
        throw std::runtime_error(std::string(what) + Narrow(Format(L" failed with 0x%08lX", result)));
}

XmlDocument::XmlDocument() {
    // Documents are handed around freely, so the thread stays in its apartment.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    RequireSuccess(CoCreateInstance(kClsidXmlDocument3, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDocument2,
                                    reinterpret_cast<void**>(document_.GetAddressOf())),
                   "making an XML document");
    // With synchronous loading, the flag that load and loadXML give back is already the final
    // outcome.
    document_->put_async(VARIANT_FALSE);
    document_->put_resolveExternals(VARIANT_FALSE);
}

void XmlDocument::RequireLoaded(VARIANT_BOOL isLoaded, const std::string& what) const {
    if (!isLoaded)
        throw std::runtime_error(what + " cannot be read as XML");
}

XmlDocument XmlDocument::Parse(const std::wstring& text) {
    XmlDocument document;
    // False beforehand, so a call that fails without setting the flag counts as not loaded.
    VARIANT_BOOL isLoaded = VARIANT_FALSE;
    document.document_->loadXML(MakeBstr(text).get(), &isLoaded);
    document.RequireLoaded(isLoaded, "the text");
    return document;
}

XmlDocument XmlDocument::Load(const std::wstring& path) {
    std::optional<XmlDocument> document = TryLoad(path);
    if (!document)
        throw std::runtime_error(Narrow(path, CP_UTF8) + " cannot be read as XML");
    return *std::move(document);
}

std::optional<XmlDocument> XmlDocument::TryLoad(const std::wstring& path) {
    XmlDocument document;
    VARIANT_BOOL isLoaded = VARIANT_FALSE;
    document.document_->load(UniqueVariant(path.c_str()), &isLoaded);
    return isLoaded ? std::optional(std::move(document)) : std::nullopt;
}

// The namespace and the content are pasted in unescaped. Content may therefore be markup that uses
// the declared prefixes, but it must be well-formed, and an apostrophe in the namespace would end
// the attribute early and make Parse throw.
XmlDocument XmlDocument::WithRoot(const std::wstring& root, const std::wstring& deviceNamespace,
                                  const std::wstring& content) {
    return Parse(L"<psf:" + root + L" xmlns:psf='" + kFrameworkNamespace + L"' xmlns:psk='" + kKeywordNamespace +
                 L"' xmlns:xsi='" + kSchemaInstanceNamespace + L"' xmlns:xsd='" + kXmlSchemaNamespace +
                 L"' xmlns:ns0000='" + deviceNamespace + L"' version='1'>" + content + L"</psf:" + root + L'>');
}

std::wstring XmlDocument::Text() const {
    return TextOf(get(), &IXMLDOMNode::get_xml);
}

// The declaration names UTF-8 although the text is still wide, so whoever saves it has to encode
// it that way.
std::wstring XmlDocument::IndentedText() const {
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    for (const Node& root : ChildElements(get()))
        WriteElement(root, {}, {}, text);
    return text;
}

// Prefixes in a query are resolved from the list set here, not from the document's own
// declarations, so a query can use psf and xsi but not psk. The nodes are gathered before
// returning, which lets Remove change the tree without disturbing the list.
std::vector<Node> XmlDocument::Nodes(const std::wstring& xpath) const {
    const std::wstring namespaces =
        std::wstring(L"xmlns:psf='") + kFrameworkNamespace + L"' xmlns:xsi='" + kSchemaInstanceNamespace + L'\'';
    document_->setProperty(MakeBstr(L"SelectionLanguage").get(), UniqueVariant(L"XPath"));
    document_->setProperty(MakeBstr(L"SelectionNamespaces").get(), UniqueVariant(namespaces.c_str()));
    ComPtr<IXMLDOMNodeList> list;
    RequireSuccess(document_->selectNodes(MakeBstr(xpath).get(), &list), Narrow(xpath, CP_UTF8));
    std::vector<Node> nodes;
    for (Node node; list->nextNode(node.ReleaseAndGetAddressOf()) == S_OK;)
        nodes.push_back(node);
    return nodes;
}

// Each call serializes and parses the whole document. The nodes found belong to the temporary
// copy, so only their texts are handed out.
std::vector<std::wstring> XmlDocument::Select(const std::wstring& xpath) const {
    const XmlDocument reloaded = Parse(Text());
    std::vector<std::wstring> texts;
    for (const Node& node : reloaded.Nodes(xpath))
        texts.push_back(TextOf(node, &IXMLDOMNode::get_text));
    return texts;
}

// No match, several matches and a single node without text all give the same empty string.
std::wstring XmlDocument::SelectOne(const std::wstring& xpath) const {
    const auto texts = Select(xpath);
    return texts.size() == 1 ? texts.front() : std::wstring();
}

std::vector<std::wstring> XmlDocument::SelectOneNamedChild(const wchar_t* rootName,
                                                           std::span<const NamedChild> paths) const {
    const auto isFramework = [](const Node& node) {
        return TextOf(node, &IXMLDOMNode::get_namespaceURI) == kFrameworkNamespace;
    };
    // A missing attribute gives nullopt, while one that is present but empty gives an empty
    // string.
    const auto attribute = [](const Node& node, const wchar_t* name) -> std::optional<std::wstring> {
        ComPtr<IXMLDOMElement> element;
        UniqueVariant value;
        if (FAILED(node->QueryInterface(kIidXmlElement, reinterpret_cast<void**>(element.GetAddressOf()))) ||
            element->getAttribute(MakeBstr(name).get(), &value) != S_OK || value.vt != VT_BSTR)
            return std::nullopt;
        return TextOfBstr(value.bstrVal);
    };
    std::vector<std::vector<std::wstring>> selected(paths.size());
    ComPtr<IXMLDOMElement> documentElement;
    document_->get_documentElement(&documentElement);
    const Node root = documentElement;
    // A document without a root element, or with another root, skips the walk, and every path then
    // gets an empty string.
    const bool isRoot = root && TextOf(root, &IXMLDOMNode::get_baseName) == rootName && isFramework(root);
    for (const Node& entry : isRoot ? ChildElements(root) : std::vector<Node>()) {
        // The namespace and the name are asked only of an element of a kind that a path looks for.
        const std::wstring kind = TextOf(entry, &IXMLDOMNode::get_baseName);
        if (std::ranges::none_of(paths, [&](const NamedChild& path) { return kind == path.kind; }) ||
            !isFramework(entry))
            continue;
        const auto name = attribute(entry, L"name");
        // The first colon divides the name, as substring-after would: `ns0000:Gloss` has it at 6
        // and leaves `Gloss`. A name without a colon matches no path.
        const size_t colon = name ? name->find(L':') : std::wstring::npos;
        if (colon == std::wstring::npos)
            continue;
        // Goes on after a match, since several paths may ask for different children of the same
        // entry.
        for (size_t at = 0; at < paths.size(); ++at) {
            const NamedChild& path = paths[at];
            if (kind != path.kind || std::wstring_view(*name).substr(colon + 1) != path.name)
                continue;
            for (const Node& child : ChildElements(entry)) {
                if (TextOf(child, &IXMLDOMNode::get_baseName) != path.child || !isFramework(child))
                    continue;
                // A child that lacks the wanted attribute adds nothing, so it does not count
                // towards the exactly one.
                if (!path.attribute)
                    selected[at].push_back(TextOf(child, &IXMLDOMNode::get_text));
                else if (auto text = attribute(child, path.attribute))
                    selected[at].push_back(*std::move(text));
            }
        }
    }
    // Results keep the order of `paths`. Matches are counted across all entries, so two entries of
    // the same kind and name with one such child each give an empty string.
    std::vector<std::wstring> texts;
    for (const std::vector<std::wstring>& found : selected)
        texts.push_back(found.size() == 1 ? found.front() : std::wstring());
    return texts;
}

// Works on the live nodes, unlike Select. A path that matches nothing changes nothing; when a
// removal throws, the earlier ones stay done.
void XmlDocument::Remove(const std::wstring& xpath) {
    for (const Node& node : Nodes(xpath)) {
        Node parent;
        Node removed;
        node->get_parentNode(&parent);
        RequireSuccess(parent ? parent->removeChild(node.Get(), &removed) : E_FAIL, "removing a node");
    }
}

}  // namespace standin
