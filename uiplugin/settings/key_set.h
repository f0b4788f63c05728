/*
 * Keeps a set of settings keys as bits, eight to a byte, with one mask for each key type. The Test
 * and Mark methods for the single types wrap the index in a key and share one range check, so an
 * index outside its mask tests as absent and marks nothing. The bytes live in bits_ and the key
 * counts in masks_; the two must change together, or the check admits an index that the bytes do
 * not cover.
 */
#pragma once

#include "common/bytes.h"
#include "common/contracts/settings.h"
#include "common/owners.h"

// Rounds up without adding to keyCount, so a count near the top of DWORD cannot wrap: 16 keys take
// 2 bytes, 17 take 2 + 1 = 3, and 0 take none.
constexpr DWORD MaskSize(DWORD keyCount) {
    return keyCount / 8 + (keyCount % 8 != 0);
}

// The lowest bit of a byte is its first key, so index 10 is bit 2 of byte 1. The caller must have
// checked the range.
inline bool TestBit(const BYTE* bits, DWORD index) {
    return (bits[index / 8] >> (index % 8)) & 1;
}

inline void AssignBit(BYTE* bits, DWORD index, bool value) {
    const unsigned bit = 1u << (index % 8);
    // ~bit is wider than a byte; the cast drops the upper bits and leaves the other seven of this
    // byte as they were.
    bits[index / 8] = static_cast<BYTE>(value ? bits[index / 8] | bit : bits[index / 8] & ~bit);
}

// A set of settings keys: one bit mask for each type.
class CKeySet final : public IKeySet, Pinned {
public:
    void* Destroy(DWORD flags) override { return DestroyObject(this, flags); }
    BYTE InitFromMasks(const KeySetMasks* masks) override;
    BYTE InitFrom(IKeySet* other) override;
    BYTE Init() override;

    BYTE TestBool(LONG index) override { return Test({EKeyTypeBool, index}); }
    BYTE TestByte(LONG index) override { return Test({EKeyTypeByte, index}); }
    BYTE TestWord(LONG index) override { return Test({EKeyTypeWord, index}); }
    BYTE TestDword(LONG index) override { return Test({EKeyTypeDword, index}); }
    BYTE TestFloat(LONG index) override { return Test({EKeyTypeFloat, index}); }
    BYTE TestDouble(LONG index) override { return Test({EKeyTypeDouble, index}); }
    BYTE TestEnum(LONG index) override { return Test({EKeyTypeEnum, index}); }
    BYTE TestString(LONG index) override { return Test({EKeyTypeString, index}); }
    BYTE TestBinary(LONG index) override { return Test({EKeyTypeBinary, index}); }

    void MarkBool(LONG index) override { Mark({EKeyTypeBool, index}); }
    void MarkByte(LONG index) override { Mark({EKeyTypeByte, index}); }
    void MarkWord(LONG index) override { Mark({EKeyTypeWord, index}); }
    void MarkDword(LONG index) override { Mark({EKeyTypeDword, index}); }
    void MarkFloat(LONG index) override { Mark({EKeyTypeFloat, index}); }
    void MarkDouble(LONG index) override { Mark({EKeyTypeDouble, index}); }
    void MarkEnum(LONG index) override { Mark({EKeyTypeEnum, index}); }
    void MarkString(LONG index) override { Mark({EKeyTypeString, index}); }
    void MarkBinary(LONG index) override { Mark({EKeyTypeBinary, index}); }

    BYTE Intersect(const KeySetMasks* a, const KeySetMasks* b) override;
    BYTE Union(const KeySetMasks* a, const KeySetMasks* b) override;
    // The result points into this object, so it must not outlive the set.
    const KeySetMasks* GetMasks() override { return &masks_; }

private:
    // A set that was made from foreign masks may have fewer keys than the type.
    bool HasRoomFor(SettingsKey key) const {
        // The cast turns a negative index into a huge one, which then fails the comparison.
        return IsValidKey(key) && static_cast<DWORD>(key.index) < masks_.ofType[key.type].count;
    }
    bool Test(SettingsKey key) const { return HasRoomFor(key) && TestBit(bits_[key.type].data(), key.index); }
    void Mark(SettingsKey key) {
        if (HasRoomFor(key))
            AssignBit(bits_[key.type].data(), key.index, true);
    }

    void SetMask(SettingsKeyType type, DWORD count, Bytes bits);
    void FreeMasks();
    template <typename Operator>
    bool Combine(const KeySetMasks* a, const KeySetMasks* b, Operator combine);

    // Indexed by key type, in step with masks_.ofType.
    std::array<Bytes, kKeyTypeCount> bits_;
    KeySetMasks masks_ = {};
};
