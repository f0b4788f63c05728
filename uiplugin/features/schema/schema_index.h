#pragma once

#include <map>
#include <optional>
#include <span>

#include "uiplugin/features/schema/schema_document.h"

// The elements of a document that is only read, found by name without XPath. Every answer is the one that
// the matching query of CPrintSchemaDocument gives: the first match in document order. Positions are
// those of the elements in document order.
class CSchemaIndex : Pinned {
public:
    // Walks the document once. Throws CXDException when a node cannot be read.
    explicit CSchemaIndex(IXMLDOMDocument2* document);

    // The framework's elements of this kind whose name attribute is `name`, at any depth.
    std::span<const size_t> Named(const wchar_t* element, const std::wstring& name) const;
    // Those of `elements` that lie somewhere inside one of `outer`.
    std::vector<size_t> Inside(std::span<const size_t> elements, std::span<const size_t> outer) const;
    // The first child of the framework of that kind.
    std::optional<size_t> Child(size_t parent, const wchar_t* element) const;
    // The first of the features' options: an Option child, or the Value of a child property of that name.
    std::optional<size_t> Selection(std::span<const size_t> features, const std::wstring& optionProperty) const;

    const XmlNode& Node(size_t position) const { return elements_[position].node; }

private:
    struct Element {
        XmlNode node;
        size_t parent;
        // Empty outside the framework.
        std::wstring kind = {};
        std::optional<std::wstring> name = {};
        std::vector<size_t> children = {};
    };

    bool Is(size_t position, const wchar_t* kind) const { return elements_[position].kind == kind; }

    std::vector<Element> elements_;
    std::map<std::pair<std::wstring, std::wstring>, std::vector<size_t>> named_;
};
