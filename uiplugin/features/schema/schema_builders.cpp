// The elements that a document can be given.

#include "common/bstr.h"
#include "common/text.h"
#include "platform/print_schema.h"
#include "uiplugin/features/schema/schema_document.h"

namespace {

constexpr wchar_t kNameAttribute[] = L"name";
constexpr wchar_t kProperty[] = L"Property";
constexpr wchar_t kScoredProperty[] = L"ScoredProperty";

// createNode takes the node type as a variant, hence the VT_I4. The namespace is fixed here, when
// the node is made. Whatever `node` held before is released, and the new node is not yet part of
// the tree.
HRESULT CreateNode(IXMLDOMDocument2& document, DOMNodeType type, const std::wstring& name, const std::wstring& uri,
                   XmlNode& node) {
    UniqueVariant kind;
    kind.vt = VT_I4;
    kind.lVal = type;
    return document.createNode(kind, MakeBstr(name).get(), MakeBstr(uri).get(), node.ReleaseAndGetAddressOf());
}

// The node is used without a test, so callers must pass one that exists.
template <typename Interface>
HRESULT QueryNode(const XmlNode& node, REFIID id, ComPtr<Interface>& result) {
    return node->QueryInterface(id, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()));
}

std::wstring BoundText(ParameterKind kind, double value) {
    // The clamp comes before the cast because a double outside the range of int has no defined
    // conversion. The fraction is cut off: 12.9 gives "12".
    if (kind != ParameterKind::Decimal)
        return std::to_wstring(static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX)));
    // Going through float limits the value to that precision, so 16777217 gives "16777216.00".
    // Small values just get their two decimals, as 2.5 gives "2.50".
    std::wstring text = Format(L"%.2f", static_cast<double>(static_cast<float>(value)));
    // The host program may have chosen a locale with a decimal comma.
    std::ranges::replace(text, L',', L'.');
    return text;
}

}  // namespace

// The name must bring its own prefix, and the namespace has to be the one that prefix stands for.
// The element still has to be attached with AppendChild.
HRESULT CPrintSchemaDocument::CreateElement(Text qualifiedName, Text uri, XmlNode& element) {
    if (qualifiedName.empty() || uri.empty())
        return E_INVALIDARG;
    return CreateNode(*document_.Get(), NODE_ELEMENT, qualifiedName, uri, element);
}

HRESULT CPrintSchemaDocument::CreateFrameworkElement(const wchar_t* element, XmlNode& node) {
    const std::wstring_view name = element;
    // Given no source text, SysAllocStringLen reserves the characters and sets the terminator
    // behind them, so only the two parts need to be copied in.
    const UniqueBstr qualified(SysAllocStringLen(nullptr, static_cast<UINT>(framework_.size() + name.size())));
    // Running out of memory is thrown, while a failed createNode comes back as a result, so
    // callers have to reckon with both.
    if (!qualified)
        throw CXDException(E_OUTOFMEMORY);
    // The inner copy returns the place behind the prefix, where the outer one puts the name.
    std::ranges::copy(name, std::ranges::copy(framework_, qualified.get()).out);
    UniqueVariant kind;
    kind.vt = VT_I4;
    kind.lVal = NODE_ELEMENT;
    return document_->createNode(kind, qualified.get(), frameworkUri_.get(), node.ReleaseAndGetAddressOf());
}

// The way for attributes with a namespace, such as the type of a Value: the attribute is made as a
// node, given its value and then attached.
HRESULT CPrintSchemaDocument::SetAttribute(const XmlNode& element, Text qualifiedName, Text uri, Text value) {
    if (!element)
        return E_POINTER;
    if (qualifiedName.empty())
        return E_INVALIDARG;
    // Only the plain, unprefixed name attribute is noted, and only when names_ is set.
    // SetNewAttribute does the same, so a name is noted whichever of the two sets it.
    if (names_ && qualifiedName == kNameAttribute)
        NoteName(element, value);
    XmlNode node;
    ComPtr<IXMLDOMElement> owner;
    ComPtr<IXMLDOMAttribute> attribute;
    ComPtr<IXMLDOMAttribute> replaced;
    HRESULT result = QueryNode(element, kIidXmlElement, owner);
    if (SUCCEEDED(result))
        result = CreateNode(*document_.Get(), NODE_ATTRIBUTE, qualifiedName, uri, node);
    if (SUCCEEDED(result))
        result = QueryNode(node, kIidXmlAttribute, attribute);
    if (SUCCEEDED(result))
        result = attribute->put_value(UniqueVariant(value.c_str()));
    // An attribute of the same name is replaced. The old one comes back in `replaced`, which
    // releases it.
    return SUCCEEDED(result) ? owner->setAttributeNode(attribute.Get(), &replaced) : result;
}

