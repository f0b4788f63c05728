#include "common/bstr.h"
#include "platform/print_schema.h"
#include "tests/driver/test_driver.h"
#include "uiplugin/features/schema/print_capabilities.h"
#include "uiplugin/features/schema/print_ticket.h"
#include "uiplugin/shell/ticket_snapshot.h"

namespace {

using Texts = std::vector<std::wstring>;

XmlDocument Document(const std::wstring& root, const std::wstring& content = {}) {
    return XmlDocument::WithRoot(root, L"urn:device", content);
}

std::wstring Referring(const std::wstring& property, const std::wstring& parameter) {
    return L"<psf:ScoredProperty name='" + property + L"'><psf:ParameterRef name='" + parameter +
           L"'/></psf:ScoredProperty>";
}

// Each property of the element as "name type value".
Texts Properties(const XmlDocument& document, const std::wstring& path) {
    Texts lines = document.Select(path + L"/psf:Property/@name");
    const Texts types = document.Select(path + L"/psf:Property/psf:Value/@xsi:type");
    const Texts values = document.Select(path + L"/psf:Property/psf:Value");
    for (size_t index = 0; index < lines.size(); ++index)
        lines[index] += L' ' + types.at(index) + L' ' + values.at(index);
    return lines;
}

HRESULT ResultOfWrapping(IXMLDOMDocument2* document) {
    return GuardedSchema([&] { return CPrintTicket(document).FindFeature(L"Any"); });
}

}  // namespace

TEST_CASE("names get the prefixes that the document declares") {
    const auto document = XmlDocument::Parse(
        L"<f:PrintTicket xmlns:i='"s + kSchemaInstanceNamespace + L"' xmlns:k='" + kKeywordNamespace + L"' xmlns:f='" +
        kFrameworkNamespace + L"' xmlns:s='" + kXmlSchemaNamespace +
        L"'><f:Feature name='k:PageOrientation'><f:Option name='k:Portrait'/></f:Feature></f:PrintTicket>");
    CPrintTicket ticket(document.get());
    const std::pair<std::wstring, std::wstring> prefixes[] = {
        {L"PageMediaSize", L"k:"}, {L"QKBorders", L"ns0000:"},   {L"PageQKTiles", L"ns0000:"},
        {L"JobQKA", L"ns0000:"},   {L"DocumentQKA", L"ns0000:"}, {L"JobTextAsBlack", L"ns0000:"},
        {L"False", L"ns0000:"},    {L"psk:Driver", L""},         {L"LateQK", L"k:"},
    };
    for (const auto& [name, prefix] : prefixes)
        CHECK(ticket.Qualify(name) == prefix + name);

    REQUIRE(ticket.ReplaceFeature(L"PageOrientation", L"Landscape") == S_OK);
    CHECK(OptionNames(document, L"k:PageOrientation") == Texts{L"k:Landscape"});
    XmlNode reference;
    XmlNode init;
    REQUIRE(ticket.SetParameterInit(L"JobCopies", SchemaType::Integer, L"3", reference, init) == S_OK);
    REQUIRE(ticket.AppendToRoot(init) == S_OK);
    CHECK(document.SelectOne(L"/*/psf:ParameterInit[@name='k:JobCopies']/psf:Value[.='3']/@xsi:type") == L"s:integer");

    CHECK(ResultOfWrapping(nullptr) == E_PENDING);
    CHECK(ResultOfWrapping(Document(L"PrintCapabilities").get()) == E_FAIL);
    CHECK(ResultOfWrapping(XmlDocument::Parse(L"<PrintTicket xmlns='"s + kFrameworkNamespace + L"'/>").get()) ==
          E_FAIL);
}

