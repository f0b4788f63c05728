#pragma once

// The settings as they are stored in the private DEVMODE block, before and after compression.

#include "common/contracts/private_devmode.h"
#include "common/contracts/settings_values.h"

// All offsets count from the data area, which follows the header.
struct SettingsSectionDescriptor {
    DWORD KeyCount;
    DWORD MaskBytes;
    DWORD MaskOffset;
    // One value for each bit that is set in the mask, in the order of the keys.
    DWORD ValueCount;
    DWORD ValueBytes;
    DWORD ValueOffset;
};

struct SettingsPayloadHeader {
    DWORD Magic;
    std::array<DWORD, kKeyTypeCount> KeyCount;
    SettingsSectionDescriptor Section[kKeyTypeCount];
    DWORD StringDataOffset;
    DWORD BinaryDataOffset;
    DWORD DataSize;
};

// The entry of a string or binary in its value table.
struct SettingsValueExtent {
    DWORD ByteSize;
    DWORD Offset;
};

static_assert(sizeof(SettingsPayloadHeader) == 268 && offsetof(SettingsPayloadHeader, Section) == 40);

// Every key that holds a value. Throws COrvoException for an empty binary, which the format cannot hold.
Bytes SerializeSettings(ISettingsStore& store);

// Sets the blob, its length and the checksums. A payload that does not fit leaves the block as it was.
bool PackSettingsBlob(ByteView payload, PrivateDevmode& block);
// Nothing when the checksums, the lengths or the stream are wrong.
std::optional<Bytes> UnpackSettingsBlob(const PrivateDevmode& block);

// A payload whose header, masks and tables were found sound. It can come from any user's job and is
// read inside the spooler, so nothing in it is trusted.
class SettingsPayload {
public:
    static std::optional<SettingsPayload> Parse(Bytes payload);

    // True also when the payload lacks the key. False for a damaged entry, for a type that was stored
    // with another count of keys, and when the settings refuse the value.
    bool Apply(SettingsKey key, ISettingsAccess& settings) const;

private:
    SettingsPayload(Bytes payload, const SettingsPayloadHeader& header)
        : payload_(std::move(payload)), header_(header) {}

    bool IndexSection(SettingsKeyType type);
    std::optional<ByteView> Slice(DWORD offset, DWORD size) const;
    const BYTE* DataAt(DWORD offset) const { return payload_.data() + sizeof header_ + offset; }

    template <SettingsKeyType Type>
    std::optional<SettingValue<Type>> ValueAt(TypedKey<Type>, DWORD ordinal) const;

    Bytes payload_;
    SettingsPayloadHeader header_;
    // For each byte of a type's mask, the number of keys that are present before it.
    std::array<std::vector<DWORD>, kKeyTypeCount> presentBefore_;
};
