#include <zlib.h>

#include <array>
#include <unordered_map>
#include <vector>

#include "bench/support/bench.h"
#include "common/bstr.h"
#include "platform/print_schema.h"
#include "standin/loader/override.h"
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

// Numbers for the names that a ticket gives its features and options, as a driver keeps them: a name read
// from the ticket is worth nothing until it is matched to the feature or option that it names.
using NameIds = std::unordered_map<std::wstring, int>;

int IdOf(const NameIds& ids, const std::wstring& name) {
    const auto found = ids.find(name);
    return found != ids.end() ? found->second : 0;
}

// The texts of what an option holds, where it has no name of its own to say what it is: the value of each
// of its scored properties (a count of pages on a side, say).
size_t ReadScoredValues(const Node& option) {
    size_t read = 0;
    ForEachChildElement(option, [&](const Node& property) {
        if (LocalNameOf(property) == L"ScoredProperty")
            read += NameOf(property).size() + TextOf(property).size();
    });
    return read;
}

// A feature's name and its option's, each matched to its number, and those of the features inside it.
size_t ReadFeature(const Node& feature, const NameIds& ids) {
    size_t read = IdOf(ids, NameOf(feature));
    ForEachChildElement(feature, [&](const Node& child) {
        const std::wstring kind = LocalNameOf(child);
        if (kind == L"Option") {
            const std::wstring option = NameOf(child);
            read += option.empty() ? ReadScoredValues(child) : IdOf(ids, option);
        } else if (kind == L"Feature") {
            read += ReadFeature(child, ids);
        }
    });
    return read;
}

// Each feature with its option, and each parameter with its value, in one walk of the nodes. The snapshot's
// text goes to `snapshot`.
size_t ReadFeatures(const standin::XmlDocument& ticket, const NameIds& ids, std::wstring& snapshot) {
    ComPtr<IXMLDOMElement> element;
    RequireSuccess(ticket.get()->get_documentElement(&element), "finding the root");
    const Node root = element;
    size_t read = 0;
    ForEachChildElement(root, [&](const Node& child) {
        const std::wstring kind = LocalNameOf(child);
        if (kind == L"Feature") {
            read += ReadFeature(child, ids);
        } else if (kind == L"ParameterInit") {
            std::wstring value = TextOf(child);
            read += NameOf(child).size() + value.size();
            if (NameOf(child).ends_with(L"PrivateDevmodeSnapshot"))
                snapshot = std::move(value);
        }
    });
    return read;
}

// Every feature's and option's name in the ticket, each with a number of its own.
NameIds NumberNames(const standin::XmlDocument& ticket) {
    NameIds ids;
    ComPtr<IXMLDOMNodeList> named;
    RequireSuccess(
        ticket.get()->selectNodes(MakeBstr(L"//*[local-name()='Feature' or local-name()='Option']").get(), &named),
        "finding the names");
    for (Node node; named->nextNode(&node) == S_OK;) {
        if (const std::wstring name = NameOf(node); !name.empty())
            ids.emplace(name, static_cast<int>(ids.size()) + 1);
    }
    return ids;
}

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::wstring EncodeBase64(ByteView bytes) {
    std::wstring text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        const DWORD group = DWORD{bytes[at]} << 16 | DWORD{bytes[at + 1]} << 8 | bytes[at + 2];
        text += {static_cast<wchar_t>(kDigits[group >> 18]), static_cast<wchar_t>(kDigits[group >> 12 & 63]),
                 static_cast<wchar_t>(kDigits[group >> 6 & 63]), static_cast<wchar_t>(kDigits[group & 63])};
    }
    if (const size_t rest = bytes.size() - at; rest > 0) {
        const DWORD group = DWORD{bytes[at]} << 16 | (rest > 1 ? DWORD{bytes[at + 1]} << 8 : 0);
        text += {static_cast<wchar_t>(kDigits[group >> 18]), static_cast<wchar_t>(kDigits[group >> 12 & 63]),
                 rest > 1 ? static_cast<wchar_t>(kDigits[group >> 6 & 63]) : L'=', L'='};
    }
    return text;
}

Bytes DecodeBase64(std::wstring_view text) {
    static const auto kValues = [] {
        std::array<BYTE, 128> values{};
        for (BYTE digit = 0; digit < 64; ++digit)
            values[kDigits[digit]] = digit;
        return values;
    }();
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    DWORD bits = 0;
    int count = 0;
    for (const wchar_t character : text) {
        if (character == L'=' || character >= 128)
            break;
        bits = bits << 6 | kValues[character];
        if ((count += 6) >= 8)
            bytes.push_back(static_cast<BYTE>(bits >> (count -= 8)));
    }
    return bytes;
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

// The floor is the least that a round trip of a DEVMODE through a ticket does, whatever the driver keeps
// between the two conversions:
// - the DEVMODE's settings are unpacked from its block, once: nothing else says what they are;
// - the ticket is made, parsed from its text, the cheapest way to build the same document, and its snapshot
//   of the block is written in base64, which is what the ticket carries;
// - each of its features' option and each parameter's value is read in one walk of the nodes, and every
//   name that the walk reads is matched to the feature or option that it names, through a hash table made
//   beforehand; an option without a name is read by its scored properties' values;
// - the snapshot is read back from its base64: the ticket may carry another block than the one it was made of;
// - the resulting settings are packed into the block at the level that it is written with;
// - the traces that the conversions are to write go to the debugger, recorded from one round trip and written
//   again, text for text.
// A conversion must do all of this; none does less.
double MeasureTicketRoundTrip() {
    const standin::SamplePrinter printer;
    const standin::Devmode devmode = printer.DefaultDevmode();
    standin::UniversalDriver bound(printer.Name());
    bound.Provider();
    const auto roundTrip = [&] { bound.TicketToDevmode(bound.DevmodeToTicket(devmode), devmode); };
    const std::wstring ticket = bound.DevmodeToTicket(devmode).Text();
    const PrivateDevmode& block = *FindPrivateDevmode(devmode.get());
    const NameIds ids = NumberNames(standin::XmlDocument::Parse(ticket));
    std::vector<std::wstring> traces;
    {
        const auto recording = STANDIN_OVERRIDE(OutputDebugStringW, [&](auto next, const wchar_t* text) {
            traces.emplace_back(text);
            next(text);
        });
        roundTrip();
    }
    Require(!traces.empty(), "recording the traces");
    const auto floor = [&] {
        for (const std::wstring& trace : traces)
            OutputDebugStringW(trace.c_str());
        const Bytes payload = Inflate(block);
        const std::wstring written = EncodeBase64(BytesOf(block));
        const standin::XmlDocument parsed = standin::XmlDocument::Parse(ticket);
        std::wstring snapshot;
        Require(ReadFeatures(parsed, ids, snapshot) > 0 && snapshot.size() == written.size(), "reading the ticket");
        Require(DecodeBase64(snapshot).size() == sizeof block, "reading the snapshot");
        Deflate(payload);
    };
    return MedianRatio(roundTrip, floor);
}

const Benchmark ticketRoundTrip("ticket-round-trip", 2, MeasureTicketRoundTrip);

}  // namespace