// The shorter way for attributes without a namespace. The element must exist, as it is not tested
// here.
HRESULT CPrintSchemaDocument::SetNewAttribute(const XmlNode& element, Text name, Text value) {
    if (names_ && name == kNameAttribute)
        NoteName(element, value);
    ComPtr<IXMLDOMElement> owner;
    const HRESULT result = QueryNode(element, kIidXmlElement, owner);
    return SUCCEEDED(result) ? owner->setAttribute(MakeBstr(name).get(), UniqueVariant(value.c_str())) : result;
}

// Takes the name with its prefix already in place: CreateQualified gets that from Qualify,
// CreateFrameworkProperty from framework_.
HRESULT CPrintSchemaDocument::CreateNamed(const wchar_t* element, Text qualifiedName, XmlNode& node) {
    const HRESULT result = CreateFrameworkElement(element, node);
    return SUCCEEDED(result) ? SetNewAttribute(node, kNameAttribute, qualifiedName) : result;
}

HRESULT CPrintSchemaDocument::CreateQualified(const wchar_t* element, Text name, XmlNode& node) {
    // Clearing first means that an empty name does not leave the caller with a node from an
    // earlier call.
    node.Reset();
    return name.empty() ? E_INVALIDARG : CreateNamed(element, Qualify(name), node);
}

// Empty values are refused, which reaches far: a property or a parameter definition with an empty
// text fails with E_INVALIDARG. Callers with an optional text must leave the property out, as
// AppendDisplayName does.
HRESULT CPrintSchemaDocument::AppendValue(const XmlNode& parent, Text type, Text value) {
    if (type.empty() || value.empty())
        return E_INVALIDARG;
    XmlNode node;
    HRESULT result = CreateFrameworkElement(L"Value", node);
    // Both the attribute and its value carry a prefix: instance_ for the attribute's name, schema_
    // for the type it names.
    if (SUCCEEDED(result))
        result = SetAttribute(node, instance_ + L"type", kSchemaInstanceNamespace, schema_ + type);
    if (SUCCEEDED(result))
        result = node->put_text(MakeBstr(value).get());
    return SUCCEEDED(result) ? AppendChild(parent, node) : result;
}

// All of them, or none.
HRESULT CPrintSchemaDocument::AppendProperties(const XmlNode& parent, const std::vector<PropertyText>& properties) {
    // The first loop builds every property before the second touches the parent, so an empty value
    // in the third property leaves the parent without the first two as well.
    XmlNodes nodes;
    for (const auto& [name, type, value] : properties) {
        // The new slot's reference is used up within this call, before the next emplace_back can
        // move the slots.
        if (const HRESULT result = AddProperty(name, type, value, nodes.emplace_back()); FAILED(result))
            return result;
    }
    for (const XmlNode& node : nodes) {
        if (const HRESULT result = AppendChild(parent, node); FAILED(result))
            return result;
    }
    return S_OK;
}

HRESULT CPrintSchemaDocument::AppendFrameworkProperty(const XmlNode& parent, Text name, Text type, Text value) {
    XmlNode property;
    const HRESULT result = AddFrameworkProperty(name, type, value, property);
    return SUCCEEDED(result) ? AppendChild(parent, property) : result;
}

HRESULT CPrintSchemaDocument::AppendDisplayName(const XmlNode& parent, Text displayName) {
    // No display name counts as success, so callers can pass an empty text for elements that show
    // none.
    return displayName.empty() ? S_OK : AppendProperties(parent, {{L"DisplayName", SchemaType::String, displayName}});
}

