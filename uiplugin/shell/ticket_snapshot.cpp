/*
 * Stores a private block in a print ticket as base64 text under one parameter name, and takes it
 * back. On the way out the bytes of the block are encoded as they are and replace an earlier
 * snapshot. On the way in the text is decoded up to the size of a block, and the result must pass
 * the header and checksum tests before it overwrites the caller's block. The capabilities define
 * the same parameter, so the three directions have to agree on its name. Two helpers for BSTR text
 * stand beside this.
 */
#include "uiplugin/shell/ticket_snapshot.h"

#include <algorithm>
#include <array>

#include "common/bstr.h"
#include "common/bytes.h"
#include "common/guarded.h"
#include "common/text.h"
#include "uiplugin/features/schema/print_capabilities.h"
#include "uiplugin/features/schema/print_ticket.h"

namespace {

constexpr wchar_t kSnapshotParameter[] = L"PageQKPrivateDevmodeSnapshot";
constexpr int kLongestSnapshot = 174760;

// The place of a character is its value, 0 to 63. The encoder indexes this text and the decoder's
// table is built from it, so the two cannot drift apart.
constexpr std::wstring_view kBase64Digits = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kDigitBits = 6;
// A group of three bytes is written as four digits.
constexpr size_t kGroupBytes = 3;
constexpr size_t kGroupDigits = 4;

// Three bytes a group of four digits; a last group of one or two bytes is padded.
std::wstring EncodeBase64(ByteView bytes) {
    // Rounds up to whole groups and fills them with padding: 4 bytes give 2 groups, 8 characters.
    // The digits then overwrite the front, and what is left over stays as padding.
    std::wstring text((bytes.size() + kGroupBytes - 1) / kGroupBytes * kGroupDigits, L'=');
    wchar_t* digit = text.data();
    // The first `count` digits of a group, most significant first.
    const auto put = [&](DWORD group, size_t count) {
        // The shift runs 18, 12, 6, 0, and the remainder by 64 keeps the low six bits.
        for (int shift = (kGroupDigits - 1) * kDigitBits; count-- > 0; shift -= kDigitBits)
            *digit++ = kBase64Digits[(group >> shift) % kBase64Digits.size()];
    };
    const auto byteAt = [&](size_t at, size_t place) {
        return DWORD{bytes[at]} << (kGroupBytes - 1 - place) * CHAR_BIT;
    };
    // A single byte 0x4D becomes the group 0x4D0000, whose first two digits are 19 and 16, so the
    // text is "TQ==".
    size_t at = 0;
    for (; at + kGroupBytes <= bytes.size(); at += kGroupBytes)
        put(byteAt(at, 0) | byteAt(at + 1, 1) | byteAt(at + 2, 2), kGroupDigits);
    // A last group of one or two bytes needs one digit more than it has bytes.
    if (const size_t rest = bytes.size() - at; rest > 0)
        put(byteAt(at, 0) | (rest > 1 ? byteAt(at + 1, 1) : 0), rest + 1);
    return text;
}

constexpr BYTE kNoDigit = 0xFF;

// The value of each character below 128 as a digit.
constexpr auto kDigitValues = [] {
    std::array<BYTE, 128> values{};
    // Zero is the value of "A", so characters that are no digits need a mark of their own.
    values.fill(kNoDigit);
    for (size_t digit = 0; digit < kBase64Digits.size(); ++digit)
        values[kBase64Digits[digit]] = static_cast<BYTE>(digit);
    return values;
}();

BYTE DigitValue(wchar_t character) {
    return static_cast<size_t>(character) < kDigitValues.size() ? kDigitValues[character] : kNoDigit;
}

// Stops at the padding, at whatever else is no digit, or once it has `most` bytes.
Bytes DecodeBase64(std::wstring_view text, size_t most) {
    Bytes bytes;
    // An upper bound, capped by what the caller accepts: 7 digits reserve 3 + 2 = 5 bytes.
    bytes.reserve(std::min(text.size() / kGroupDigits * kGroupBytes + kGroupBytes - 1, most));
    size_t at = 0;
    // Whole groups first, while there is room for their bytes.
    for (; at + kGroupDigits <= text.size() && bytes.size() + kGroupBytes <= most; at += kGroupDigits) {
        const BYTE digits[] = {DigitValue(text[at]), DigitValue(text[at + 1]), DigitValue(text[at + 2]),
                               DigitValue(text[at + 3])};
        // The position is not advanced, so the loop below goes through this group again digit by
        // digit and keeps the bytes before the padding.
        if (std::ranges::find(digits, kNoDigit) != std::end(digits))
            break;
        const DWORD group = DWORD{digits[0]} << 3 * kDigitBits | DWORD{digits[1]} << 2 * kDigitBits |
                            DWORD{digits[2]} << kDigitBits | digits[3];
        bytes.insert(bytes.end(), {static_cast<BYTE>(group >> 2 * CHAR_BIT), static_cast<BYTE>(group >> CHAR_BIT),
                                   static_cast<BYTE>(group)});
    }
    DWORD bits = 0;
    int count = 0;
    for (const wchar_t character : text.substr(at)) {
        const BYTE digit = DigitValue(character);
        if (digit == kNoDigit || bytes.size() == most)
            break;
        // Count is the number of bits not yet written. For "TQ==", T leaves 6 and Q makes 12: the
        // upper 8 give 0x4D, 4 remain, and the padding ends the loop. Bits already written are
        // dropped by the cast to BYTE.
        bits = bits << kDigitBits | static_cast<DWORD>(digit);
        if ((count += kDigitBits) >= CHAR_BIT)
            bytes.push_back(static_cast<BYTE>(bits >> (count -= CHAR_BIT)));
    }
    return bytes;
}

}  // namespace

