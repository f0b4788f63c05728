#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "common/bstr.h"
#include "uiplugin/features/schema/schema_document.h"

// The kinds of element of the framework that the index tells apart; every other element is Other.
enum class SchemaElement : unsigned char { Other, Feature, Option, ScoredProperty, Value, ParameterInit, ParameterRef };

// A name as a query gives it: a prefix and the rest, which together are the name attribute.
struct SchemaName {
    std::wstring_view prefix;
    std::wstring_view rest;
};

// The elements of a document that is only read, found by name without XPath. Every answer is the one that
// the matching query of CPrintSchemaDocument gives: the first match in document order. Positions are
// those of the elements in document order.
class CSchemaIndex : Pinned {
public:
    // Walks the document once. Throws CXDException when a node cannot be read.
    explicit CSchemaIndex(IXMLDOMDocument2* document);

    // The elements of this kind whose name attribute is the name, at any depth.
    std::span<const size_t> Named(SchemaElement element, SchemaName name) const;
    // Those of `elements` that lie somewhere inside one of `outer`.
    std::vector<size_t> Inside(std::span<const size_t> elements, std::span<const size_t> outer) const;
    // The first child of that kind.
    std::optional<size_t> Child(size_t parent, SchemaElement element) const;
    // The first of the features' options: an Option child, or the Value of a child property of that name.
    std::optional<size_t> Selection(std::span<const size_t> features, SchemaName optionProperty) const;

    const XmlNode& Node(size_t position) const { return elements_[position].node; }
    SchemaElement Kind(size_t position) const { return elements_[position].kind; }
    // The name attribute of a feature, option, property or parameter as it was read; none for a Value.
    std::optional<std::wstring_view> Name(size_t position) const;

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    struct Element {
        XmlNode node;
        size_t parent;
        SchemaElement kind = SchemaElement::Other;
        bool hasName = false;
        UniqueBstr name = {};
        size_t firstChild = kNone;
        size_t nextSibling = kNone;
    };
    struct NameOrder;

    bool Is(size_t position, SchemaElement kind) const { return elements_[position].kind == kind; }
    // Reads the kind and the name of a node of the framework.
    void Describe(Element& element) const;
    bool ReadName(const XmlNode& node, UniqueBstr& name) const;

    std::vector<Element> elements_;
    // The positions of the named elements, by kind and name, each name's in document order.
    std::vector<size_t> named_;
    UniqueBstr nameAttribute_;
    bool hasDocumentType_ = false;
};