TEST_CASE("options and values are read wherever a ticket may put them") {
    const auto document = Document(
        L"PrintTicket",
        FeatureXml(L"psk:PageMediaSize", L"psk:ISOA4",
                   ScoredPropertyXml(L"psk:Width", -210) + Referring(L"psk:Height", L"psk:PageHeight") +
                       Referring(L"psk:Depth", L"psk:Missing")) +
            ParameterXml(L"psk:PageHeight", L"integer", L"297mm") +
            FeatureXml(L"ns0000:JobTextAsBlack", L"ns0000:True") +
            L"<psf:Feature name='psk:DocumentNUp'><psf:ScoredProperty name='psk:OptionName'><psf:Value>Four</psf:Value>"
            L"</psf:ScoredProperty>" +
            FeatureXml(L"ns0000:QKBorders", L"ns0000:QKOn") + FeatureXml(L"psk:Nameless", L"") + L"</psf:Feature>");
    const CPrintTicket ticket(document.get());
    std::wstring text;
    for (const auto& [feature, option] :
         {std::pair{L"PageMediaSize", L"psk:ISOA4"s}, {L"JobTextAsBlack", L"True"}, {L"DocumentNUp", L"Four"}}) {
        CHECK(ticket.GetSelectedOption(feature, text) == S_OK);
        CHECK(text == option);
    }
    CHECK(ticket.GetSubFeatureOption(L"DocumentNUp", L"QKBorders", text) == S_OK);
    CHECK(text == L"ns0000:QKOn");
    CHECK(ticket.GetSubFeatureOption(L"DocumentNUp", L"Nameless", text) == kSchemaNotFound);
    CHECK(ticket.GetSelectedOption(L"PageScaling", text) == kSchemaNotFound);
    CHECK(ticket.GetSelectedOption(L"", text) == E_INVALIDARG);
    CHECK(ticket.GetParameterInitValue(L"Missing", text) == S_FALSE);
    CHECK(text == L"ns0000:QKOn");

    int width = 0;
    int height = 0;
    CHECK(ticket.GetScoredPropertyInt(L"PageMediaSize", L"Width", width) == S_OK);
    CHECK(ticket.GetScoredPropertyInt(L"PageMediaSize", L"Height", height) == S_OK);
    CHECK(ticket.GetScoredPropertyInt(L"PageMediaSize", L"Depth", height) == kSchemaNotFound);
    CHECK(width == -210);
    CHECK(height == 297);

    const wchar_t* const papers[] = {L"NorthAmericaLetter", L"ISOA4"};
    size_t index = 9;
    CHECK(ticket.ReadOptionIndex(L"DocumentNUp", papers, index) == E_FAIL);
    CHECK(ticket.ReadOptionIndex(L"PageMediaSize", papers, index) == S_OK);
    CHECK(ticket.ReadOptionIndex(L"DocumentNUp", papers, index) == S_OK);
    CHECK(index == 1);
}

