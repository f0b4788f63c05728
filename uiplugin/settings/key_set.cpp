#include "uiplugin/settings/key_set.h"

#include <algorithm>
#include <functional>

#include "common/guarded.h"

namespace {

bool IsWellFormed(const KeySetMask& mask) {
    return mask.count == 0 || (mask.count <= kMostKeys && mask.size == MaskSize(mask.count) && mask.bits);
}

}  // namespace

BYTE CKeySet::InitFromMasks(const KeySetMasks* masks) {
    if (masks == &masks_)
        return true;
    // The caller's table may point into the old masks, so they outlive the copying.
    const auto oldBits = std::move(bits_);
    FreeMasks();
    if (!masks || !std::ranges::all_of(masks->ofType, IsWellFormed))
        return false;
    return Guarded([&] {
        for (const SettingsKeyType type : kKeyTypes) {
            if (const KeySetMask& mask = masks->ofType[type]; mask.count > 0)
                SetMask(type, mask.count, Bytes(mask.bits, mask.bits + mask.size));
        }
    });
}

BYTE CKeySet::InitFrom(IKeySet* other) {
    return InitFromMasks(other ? other->GetMasks() : nullptr);
}

BYTE CKeySet::Init() {
    FreeMasks();
    return Guarded([&] {
        for (const SettingsKeyType type : kKeyTypes)
            SetMask(type, kKeyCounts[type], Bytes(MaskSize(kKeyCounts[type])));
    });
}

template <typename Operator>
bool CKeySet::Combine(const KeySetMasks* a, const KeySetMasks* b, Operator combine) {
    if (!a || !b)
        return false;
    for (const SettingsKeyType type : kKeyTypes) {
        Bytes& own = bits_[type];
        const KeySetMask& first = a->ofType[type];
        const KeySetMask& second = b->ofType[type];
        if (own.empty())
            continue;
        if (first.size != own.size() || second.size != own.size() || !first.bits || !second.bits)
            return false;
        std::transform(first.bits, first.bits + first.size, second.bits, own.begin(), combine);
    }
    return true;
}

BYTE CKeySet::Intersect(const KeySetMasks* a, const KeySetMasks* b) {
    return Combine(a, b, std::bit_and<BYTE>());
}

BYTE CKeySet::Union(const KeySetMasks* a, const KeySetMasks* b) {
    return Combine(a, b, std::bit_or<BYTE>());
}

void CKeySet::SetMask(SettingsKeyType type, DWORD count, Bytes bits) {
    bits_[type] = std::move(bits);
    masks_.ofType[type] = {count, MaskSize(count), count > 0 ? bits_[type].data() : nullptr};
}

void CKeySet::FreeMasks() {
    bits_ = {};
    masks_ = {};
}
