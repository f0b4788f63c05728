#include <zlib.h>

#include "bench/support/bench.h"
#include "common/bstr.h"
#include "platform/print_schema.h"
#include "standin/sample/sample_printer.h"

namespace {

using standin::Require;
using standin::RequireSuccess;
using Node = ComPtr<IXMLDOMNode>;

std::wstring TextOf(const Node& node) {
    UniqueBstr text;
    if (node)
        node->get_text(text.put());
    return TextOfBstr(text.get());
}

std::wstring NameOf(const Node& node) {
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    Node name;
    node->get_attributes(&attributes);
    attributes->getNamedItem(MakeBstr(L"name").get(), &name);
    return TextOf(name);
}

// Visits what the path selects below `from`.
template <typename Visit>
void ForEachNode(IXMLDOMNode* from, const wchar_t* xpath, Visit visit) {
    ComPtr<IXMLDOMNodeList> list;
    RequireSuccess(from->selectNodes(MakeBstr(xpath).get(), &list), "selecting");
    for (Node node; list->nextNode(node.ReleaseAndGetAddressOf()) == S_OK;)
        visit(node);
}

// Each feature with its option, and each parameter with its value.
size_t ReadFeatures(const standin::XmlDocument& ticket) {
    IXMLDOMDocument2* document = ticket.get();
    const std::wstring namespaces = std::wstring(L"xmlns:psf='") + kFrameworkNamespace + L'\'';
    document->setProperty(MakeBstr(L"SelectionLanguage").get(), UniqueVariant(L"XPath"));
    document->setProperty(MakeBstr(L"SelectionNamespaces").get(), UniqueVariant(namespaces.c_str()));
    size_t read = 0;
    ForEachNode(document, L"//psf:Feature", [&](const Node& feature) {
        Node option;
        feature->selectSingleNode(MakeBstr(L"psf:Option/@name").get(), &option);
        read += NameOf(feature).size() + TextOf(option).size();
    });
    ForEachNode(document, L"psf:PrintTicket/psf:ParameterInit",
                [&](const Node& parameter) { read += NameOf(parameter).size() + TextOf(parameter).size(); });
    return read;
}

Bytes Inflate(const PrivateDevmode& block) {
    Bytes payload(block.Blob.PlainSize);
    uLongf size = block.Blob.PlainSize;
    Require(uncompress(payload.data(), &size, block.Blob.Stream, block.Blob.CompressedSize) == Z_OK, "inflating");
    return payload;
}

void Deflate(const Bytes& payload) {
    SettingsBlob blob;
    uLongf size = sizeof blob.Stream;
    Require(
        compress2(blob.Stream, &size, payload.data(), static_cast<uLong>(payload.size()), Z_BEST_COMPRESSION) == Z_OK,
        "deflating");
}

// The floor is the work that no conversion either way can leave out: the DEVMODE's settings are
// inflated and deflated again at the level that the block is written with, and the ticket is parsed and
// serialised with the same XML library, reading each of its features and parameters through XPath once.
double MeasureTicketRoundTrip() {
    const standin::SamplePrinter printer;
    const standin::Devmode devmode = printer.DefaultDevmode();
    standin::UniversalDriver bound(printer.Name());
    bound.Provider();
    const auto roundTrip = [&] { bound.TicketToDevmode(bound.DevmodeToTicket(devmode), devmode); };
    const std::wstring ticket = bound.DevmodeToTicket(devmode).Text();
    const auto floor = [&] {
        const Bytes payload = Inflate(*FindPrivateDevmode(devmode.get()));
        const standin::XmlDocument parsed = standin::XmlDocument::Parse(ticket);
        Require(ReadFeatures(parsed) > 0 && !parsed.Text().empty(), "reading the ticket");
        Deflate(payload);
    };
    return MedianRatio(roundTrip, floor);
}

const Benchmark ticketRoundTrip("ticket-round-trip", 4, MeasureTicketRoundTrip);

}  // namespace