TEST_CASE("a ticket read through its index answers every query as the document's own queries do") {
    // Options that document order decides: a feature within one of its own name, a child that is no
    // option, an option wrapped in another namespace, and a property without a value.
    const auto document = Document(
        L"PrintTicket",
        L"<psf:Feature name='psk:A'>" + FeatureXml(L"psk:A", L"psk:Inner") +
            L"<psf:Option name='psk:Outer'/></psf:Feature>"
            L"<psf:Feature name='psk:B'><psf:ScoredProperty name='psk:OptionName'/>"
            L"<o:Wrap xmlns:o='urn:other'><psf:Option name='psk:Wrapped'/></o:Wrap>"
            L"<psf:ScoredProperty name='psk:OptionName'><psf:Value>ByName</psf:Value></psf:ScoredProperty>"
            L"<psf:Option name='psk:Later'/></psf:Feature>" +
            FeatureXml(L"psk:C", L"", Referring(L"psk:Size", L"psk:Ref") + ScoredPropertyXml(L"psk:Count", 7)) +
            L"<psf:ParameterInit name='psk:Ref'>42</psf:ParameterInit>" +
            ParameterXml(L"psk:Ref", L"string", L"Second") +
            L"<psf:Feature name='psk:D'><psf:Feature name='psk:E'><psf:ScoredProperty name='psk:OptionName'>"
            L"<psf:Value>Deep</psf:Value></psf:ScoredProperty></psf:Feature>" +
            ScoredPropertyXml(L"psk:Count", 3) + L"</psf:Feature>" + FeatureXml(L"psk:E", L"psk:Shallow") +
            ParameterXml(L"psk:Plain", L"integer", L"12"));
    const CPrintTicket queried(document.get());
    const CTicketReading indexed(document.get());

    using Query = std::function<HRESULT(const CPrintTicket&, std::wstring&)>;
    const auto selected = [](const wchar_t* feature) -> Query {
        return [=](const CPrintTicket& ticket, std::wstring& text) { return ticket.GetSelectedOption(feature, text); };
    };
    const auto sub = [](const wchar_t* feature, const wchar_t* inner) -> Query {
        return [=](const CPrintTicket& ticket, std::wstring& text) {
            return ticket.GetSubFeatureOption(feature, inner, text);
        };
    };
    const auto scored = [](const wchar_t* feature, const wchar_t* property) -> Query {
        return [=](const CPrintTicket& ticket, std::wstring& text) {
            return ticket.GetScoredPropertyValue(feature, property, text);
        };
    };
    const auto parameter = [](const wchar_t* name) -> Query {
        return [=](const CPrintTicket& ticket, std::wstring& text) { return ticket.GetParameterInitValue(name, text); };
    };
    const auto found = [](const wchar_t* feature) -> Query {
        return [=](const CPrintTicket& ticket, std::wstring&) { return ticket.FindFeature(feature); };
    };
    const struct {
        Query query;
        HRESULT result;
        std::wstring text;
    } kQueries[] = {
        {selected(L"A"), S_OK, L"psk:Inner"},
        {selected(L"B"), S_OK, L"ByName"},
        {selected(L"E"), S_OK, L"Deep"},
        {selected(L"Missing"), kSchemaNotFound, L"-"},
        {sub(L"A", L"A"), S_OK, L"psk:Inner"},
        {sub(L"D", L"E"), kSchemaNotFound, L"-"},
        {sub(L"E", L"D"), kSchemaNotFound, L"-"},
        {scored(L"C", L"Size"), S_OK, L"42"},
        {scored(L"C", L"Count"), S_OK, L"7"},
        {scored(L"D", L"Count"), S_OK, L"3"},
        {scored(L"A", L"Size"), kSchemaNotFound, L""},
        {scored(L"B", L"OptionName"), kSchemaNotFound, L""},
        {parameter(L"Ref"), S_FALSE, L"-"},
        {parameter(L"Plain"), S_OK, L"12"},
        {parameter(L"Missing"), S_FALSE, L"-"},
        {found(L"D"), S_OK, L"-"},
        {found(L"Missing"), kSchemaNotFound, L"-"},
    };
    for (const auto& [query, result, text] : kQueries) {
        std::wstring fromQueries = L"-";
        std::wstring fromIndex = L"-";
        CHECK(query(queried, fromQueries) == result);
        CHECK(fromQueries == text);
        CHECK(query(indexed, fromIndex) == result);
        CHECK(fromIndex == text);
    }
}

