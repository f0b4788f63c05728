#pragma once

// Which options a link feature takes from a feature that it stands for, and in what order.

#include <iterator>
#include <optional>

#include "common/contracts/feature_records.h"

// The link's aux index names one of the option's aux ids, and a bit of that id must match its aux bit.
inline bool IsTakenByLink(DWORD auxIndex, DWORD auxBit, const OptionInfo& option) {
    const DWORD auxIds[] = {0, option.AuxId1, option.AuxId2, option.AuxId3, option.AuxId4};
    return auxIndex < std::size(auxIds) && (auxIds[auxIndex] & auxBit) != 0;
}

// Calls visit(option id, record) for each option of the source that the link takes, in the database's
// order. `extra` is taken even when it fails the filter.
template <typename Visit>
void ForEachLinkedOption(const FeatureUiInfo& link, const CHashMap<OptionInfo>& source, std::optional<OptionId> extra,
                         Visit&& visit) {
    for (int position = source.GetCount() - 1; position >= 0; --position) {
        const auto* found = source.ValueAt(position);
        if (!found)
            continue;
        const OptionId option = found->key;
        if (option == extra || IsTakenByLink(link.AuxIndex, link.AuxBitOffset, found->value))
            visit(option, found->value);
    }
}