UniqueBstr ToWide(const char* text, int length) {
    UniqueBstr result;
    Guarded([&] {
        // Any negative length means terminated text. A null text gives no BSTR.
        const std::wstring wide = text ? Widen({text, length < 0 ? std::strlen(text) : length}) : L"";
        if (!wide.empty())
            result = MakeBstr(wide);
    });
    return result;
}

HRESULT CTicketSnapshot::ConvertDevModeToPrintTicket(const PrivateDevmode& block, IXMLDOMDocument2* document) {
    CPrintTicket ticket(document);
    return ConvertDevModeToPrintTicket(block, ticket);
}

HRESULT CTicketSnapshot::ConvertDevModeToPrintTicket(const PrivateDevmode& block, CPrintTicket& ticket) {
    XmlNode reference;
    XmlNode init;
    // Removed first, so that the ticket does not end up with two snapshots.
    HRESULT result = ticket.RemoveParameterInit(kSnapshotParameter);
    if (SUCCEEDED(result))
        result = ticket.SetParameterInit(kSnapshotParameter, SchemaType::String, EncodeBase64(BytesOf(block)),
                                         reference, init);
    return SUCCEEDED(result) ? ticket.AppendToRoot(init) : result;
}

HRESULT CTicketSnapshot::ConvertPrintTicketToDevMode(IXMLDOMDocument2* document, PrivateDevmode& block) {
    return ConvertPrintTicketToDevMode(CPrintTicket(document), block);
}

HRESULT CTicketSnapshot::ConvertPrintTicketToDevMode(const CPrintTicket& ticket, PrivateDevmode& block) {
    std::wstring text;
    // Compares with S_OK because S_FALSE also counts as success but brings no snapshot to decode.
    if (const HRESULT result = ticket.GetParameterInitValue(kSnapshotParameter, text); result != S_OK)
        return result;
    // What follows a whole block is not the block's.
    const Bytes bytes = DecodeBase64(text, sizeof block);
    const auto snapshot = ByteReader(bytes).Read<PrivateDevmode>();
    // The checksum travels inside the block and is not computed when the ticket is written, so a
    // block whose checksum was stale then is refused here.
    if (!snapshot || !HasPrivateDevmodeHeader(*snapshot) || !VerifyDevmodeBlobChecksum(&*snapshot))
        return S_FALSE;
    block = *snapshot;
    return S_OK;
}

HRESULT CTicketSnapshot::CompletePrintCapabilities(IXMLDOMDocument2* document) {
    CPrintCapabilities capabilities(document);
    XmlNode definition;
    const HRESULT result =
        capabilities.AddParameterDef(kSnapshotParameter, {}, L"HelloThere", 0, kLongestSnapshot, L"base64", definition);
    return SUCCEEDED(result) ? capabilities.AppendToRoot(definition) : result;
}

HRESULT CTicketSnapshot::AppendBstr(UniqueBstr& text, const wchar_t* more, UINT length) {
    if (!more)
        return length == 0 ? S_OK : E_INVALIDARG;
    // Compares with the room left, since adding the two lengths could wrap. Together they may
    // reach 1073741823 characters, which keeps the byte count within an int.
    if (length > INT_MAX / sizeof(wchar_t) - SysStringLen(text.get()))
        return E_OUTOFMEMORY;
    return Guarded(E_OUTOFMEMORY, [&] {
        // The joined text is complete before the old one is replaced, so an exception leaves the
        // old text in place.
        text = MakeBstr(TextOfBstr(text.get()).append(more, length));
        return S_OK;
    });
}