TEST_CASE("an index answers under the document's own prefixes, and a change through the ticket drops it") {
    const std::wstring framework = kFrameworkNamespace;
    const auto document = XmlDocument::Parse(
        L"<f:PrintTicket xmlns:f='" + framework + L"' xmlns:k='" + kKeywordNamespace +
        L"' xmlns:ns0000='urn:device'>"
        L"<f:Feature name='k:PageMediaSize'><f:Option name='k:ISOA4'><f:ScoredProperty name='k:MediaSizeWidth'>"
        L"<f:Value>210</f:Value></f:ScoredProperty></f:Option></f:Feature>"
        L"<Feature xmlns='" +
        framework +
        L"' name='k:Plain'><Option name='k:ByDefault'/></Feature>"
        L"<g:Feature xmlns:g='" +
        framework +
        L"' name='ns0000:QKBorders'><g:Option name='ns0000:QKOn'/></g:Feature>"
        L"<o:Feature xmlns:o='urn:other' name='k:Fake'><o:Option name='k:No'/></o:Feature>"
        L"<f:Feature name='psk:PageOrientation'><f:Option name='psk:Landscape'/></f:Feature>"
        L"<f:Feature name='k:Say&quot;Hi&apos;'><f:Option name='k:A&amp;B'/></f:Feature>"
        L"<f:Feature name='k:Twice'><f:Option name='k:First'/></f:Feature>"
        L"<f:Feature name='k:Twice'><f:Option name='k:Second'/></f:Feature>"
        L"<f:ParameterInit name='ns0000:PageQKCount'><f:Value>5</f:Value></f:ParameterInit></f:PrintTicket>");
    CPrintTicket queried(document.get());
    CTicketReading indexed(document.get());
    const std::initializer_list<const CPrintTicket*> tickets = {&queried, &indexed};

    const struct {
        std::wstring feature;
        HRESULT result;
        std::wstring option;
    } kBefore[] = {
        {L"PageMediaSize", S_OK, L"k:ISOA4"},
        {L"Plain", S_OK, L"k:ByDefault"},
        {L"QKBorders", S_OK, L"ns0000:QKOn"},
        {L"Fake", kSchemaNotFound, L"-"},
        {L"PageOrientation", kSchemaNotFound, L"-"},
        {L"psk:PageOrientation", S_OK, L"psk:Landscape"},
        {L"Say\"Hi'", S_OK, L"k:A&B"},
        {L"Twice", S_OK, L"k:First"},
    };
    for (const auto& [feature, result, option] : kBefore) {
        for (const CPrintTicket* ticket : tickets) {
            std::wstring text = L"-";
            CHECK(ticket->GetSelectedOption(feature, text) == result);
            CHECK(text == option);
        }
    }
    for (const CPrintTicket* ticket : tickets) {
        std::wstring text;
        CHECK(ticket->GetScoredPropertyValue(L"PageMediaSize", L"MediaSizeWidth", text) == S_OK);
        CHECK(text == L"210");
        CHECK(ticket->GetParameterInitValue(L"PageQKCount", text) == S_OK);
        CHECK(text == L"5");
    }

    // What the reading ticket itself changes, its later answers see.
    REQUIRE(indexed.ReplaceFeature(L"PageMediaSize", L"ISOA5") == S_OK);
    XmlNode feature;
    XmlNode option;
    REQUIRE(indexed.SetFeatureOption(L"Later", L"Soon", feature, option) == S_OK);
    REQUIRE(indexed.AppendToRoot(feature) == S_OK);
    for (const CPrintTicket* ticket : tickets) {
        std::wstring text;
        CHECK(ticket->GetSelectedOption(L"PageMediaSize", text) == S_OK);
        CHECK(text == L"k:ISOA5");
        CHECK(ticket->GetSelectedOption(L"Later", text) == S_OK);
        CHECK(text == L"k:Soon");
        CHECK(ticket->GetScoredPropertyValue(L"PageMediaSize", L"MediaSizeWidth", text) == kSchemaNotFound);
    }

    // A default that a document type gives is no attribute of the element.
    const auto typed = XmlDocument::Parse(
        L"<!DOCTYPE f:PrintTicket [<!ATTLIST f:Option name CDATA 'k:Given'>]>"
        L"<f:PrintTicket xmlns:f='" +
        framework + L"' xmlns:k='" + kKeywordNamespace + L"'>" + L"<f:Feature name='k:A'><f:Option/>" +
        L"<f:Feature name='k:B'><f:Option/></f:Feature></f:Feature></f:PrintTicket>");
    const CPrintTicket typedQueried(typed.get());
    const CTicketReading typedIndexed(typed.get());
    for (const CPrintTicket* ticket : std::initializer_list<const CPrintTicket*>{&typedQueried, &typedIndexed}) {
        std::wstring text = L"-";
        CHECK(ticket->GetSelectedOption(L"A", text) == S_OK);
        CHECK(text.empty());
        CHECK(ticket->GetSubFeatureOption(L"A", L"B", text) == kSchemaNotFound);
    }
}

