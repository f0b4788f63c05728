/*
 * Turns the store's values into one run of bytes, compresses it into the private DEVMODE block,
 * and reads it back key by key. The payload is a header, then for the key types in turn a mask of
 * the keys that have values and a table for those values, then the strings and binaries that the
 * tables point to; offsets count from the end of the header. Saving takes SerializeSettings and
 * then PackSettingsBlob. Loading takes UnpackSettingsBlob, then Parse, which checks the sections,
 * and then Apply for a single key.
 */
#include "uiplugin/settings/settings_payload.h"

#include <zlib.h>

#include <bit>

#include "common/exceptions.h"
#include "uiplugin/settings/key_set.h"
#include "uiplugin/settings/settings_store.h"

namespace {

constexpr DWORD kBlobHeaderSize = offsetof(SettingsBlob, Stream);
// 8 MiB. Packing refuses more, and unpacking refuses a larger stated size before it allocates.
constexpr DWORD kLargestPayload = 8 << 20;

// These values vary in length, so their table holds sizes and offsets, and the bytes lie behind
// the tables.
constexpr bool IsStoredApart(SettingsKeyType type) {
    return type == EKeyTypeString || type == EKeyTypeBinary;
}

DWORD ValueTableSize(SettingsKeyType type, DWORD count) {
    return IsStoredApart(type) ? count * sizeof(SettingsValueExtent) : ValueArraySize(type, count);
}

DWORD CountKeys(const KeySetMask& mask) {
    DWORD count = 0;
    for (const BYTE bits : ViewBytes(mask.bits, mask.size))
        count += std::popcount(bits);
    return count;
}

// Lays out the masks and value tables, fills them, and appends strings and binaries as they come.
class PayloadBuilder {
public:
    // Room for the header comes first and is filled by Finish. Masks and tables have known sizes,
    // so they are laid out here, and the strings and binaries appended later do not shift their
    // offsets.
    explicit PayloadBuilder(const KeySetMasks& masks) : payload_(sizeof header_) {
        for (const SettingsKeyType type : kKeyTypes) {
            const KeySetMask& mask = masks.ofType[type];
            SettingsSectionDescriptor& section = header_.Section[type];
            section.KeyCount = mask.count;
            section.MaskBytes = mask.size;
            section.ValueCount = CountKeys(mask);
            section.ValueBytes = ValueTableSize(type, section.ValueCount);
            if (section.MaskBytes != 0)
                section.MaskOffset = Append(ViewBytes(mask.bits, mask.size)).Offset;
            if (section.ValueCount != 0)
                section.ValueOffset = Append(Bytes(section.ValueBytes)).Offset;
        }
    }

    // The types must come in their order.
    void AddSection(ISettingsStore& store, SettingsKeyType type) {
        if (type == EKeyTypeString)
            header_.StringDataOffset = DataSize();
        if (type == EKeyTypeBinary)
            header_.BinaryDataOffset = DataSize();
        const SettingsSectionDescriptor& section = header_.Section[type];
        // The index counts keys and the ordinal counts values: with bits 1 and 4 set, key 1 takes
        // slot 0 and key 4 takes slot 1.
        for (DWORD index = 0, ordinal = 0; ordinal < section.ValueCount; ++index) {
            // The address is worked out anew in each round, because appending can move the payload
            // in memory.
            if (!TestBit(DataAt(section.MaskOffset), index))
                continue;
            const bool added = VisitKey({type, static_cast<LONG>(index)}, [&](auto key) {
                const auto value = ReadSetting(store, key);
                return value && Put(section.ValueOffset, ordinal++, *value);
            });
            if (!added)
                throw COrvoException(ERROR_INVALID_DATA);
        }
    }

    Bytes Finish() {
        header_.DataSize = DataSize();
        std::memcpy(payload_.data(), &header_, sizeof header_);
        return std::move(payload_);
    }

private:
    DWORD DataSize() const { return static_cast<DWORD>(payload_.size() - sizeof header_); }
    BYTE* DataAt(DWORD offset) { return payload_.data() + sizeof header_ + offset; }