HRESULT CPrintSchemaDocument::CreateFeatureElement(Text name, Text displayName, XmlNode& feature) {
    const HRESULT result = CreateQualified(L"Feature", name, feature);
    return SUCCEEDED(result) ? AppendDisplayName(feature, displayName) : result;
}

// Adds the selection type that AddFeatureOption leaves out. A feature made for a ticket therefore
// has only its option, while one made here also says that one option is to be picked.
HRESULT CPrintSchemaDocument::AddFeature(Text name, Text displayName, XmlNode& feature) {
    const HRESULT result = CreateFeatureElement(name, displayName, feature);
    if (FAILED(result))
        return result;
    return AppendFrameworkProperty(feature, L"SelectionType", SchemaType::QName, keyword_ + L"PickOne");
}

// An empty name gives an option without a name attribute, which SetFeatureOption relies on to name
// it later.
HRESULT CPrintSchemaDocument::AddOption(Text name, Text displayName, bool isIdentity, XmlNode& option) {
    HRESULT result =
        name.empty() ? CreateFrameworkElement(L"Option", option) : CreateQualified(L"Option", name, option);
    // The mark is written only for identity options. For the others it is absent, not "False".
    if (SUCCEEDED(result) && isIdentity)
        result = AppendFrameworkProperty(option, L"IdentityOption", SchemaType::String, L"True");
    return SUCCEEDED(result) ? AppendDisplayName(option, displayName) : result;
}

// The option is already inside the feature on return, and both stay reachable, so a caller can go
// on filling the option. Attaching the feature to the document is left to the caller.
HRESULT CPrintSchemaDocument::AddFeatureOption(Text featureName, XmlNode& feature, XmlNode& option) {
    HRESULT result = CreateFeatureElement(featureName, {}, feature);
    if (SUCCEEDED(result))
        result = AddOption({}, {}, false, option);
    return SUCCEEDED(result) ? AppendChild(feature, option) : result;
}

HRESULT CPrintSchemaDocument::SetFeatureOption(Text featureName, Text optionName, XmlNode& feature, XmlNode& option) {
    // The option's name is tested first, so that nothing is built for an empty one.
    const HRESULT result = optionName.empty() ? E_INVALIDARG : AddFeatureOption(featureName, feature, option);
    // The option is named after it was attached, which works because `option` refers to the very
    // node inside the feature.
    return SUCCEEDED(result) ? SetNewAttribute(option, kNameAttribute, Qualify(optionName)) : result;
}

HRESULT CPrintSchemaDocument::CreatePropertyElement(Text name, XmlNode& property) {
    return CreateQualified(kProperty, name, property);
}

HRESULT CPrintSchemaDocument::CreateScoredPropertyElement(Text name, XmlNode& property) {
    return CreateQualified(kScoredProperty, name, property);
}

// For names that belong to the framework itself, such as SelectionType: they get framework_ as
// prefix and do not pass through Qualify.
HRESULT CPrintSchemaDocument::CreateFrameworkProperty(Text name, XmlNode& property) {
    return name.empty() ? E_INVALIDARG : CreateNamed(kProperty, framework_ + name, property);
}

// When the value is refused, `property` still holds the element without a value, so it may be used
// only after success. The two methods below behave alike.
HRESULT CPrintSchemaDocument::AddProperty(Text name, Text type, Text value, XmlNode& property) {
    const HRESULT result = CreatePropertyElement(name, property);
    return SUCCEEDED(result) ? AppendValue(property, type, value) : result;
}

HRESULT CPrintSchemaDocument::AddScoredProperty(Text name, Text type, Text value, XmlNode& property) {
    const HRESULT result = CreateScoredPropertyElement(name, property);
    return SUCCEEDED(result) ? AppendValue(property, type, value) : result;
}

HRESULT CPrintSchemaDocument::AddFrameworkProperty(Text name, Text type, Text value, XmlNode& property) {
    const HRESULT result = CreateFrameworkProperty(name, property);
    return SUCCEEDED(result) ? AppendValue(property, type, value) : result;
}