TEST_CASE("a ticket written through one object loses a feature or parameter only where it stands in the ticket") {
    const std::wstring odd = L"Q\"u'o&<te";
    const Texts kept = {L"psk:Kept"};
    // Each step works on the ticket, and then the root's children have these names.
    using Step = std::function<HRESULT(CPrintTicket&, XmlNodes&)>;
    const auto build = [](const std::wstring& name) -> Step {
        return [=](CPrintTicket& ticket, XmlNodes& built) {
            return ticket.CreateFeatureElement(name, {}, built.emplace_back());
        };
    };
    const auto attachLast = [](CPrintTicket& ticket, XmlNodes& built) { return ticket.AppendToRoot(built.back()); };
    const auto remove = [](const std::wstring& name) -> Step {
        return [=](CPrintTicket& ticket, XmlNodes&) { return ticket.RemoveFeature(name); };
    };
    const auto removeInit = [](const std::wstring& name) -> Step {
        return [=](CPrintTicket& ticket, XmlNodes&) { return ticket.RemoveParameterInit(name); };
    };
    const auto buildInit = [](const std::wstring& name) -> Step {
        return [=](CPrintTicket& ticket, XmlNodes& built) {
            XmlNode reference;
            return ticket.SetParameterInit(name, SchemaType::Integer, L"2", reference, built.emplace_back());
        };
    };
    const struct {
        Step step;
        HRESULT result;
        Texts names;
    } kSteps[] = {
        {remove(L"Old"), S_FALSE, kept},
        {build(L"New"), S_OK, kept},
        {remove(L"New"), S_FALSE, kept},
        {attachLast, S_OK, {L"psk:Kept", L"psk:New"}},
        {build(L"New"), S_OK, {L"psk:Kept", L"psk:New"}},
        {remove(L"New"), S_FALSE, kept},
        {attachLast, S_OK, {L"psk:Kept", L"psk:New"}},
        {[](CPrintTicket&, XmlNodes& built) { return CPrintSchemaDocument::RemoveNode(built.back()); }, S_OK, kept},
        {remove(L"New"), S_FALSE, kept},
        {[](CPrintTicket& ticket, XmlNodes& built) {
             XmlNode option;
             const HRESULT result = ticket.SetFeatureOption(L"Holder", L"Solo", built.emplace_back(), option);
             return SUCCEEDED(result) ? ticket.AppendToRoot(built.back()) : result;
         },
         S_OK,
         {L"psk:Kept", L"psk:Holder"}},
        {remove(L"Solo"), S_FALSE, {L"psk:Kept", L"psk:Holder"}},
        {remove(L"Holder"), S_FALSE, kept},
        {build(odd), S_OK, kept},
        {attachLast, S_OK, {L"psk:Kept", L"psk:" + odd}},
        {remove(odd), S_FALSE, kept},
        {buildInit(L"PageQKPages"), S_OK, kept},
        {removeInit(L"PageQKPages"), S_FALSE, kept},
        {attachLast, S_OK, {L"psk:Kept", L"ns0000:PageQKPages"}},
        {buildInit(L"PageQKPages"), S_OK, {L"psk:Kept", L"ns0000:PageQKPages"}},
        {removeInit(L"PageQKPages"), S_FALSE, kept},
        {removeInit(L"OldParam"), S_FALSE, kept},
    };
    const std::wstring original = FeatureXml(L"psk:Kept", L"psk:K") +
                                  FeatureXml(L"psk:Old", L"psk:X", Referring(L"psk:P", L"psk:OldParam")) +
                                  ParameterXml(L"psk:OldParam", L"integer", L"1");
    const auto queriedDocument = Document(L"PrintTicket", original);
    const auto writtenDocument = Document(L"PrintTicket", original);
    CPrintTicket queried(queriedDocument.get());
    CTicketWriting written(writtenDocument.get());
    XmlNodes builtByQueried;
    XmlNodes builtByWritten;
    for (const auto& [step, result, names] : kSteps) {
        CHECK(step(queried, builtByQueried) == result);
        CHECK(queriedDocument.Select(L"/*/*/@name") == names);
        CHECK(step(written, builtByWritten) == result);
        CHECK(writtenDocument.Select(L"/*/*/@name") == names);
    }
}

TEST_CASE("a removed feature takes only its own parameters, whatever they are called") {
    const std::wstring hostile = L"psk:x&quot; or &quot;1&quot;=&quot;1";
    const auto document = Document(
        L"PrintTicket", FeatureXml(L"psk:PagePoster", L"psk:A", Referring(L"psk:P", L"ns0000:PageQKTiles")) +
                            FeatureXml(L"psk:PagePoster", L"psk:B", Referring(L"psk:P", hostile)) +
                            FeatureXml(L"psk:Other", L"psk:C", Referring(L"psk:P", L"psk:Kept")) +
                            ParameterXml(L"ns0000:PageQKTiles", L"string", L"1") +
                            ParameterXml(hostile, L"string", L"2") + ParameterXml(L"psk:Kept", L"string", L"3"));
    CHECK(CPrintTicket(document.get()).RemoveFeature(L"PagePoster") == S_FALSE);
    CHECK(document.Select(L"/*/*/@name") == Texts{L"psk:Other", L"psk:Kept"});

    const auto capabilities =
        Document(L"PrintCapabilities", FeatureXml(L"psk:A", L"psk:B", Referring(L"psk:P", L"psk:Size")) +
                                           L"<psf:ParameterDef name='psk:Size'/>");
    CHECK(CPrintCapabilities(capabilities.get()).RemoveFeature(L"A") == S_FALSE);
    CHECK(capabilities.Select(L"/*/*").empty());
}

