#include "uiplugin/shell/device/bidi_values.h"

#include "common/registry.h"
#include "common/spooler.h"
#include "common/text.h"
#include "common/user_settings.h"

namespace {

constexpr BYTE kTextTypes[] = {0, 4, 5};
constexpr BYTE kNumberTypes[] = {1, 2, 8};
constexpr wchar_t kMediaNamesValue[] = L"MEDIA-NAMES-AVAILABLE";

// A text may begin with the number of its symbol set, high byte first.
enum class SymbolSet { EightBitA = 0x0115, EightBitB = 0x010B, Utf16 = 0x024E, Utf8 = 0xFDE8 };

bool IsAmong(BYTE type, ByteView types) {
    return std::ranges::find(types, type) != types.end();
}

std::wstring WidenBytes(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

std::optional<std::wstring> DecodeSymbolSetText(ByteView data) {
    if (data.size() < sizeof(WORD))
        return std::nullopt;
    const ByteView rest = data.subspan(sizeof(WORD));
    switch (static_cast<SymbolSet>(MAKEWORD(data[1], data[0]))) {
    case SymbolSet::EightBitA:
    case SymbolSet::EightBitB: return IsPrintableBytes(rest) ? std::optional(WidenBytes(rest)) : std::nullopt;
    case SymbolSet::Utf16: return TextOfValue(rest);
    case SymbolSet::Utf8: return Widen(std::string(rest.begin(), rest.end()), CP_UTF8);
    default: return std::nullopt;
    }
}

bool HoldsText(HKEY key, const wchar_t* name) {
    DWORD type = REG_NONE;
    return RegQueryValueExW(key, name, nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS && type == REG_SZ;
}

}  // namespace

BidiValue BidiValue::Text(const std::wstring& text) {
    const ByteView bytes = ViewBytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    return {REG_SZ, {bytes.begin(), bytes.end()}};
}

BidiValue BidiValue::Number(DWORD number) {
    const ByteView bytes = BytesOf(number);
    return {REG_DWORD, {bytes.begin(), bytes.end()}};
}

bool IsPrintableBytes(ByteView bytes) {
    if (!bytes.empty() && bytes.back() == 0)
        bytes = bytes.first(bytes.size() - 1);
    return std::ranges::all_of(bytes, [](BYTE byte) { return byte >= ' ' && byte <= '~'; });
}

std::optional<BidiValue> DecodeBidiValue(std::wstring_view name, BYTE type, ByteView data, bool replacesText) {
    // A number keeps the byte order in which it came.
    if (IsAmong(type, kNumberTypes) && data.size() == sizeof(DWORD))
        return BidiValue{REG_DWORD, {data.begin(), data.end()}};
    if (!IsAmong(type, kTextTypes))
        return std::nullopt;
    if (data.empty())
        return BidiValue::Text(L"");
    if (const auto text = DecodeSymbolSetText(data))
        return BidiValue::Text(*text);
    if (EqualsNoCase(name, kMediaNamesValue) || (!IsPrintableBytes(data) && !replacesText))
        return BidiValue{REG_BINARY, {data.begin(), data.end()}};
    return BidiValue::Text(WidenBytes(data));
}

bool StoreBidiValue(HANDLE printer, const wchar_t* name, BYTE type, ByteView data) {
    const UniqueKey key = CreateUserKey(printer, kBidiInfoKey, KEY_ALL_ACCESS);
    if (!key)
        return false;
    const auto value = DecodeBidiValue(name, type, data, HoldsText(key.get(), name));
    return !value || WriteValue(key.get(), name, value->type, value->data);
}

bool WriteBidiValue(HANDLE printer, BidiScope scope, const wchar_t* subkey, const wchar_t* name,
                    const BidiValue& value) {
    if (!printer)
        return false;
    if (scope == BidiScope::User) {
        const UniqueKey key = CreateUserKey(printer, subkey, KEY_ALL_ACCESS);
        return key && WriteValue(key.get(), name, value.type, value.data);
    }
    auto* data = const_cast<BYTE*>(value.data.data());
    const auto size = static_cast<DWORD>(value.data.size());
    return (subkey ? SetPrinterDataExW(printer, subkey, name, value.type, data, size)
                   : SetPrinterDataW(printer, const_cast<wchar_t*>(name), value.type, data, size)) == ERROR_SUCCESS;
}

std::optional<Bytes> ReadBidiValue(HANDLE printer, const wchar_t* subkey, const wchar_t* name) {
    if (const UniqueKey key = OpenUserKey(printer, subkey, KEY_READ))
        return ReadValue(key.get(), name);
    auto value = ReadPrinterData(printer, name);
    return value && !value->empty() ? value : std::nullopt;
}
