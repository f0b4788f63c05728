/*
 * Works out links from the shortcut rows and the source features' option lists, without asking for
 * an entry of the link itself. It finds the features behind a link, the link that shows a feature,
 * and the source option behind a number in a paired link.
 */
#include "uiplugin/shortcuts/unloaded_links.h"

#include "uiplugin/engine/linked_options.h"

namespace {

FeatureUiInfo LinkOf(const ShortcutRow& row) {
    FeatureUiInfo link{};
    link.SoftLink = row.softLinkState;
    link.SoftLinkFeatureId = row.first;
    link.SecondLinkFeatureId = row.second;
    link.AuxIndex = row.auxIndex;
    link.AuxBitOffset = row.auxBit;
    return link;
}

// A link of two features takes the options of each that pass its filter, the first's before the second's, and
// numbers them from 1.
std::optional<FeatureOption> FindPairedSource(const FeatureUiInfo& link, const FeatureEntry& first,
                                              const FeatureEntry& second, OptionId option) {
    std::optional<FeatureOption> found;
    // Runs on across both features: if 3 options of the first pass and 2 of the second, number 4
    // is the second's first. 0 or a number past the end finds nothing.
    OptionId number = 0;
    for (const auto& [feature, entry] :
         {std::pair{link.SoftLinkFeatureId, &first}, {link.SecondLinkFeatureId, &second}}) {
        ForEachLinkedOption(link, entry->options, std::nullopt, [&](OptionId sourceOption, const OptionInfo&) {
            if (++number == option && !found)
                found = FeatureOption{feature, sourceOption};
        });
    }
    return found;
}

}  // namespace

std::optional<FeatureLink> UnloadedLinks::LinkTargets(FeatureId link) const {
    for (const ShortcutRow& row : rows_) {
        if (row.link == link && row.softLinkState != 0)
            return FeatureLink{link, row.first, row.second, row.second != 0};
    }
    return std::nullopt;
}

// The link with the highest id wins, and it counts as paired when any link pairs the source.
std::optional<FeatureLink> UnloadedLinks::FindLinkFeature(FeatureId source) const {
    std::optional<FeatureLink> found;
    bool paired = false;
    for (const ShortcutRow& row : rows_) {
        // Source 0 must be refused, because an unpaired row has 0 as its second feature and would
        // match.
        if (source == 0 || row.softLinkState == 0 || (row.first != source && row.second != source))
            continue;
        // Collected over all matching rows: with link 30 unpaired and link 28 paired, the answer
        // is 30, marked as paired.
        paired = paired || row.second != 0;
        if (!found || row.link > found->id)
            found = FeatureLink{row.link, row.first, row.second, false};
    }
    if (found)
        found->paired = paired;
    return found;
}

std::optional<FeatureOption> UnloadedLinks::SourceOf(FeatureId link, OptionId option) const {
    for (const ShortcutRow& row : rows_) {
        if (row.link != link || row.second == 0)
            continue;
        const FeatureEntry* first = features_.Entry(row.first);
        const FeatureEntry* second = features_.Entry(row.second);
        // The first paired row of the link decides; if either feature has no entry, later rows are
        // not tried.
        return first && second ? FindPairedSource(LinkOf(row), *first, *second, option) : std::nullopt;
    }
    return std::nullopt;
}
