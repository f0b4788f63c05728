#pragma once

// A network printer's answers, which each user keeps in the key "QKBIDIInfo" of the printer's settings.

#include <optional>
#include <string>

#include "common/bytes.h"

struct BidiValue {
    DWORD type;
    Bytes data;

    static BidiValue Text(const std::wstring& text);
    static BidiValue Number(DWORD number);
    bool operator==(const BidiValue&) const = default;
};

// Whether the bytes are ASCII text, with or without a terminator.
bool IsPrintableBytes(ByteView bytes);

// The registry value for an answer of the device; nothing for one that is not kept.
std::optional<BidiValue> DecodeBidiValue(std::wstring_view name, BYTE type, ByteView data, bool replacesText);

// False only when a value could not be written.
bool StoreBidiValue(HANDLE printer, const wchar_t* name, BYTE type, ByteView data);

enum class BidiScope { User, Printer };

// `subkey` may be null.
bool WriteBidiValue(HANDLE printer, BidiScope scope, const wchar_t* subkey, const wchar_t* name,
                    const BidiValue& value);
// The user's value; the printer's when the user has no such key.
std::optional<Bytes> ReadBidiValue(HANDLE printer, const wchar_t* subkey, const wchar_t* name);

inline constexpr wchar_t kBidiInfoKey[] = L"QKBIDIInfo";