    SettingsValueExtent Append(ByteView bytes) {
        // Taken before the append, so the offset is the old end: 6 bytes added to 40 give size 6
        // and offset 40.
        const SettingsValueExtent extent{static_cast<DWORD>(bytes.size()), DataSize()};
        AppendBytes(payload_, bytes);
        return extent;
    }

    template <typename Entry>
    bool Put(DWORD table, DWORD ordinal, const Entry& entry) {
        std::memcpy(DataAt(table) + ordinal * sizeof entry, &entry, sizeof entry);
        return true;
    }

    bool Put(DWORD table, DWORD ordinal, bool value) {
        AssignBit(DataAt(table), ordinal, value);
        return true;
    }

    // The terminator is stored too, as WholeText requires: L"A4" takes 6 bytes. Append is done
    // before the inner Put works out the table's address, so that address is current.
    bool Put(DWORD table, DWORD ordinal, const std::wstring& text) {
        return Put(table, ordinal, Append(ViewBytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t))));
    }

    // An empty binary fails, because ValueAt refuses an extent without bytes.
    bool Put(DWORD table, DWORD ordinal, const Bytes& value) {
        return !value.empty() && Put(table, ordinal, Append(value));
    }

    SettingsPayloadHeader header_ = {kSettingsLayoutVersion, kKeyCounts, {}, 0, 0, 0};
    Bytes payload_;
};

template <typename Entry>
Entry EntryAt(const BYTE* table, DWORD ordinal) {
    // Tables may start at unaligned offsets, hence the copy in place of a cast.
    Entry entry;
    std::memcpy(&entry, table + ordinal * sizeof entry, sizeof entry);
    return entry;
}

// Nothing unless the text's terminator is the last of its bytes.
std::optional<std::wstring> WholeText(ByteView bytes) {
    ByteReader reader(bytes);
    auto text = reader.ReadText<wchar_t>();
    return reader.Remaining() == 0 ? std::move(text) : std::nullopt;
}

}  // namespace

Bytes SerializeSettings(ISettingsStore& store) {
    PayloadBuilder builder(*store.GetKeySet()->GetMasks());
    for (const SettingsKeyType type : kKeyTypes)
        builder.AddSection(store, type);
    return builder.Finish();
}