TEST_CASE("capabilities describe features and parameters in the published form") {
    const auto document = Document(L"PrintCapabilities");
    CPrintCapabilities capabilities(document.get());
    XmlNode node;
    const KeywordEntry options[] = {{L"None", true, 7, true}, {L"Hidden", false}, {L"QKFit", true}};
    REQUIRE(capabilities.AddKeywordFeature({L"PageScaling", true, 12}, options, node) == S_OK);
    CHECK(capabilities.FindFeature(L"PageScaling") == kSchemaNotFound);
    capabilities.AppendToRoot(node);
    const ParameterDefRecord records[] = {{L"Whole", 0, ParameterKind::Integer, L"5", -1.9, 9.9, 0, L"percent"},
                                          {L"PageQKPart", 8, ParameterKind::Decimal, L"1", 0, 2.5, 0.25, L"inch"}};
    for (const ParameterDefRecord& record : records) {
        REQUIRE(capabilities.AddTypedParameterDef(record, node) == S_OK);
        capabilities.AppendToRoot(node);
    }
    CHECK(capabilities.AddParameterDef(L"Empty", L"Shown", L"", 0, 1, L"text", node) == E_INVALIDARG);
    capabilities.AppendToRoot(node);

    CHECK(OptionNames(document, L"psk:PageScaling") == Texts{L"psk:None", L"ns0000:QKFit"});
    CHECK(Properties(document, L"/*/psf:Feature") ==
          Texts{L"psk:DisplayName xsd:string 12", L"psf:SelectionType xsd:QName psk:PickOne"});
    CHECK(Properties(document, L"//psf:Option") ==
          Texts{L"psf:IdentityOption xsd:string True", L"psk:DisplayName xsd:string 7"});
    CHECK(Properties(document, L"/*/*[@name='psk:Whole']") ==
          Texts{L"psk:DataType xsd:QName xsd:integer", L"psk:DefaultValue xsd:string 5", L"psk:MaxValue xsd:integer 9",
                L"psk:MinValue xsd:integer -1", L"psk:Mandatory xsd:QName psk:Conditional",
                L"psk:UnitType xsd:string percent"});
    CHECK(Properties(document, L"/*/*[@name='ns0000:PageQKPart']") ==
          Texts{L"psk:DataType xsd:QName xsd:decimal", L"psk:DefaultValue xsd:string 1",
                L"psk:MaxValue xsd:decimal 2.50", L"psk:MinValue xsd:decimal 0.00",
                L"psk:Mandatory xsd:QName psk:Conditional", L"psk:UnitType xsd:string inch",
                L"psk:Multiple xsd:decimal 0.25", L"psk:DisplayName xsd:string 8"});
    CHECK(Properties(document, L"/*/*[@name='psk:Empty']").empty());
}

TEST_CASE("ticket texts convert from narrow text and grow only within their limits") {
    const std::pair<std::pair<const char*, int>, const wchar_t*> conversions[] = {
        {{nullptr, -1}, nullptr}, {{"", -1}, nullptr}, {{"abc", 0}, nullptr},
        {{"abc", -1}, L"abc"},    {{"abc", 2}, L"ab"},
    };
    for (const auto& [input, expected] : conversions) {
        const UniqueBstr wide = ToWide(input.first, input.second);
        CHECK((wide ? TextOfBstr(wide.get()) : L"<none>") == (expected ? expected : L"<none>"));
    }

    UniqueBstr text;
    CHECK(CTicketSnapshot::AppendBstr(text, L"abc", 2) == S_OK);
    CHECK(CTicketSnapshot::AppendBstr(text, L"cd", 1) == S_OK);
    CHECK(CTicketSnapshot::AppendBstr(text, nullptr, 0) == S_OK);
    CHECK(CTicketSnapshot::AppendBstr(text, nullptr, 1) == E_INVALIDARG);
    CHECK(CTicketSnapshot::AppendBstr(text, L"e", UINT_MAX) == E_OUTOFMEMORY);
    CHECK(TextOfBstr(text.get()) == L"abc");
}