// Makes a ScoredProperty, not a Property, although the name does not say so.
HRESULT CPrintSchemaDocument::AddStringProperty(Text name, Text value, XmlNode& property) {
    return AddScoredProperty(name, SchemaType::String, value, property);
}

HRESULT CPrintSchemaDocument::AddIntegerScoredProperty(Text name, int value, XmlNode& property) {
    return GuardedSchema(
        [&] { return AddScoredProperty(name, SchemaType::Integer, std::to_wstring(value), property); });
}

HRESULT CPrintSchemaDocument::CreateParameterRef(Text name, XmlNode& reference) {
    return CreateQualified(L"ParameterRef", name, reference);
}

// The reference and the value share one name, which ties them together. Neither is attached here,
// as they belong in different places of the ticket.
HRESULT CPrintSchemaDocument::SetParameterInit(Text name, Text type, Text value, XmlNode& reference, XmlNode& init) {
    // Both are cleared before the first test, so a refused type or value leaves no node from an
    // earlier call in either.
    reference.Reset();
    init.Reset();
    HRESULT result = type.empty() || value.empty() ? E_INVALIDARG : CreateParameterRef(name, reference);
    if (SUCCEEDED(result))
        result = CreateQualified(L"ParameterInit", name, init);
    return SUCCEEDED(result) ? AppendValue(init, type, value) : result;
}

HRESULT CPrintSchemaDocument::AddParameterDef(Text name, Text displayName, Text defaultValue, int minLength,
                                              int maxLength, Text unitType, XmlNode& definition) {
    // The fields not named here keep the record's defaults. A double holds every int exactly, so
    // the lengths arrive unchanged.
    const HRESULT result = AddTypedParameterDef({.name = name,
                                                 .defaultValue = defaultValue,
                                                 .minimum = static_cast<double>(minLength),
                                                 .maximum = static_cast<double>(maxLength),
                                                 .unitType = unitType},
                                                definition);
    return SUCCEEDED(result) ? AppendDisplayName(definition, displayName) : result;
}

HRESULT CPrintSchemaDocument::AddTypedParameterDef(const ParameterDefRecord& record, XmlNode& definition) {
    HRESULT result = CreateQualified(L"ParameterDef", record.name, definition);
    if (FAILED(result))
        return result;
    const ParameterKind kind = record.kind;
    // Relies on Decimal being the last kind: one added behind it is refused until this test and
    // the choices below know it.
    if (kind > ParameterKind::Decimal)
        return E_INVALIDARG;

    const bool isString = kind == ParameterKind::String;
    // A string's bounds are lengths, so they are integers even though its data type is not. A
    // maximum of 64 becomes MaxLength "64" for a string, and MaxValue "64.00" for a decimal.
    const std::wstring boundType = kind == ParameterKind::Decimal ? SchemaType::Decimal : SchemaType::Integer;
    std::vector<PropertyText> properties = {
        {L"DataType", SchemaType::QName, schema_ + (isString ? SchemaType::String : boundType)},
        {L"DefaultValue", SchemaType::String, record.defaultValue},
        {isString ? L"MaxLength" : L"MaxValue", boundType, BoundText(kind, record.maximum)},
        {isString ? L"MinLength" : L"MinValue", boundType, BoundText(kind, record.minimum)},
        {L"Mandatory", SchemaType::QName, keyword_ + L"Conditional"},
        {L"UnitType", SchemaType::String, record.unitType},
    };
    // An integer step below 1 would be cut to "0", so it is left out, whereas a decimal one may be
    // any positive number. Strings have no step.
    if ((kind == ParameterKind::Integer && record.multiple >= 1) ||
        (kind == ParameterKind::Decimal && record.multiple > 0))
        properties.push_back({L"Multiple", boundType, BoundText(kind, record.multiple)});

    std::wstring displayName;
    result = AppendProperties(definition, properties);
    // The display name comes last and is optional: an empty text adds none, but a failed lookup
    // fails the definition.
    if (SUCCEEDED(result))
        result = IntToText(record.displayNumber, displayName);
    return SUCCEEDED(result) ? AppendDisplayName(definition, displayName) : result;
}