bool PackSettingsBlob(ByteView payload, PrivateDevmode& block) {
    SettingsBlob blob;
    // zlib takes the room available here and gives back the bytes used. A stream that does not fit
    // fails before the block is touched.
    uLongf size = sizeof blob.Stream;
    if (payload.size() > kLargestPayload ||
        compress2(blob.Stream, &size, payload.data(), static_cast<uLong>(payload.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    blob.CompressedSize = size;
    blob.PlainSize = static_cast<DWORD>(payload.size());
    block.BlobLength = kBlobHeaderSize + size;
    std::memcpy(&block.Blob, &blob, block.BlobLength);
    // Computed once the length and the blob are in place.
    block.Checksum = DevmodeBlobChecksum(&block);
    block.Checksum2 = block.Checksum;
    return true;
}

std::optional<Bytes> UnpackSettingsBlob(const PrivateDevmode& block) {
    const DWORD compressedSize = block.Blob.CompressedSize;
    const DWORD plainSize = block.Blob.PlainSize;
    // The compressed size is bounded before it is added to the header size, so that the sum cannot
    // wrap.
    if (!VerifyDevmodeBlobChecksum(&block) || compressedSize > sizeof block.Blob.Stream ||
        block.BlobLength != kBlobHeaderSize + compressedSize || plainSize < sizeof(SettingsPayloadHeader) ||
        plainSize > kLargestPayload)
        return std::nullopt;
    Bytes payload(plainSize);
    uLongf size = plainSize;
    if (uncompress(payload.data(), &size, block.Blob.Stream, compressedSize) != Z_OK || size != plainSize)
        return std::nullopt;
    return payload;
}

std::optional<SettingsPayload> SettingsPayload::Parse(Bytes payload) {
    const auto header = ByteReader(payload).Read<SettingsPayloadHeader>();
    // The header has been read by now, so the payload is at least that long and the subtraction
    // cannot go below zero.
    if (!header || header->Magic != kSettingsLayoutVersion || header->DataSize != payload.size() - sizeof *header)
        return std::nullopt;
    SettingsPayload parsed(std::move(payload), *header);
    if (!std::ranges::all_of(kKeyTypes, [&](SettingsKeyType type) { return parsed.IndexSection(type); }))
        return std::nullopt;
    return parsed;
}

bool SettingsPayload::IndexSection(SettingsKeyType type) {
    const SettingsSectionDescriptor& section = header_.Section[type];
    const auto mask = Slice(section.MaskOffset, section.MaskBytes);
    // The key count is bounded before MaskSize computes with it. For a type that has keys here,
    // the mask must also be as long as those keys need.
    if (!mask || section.MaskOffset >= header_.DataSize || section.KeyCount > kMostKeys ||
        section.MaskBytes != MaskSize(section.KeyCount) ||
        (kKeyCounts[type] != 0 && section.MaskBytes != MaskSize(kKeyCounts[type])))
        return false;
    DWORD present = 0;
    presentBefore_[type].reserve(mask->size());
    // Notes for each mask byte how many values come before it. The bytes 0x05 and 0x81 give 0 and
    // 2, and a total of 4.
    for (const BYTE bits : *mask) {
        presentBefore_[type].push_back(present);
        present += std::popcount(bits);
    }
    return section.ValueCount == present && section.ValueBytes == ValueTableSize(type, present) &&
           Slice(section.ValueOffset, section.ValueBytes);
}

std::optional<ByteView> SettingsPayload::Slice(DWORD offset, DWORD size) const {
    ByteReader data(ByteView(payload_).subspan(sizeof header_));
    return data.Seek(offset) ? data.ReadBytes(size) : std::nullopt;
}

template <SettingsKeyType Type>
std::optional<SettingValue<Type>> SettingsPayload::ValueAt(TypedKey<Type>, DWORD ordinal) const {
    const BYTE* const table = DataAt(header_.Section[Type].ValueOffset);
    if constexpr (Type == EKeyTypeBool) {
        return TestBit(table, ordinal);
    } else if constexpr (!IsStoredApart(Type)) {
        return EntryAt<SettingValue<Type>>(table, ordinal);
    } else {
        const auto extent = EntryAt<SettingsValueExtent>(table, ordinal);
        // IndexSection checked where the table lies but not the extents in it, so their range is
        // checked here.
        const auto bytes = Slice(extent.Offset, extent.ByteSize);
        if (!bytes || bytes->empty())
            return std::nullopt;
        if constexpr (Type == EKeyTypeString)
            return WholeText(*bytes);
        else
            return Bytes(bytes->begin(), bytes->end());
    }
}

bool SettingsPayload::Apply(SettingsKey key, ISettingsAccess& settings) const {
    if (!IsValidKey(key))
        return false;
    const SettingsSectionDescriptor& section = header_.Section[key.type];
    // IndexSection lets a different key count pass if it needs a mask of the same size; here the
    // counts must be equal.
    if (header_.KeyCount[key.type] != kKeyCounts[key.type] || section.KeyCount != kKeyCounts[key.type])
        return false;
    const BYTE* const mask = DataAt(section.MaskOffset);
    // A key saved without a value is no failure; the setting keeps what it has.
    if (!TestBit(mask, key.index))
        return true;
    // Counts the values before this key. With the mask bytes 0x05 and 0x81, key 15 has 2 in the
    // first byte and 1 in the second, as 0x81 & 0x7F is 0x01, so its ordinal is 3.
    const unsigned earlierInByte = mask[key.index / 8] & ((1u << key.index % 8) - 1);
    const DWORD ordinal = presentBefore_[key.type][key.index / 8] + std::popcount(earlierInByte);
    return VisitKey(key, [&](auto typedKey) {
        const auto value = ValueAt(typedKey, ordinal);
        return value && WriteSetting(settings, typedKey, *value);
    });
}
