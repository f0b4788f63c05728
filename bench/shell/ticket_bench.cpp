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

std::wstring LocalNameOf(const Node& node) {
    UniqueBstr name;
    node->get_baseName(name.put());
    return TextOfBstr(name.get());
}

// Calls `visit` with each element among the children of `parent`, in their order.
template <typename Visit>
void ForEachChildElement(const Node& parent, Visit visit) {
    Node child;
    for (parent->get_firstChild(&child); child;) {
        if (DOMNodeType type = NODE_INVALID; child->get_nodeType(&type) == S_OK && type == NODE_ELEMENT)
            visit(child);
        Node next;
        child->get_nextSibling(&next);
        child = std::move(next);
    }
}

// A feature's name and its option's, and those of the features inside it.
size_t ReadFeature(const Node& feature) {
    size_t read = NameOf(feature).size();
    ForEachChildElement(feature, [&](const Node& child) {
        const std::wstring kind = LocalNameOf(child);
        if (kind == L"Option")
            read += NameOf(child).size();
        else if (kind == L"Feature")
            read += ReadFeature(child);
    });
    return read;
}

// Each feature with its option, and each parameter with its value, in one walk of the nodes.
size_t ReadFeatures(const standin::XmlDocument& ticket) {
    ComPtr<IXMLDOMElement> element;
    RequireSuccess(ticket.get()->get_documentElement(&element), "finding the root");
    const Node root = element;
    size_t read = 0;
    ForEachChildElement(root, [&](const Node& child) {
        const std::wstring kind = LocalNameOf(child);
        if (kind == L"Feature")
            read += ReadFeature(child);
        else if (kind == L"ParameterInit")
            read += NameOf(child).size() + TextOf(child).size();
    });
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

// The floor is the least that a round trip of a DEVMODE through a ticket does: the ticket is made (parsed
// from its text, the cheapest way to build the same document), each of its features' option and each
// parameter's value is read in one walk of the nodes, and the resulting settings are deflated into the block
// at the level that it is written with. The settings of a block that was unpacked before need not be
// inflated again, and the round trip's blocks are all that one, so the floor inflates nothing. A conversion
// must make the ticket's nodes, read every one of them back and write the block; none does less than this.
double MeasureTicketRoundTrip() {
    const standin::SamplePrinter printer;
    const standin::Devmode devmode = printer.DefaultDevmode();
    standin::UniversalDriver bound(printer.Name());
    bound.Provider();
    const auto roundTrip = [&] { bound.TicketToDevmode(bound.DevmodeToTicket(devmode), devmode); };
    const std::wstring ticket = bound.DevmodeToTicket(devmode).Text();
    const Bytes payload = Inflate(*FindPrivateDevmode(devmode.get()));
    const auto floor = [&] {
        const standin::XmlDocument parsed = standin::XmlDocument::Parse(ticket);
        Require(ReadFeatures(parsed) > 0, "reading the ticket");
        Deflate(payload);
    };
    return MedianRatio(roundTrip, floor);
}

const Benchmark ticketRoundTrip("ticket-round-trip", 3, MeasureTicketRoundTrip);

}  // namespace
