// Link features: controls whose options are copies of those of one or two other features.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "common/guarded.h"
#include "uiplugin/engine/feature_store.h"
#include "uiplugin/engine/linked_options.h"

namespace {

// Option 1 of a paired source switches it off, and is not worth a line of its own.
constexpr OptionId kOff = 1;

// Returns the first entry in list order that matches, or null both for a missing feature and for
// no match. The pointer leads into the feature's own list, so it must be used before that list is
// changed.
template <typename Matches>
const AuxIndexEntry* FindAuxEntry(const FeatureEntry* entry, Matches&& matches) {
    if (entry) {
        for (const AuxIndexEntry& aux : entry->auxIndexList) {
            if (matches(aux))
                return &aux;
        }
    }
    return nullptr;
}

}  // namespace

// Stores the link without copying any options. The feature's list follows the new sources once
// ApplyLinkedFeatures or UpdateFeatureOptions has run RebuildLink.
EngineStatus CFeatureStore::SetSoftLink(FeatureId feature, DWORD softLink, FeatureId link1, FeatureId link2) {
    FeatureUiInfo* ui = FindUi(feature);
    if (!ui)
        return kFailure;
    ui->SoftLink = softLink;
    ui->SoftLinkFeatureId = link1;
    ui->SecondLinkFeatureId = link2;
    return kSuccess;
}

EngineStatus CFeatureStore::GetSoftLinkTargets(FeatureId feature, bool& hasFirst, FeatureId& link1, FeatureId& link2,
                                               bool& hasSecond) {
    const FeatureUiInfo* ui = FindUi(feature);
    // With SoftLink at zero both targets read as 0, even if ids are still stored, and a feature
    // without UI data gives the same answer. The status is success either way, so callers must
    // look at the flags.
    hasFirst = ui && ui->SoftLink;
    link1 = hasFirst ? ui->SoftLinkFeatureId : 0;
    link2 = hasFirst ? ui->SecondLinkFeatureId : 0;
    hasSecond = link2 != 0;
    return kSuccess;
}

// Searches the features in links_ for those that name this one as either source. With several,
// owner is the last in the order of links_, while hasSecond is true if any of them has a second
// source. Without a match owner keeps its old value.
EngineStatus CFeatureStore::FindSoftLinkOwner(FeatureId feature, bool& found, FeatureId& owner, bool& hasSecond) {
    found = hasSecond = false;
    for (const FeatureId link : links_) {
        const FeatureUiInfo* ui = FindUi(link);
        if (!ui || !ui->SoftLink || (feature != ui->SoftLinkFeatureId && feature != ui->SecondLinkFeatureId))
            continue;
        found = true;
        owner = link;
        hasSecond = hasSecond || ui->SecondLinkFeatureId != 0;
    }
    return kSuccess;
}

EngineStatus CFeatureStore::FindAuxIndexEntry(FeatureId feature, OptionId option, FeatureId& sourceFeature,
                                              OptionId& sourceOption) {
    const auto* aux = FindAuxEntry(Find(feature), [&](const AuxIndexEntry& entry) { return entry.Option == option; });
    if (!aux)
        return kFailure;
    sourceFeature = aux->SourceFeature;
    sourceOption = aux->SourceOption;
    return kSuccess;
}

// The reverse of FindAuxIndexEntry, from a source's option to the feature's own. AddAuxIndexEntry
// uses its success to detect a duplicate.
EngineStatus CFeatureStore::FindAuxIndexByOption(FeatureId feature, FeatureId sourceFeature, OptionId sourceOption,
                                                 OptionId& option, bool& found) {
    const auto* aux = FindAuxEntry(Find(feature), [&](const AuxIndexEntry& entry) {
        return entry.SourceFeature == sourceFeature && entry.SourceOption == sourceOption;
    });
    found = aux != nullptr;
    if (found)
        option = aux->Option;
    return StatusOf(found);
}

EngineStatus CFeatureStore::AddAuxIndexEntry(FeatureId feature, OptionId& option, FeatureId sourceFeature,
                                             OptionId sourceOption) {
    FeatureEntry* entry = Find(feature);
    if (!entry)
        return kFailure;
    bool supported = false;
    // A source id of 0 skips the lookup, so supported stays false and the call ends below in
    // success with nothing added and option unchanged.
    if (sourceFeature != 0 && GetOptionSupport(sourceFeature, sourceOption, supported) != kSuccess)
        return kFailure;
    if (!supported)
        return kSuccess;

    // The count gives the first candidate id, and the loop below steps over ids in use. With
    // options 1, 2 and 4 the count is 3, so 4 is tried, found taken, and 5 is used. Only the aux
    // entry is added here, not the option.
    option = entry->options.GetCount() + 1;
    OptionId listedAs = 0;
    bool listed = false;
    if (FindAuxIndexByOption(feature, sourceFeature, sourceOption, listedAs, listed) == kSuccess)
        return kFailure;
    while (HasOption(feature, option))
        ++option;
    return StatusOf(ListAppend(entry->auxIndexList, AuxIndexEntry{sourceFeature, sourceOption, option}));
}

EngineStatus CFeatureStore::ClearAuxIndexList(FeatureId feature) {
    FeatureEntry* entry = Find(feature);
    if (entry)
        entry->auxIndexList.Clear();
    return StatusOf(entry);
}

// The given option is kept for the first source only. The aux list is cleared just for paired
// sources, since a single source's options keep their ids and add no aux entries.
EngineStatus CFeatureStore::ApplyLinkedFeatures(FeatureId feature, OptionId option) {
    const FeatureUiInfo* ui = FindUi(feature);
    if (ui && ui->SecondLinkFeatureId)
        ClearAuxIndexList(feature);
    return RebuildLink(feature, option, std::nullopt);
}

EngineStatus CFeatureStore::UpdateFeatureOptions(FeatureId feature) {
    ClearAuxIndexList(feature);
    const FeatureUiInfo* ui = FindUi(feature);
    if (!ui || !ui->SecondLinkFeatureId)
        return RebuildLink(feature, std::nullopt, std::nullopt);
    const auto optionInUse = [&](FeatureId source) {
        // A source without a current option falls back to kOff, so it is treated like one that is
        // switched off and no extra option is requested from it.
        const OptionId current = CurrentOptionOr(source, kOff);
        return current != kOff ? std::optional(current) : std::nullopt;
    };
    return RebuildLink(feature, optionInUse(ui->SoftLinkFeatureId), optionInUse(ui->SecondLinkFeatureId));
}

// `ofFirst` and `ofSecond` are taken from the two sources even when they fail the filter.
EngineStatus CFeatureStore::RebuildLink(FeatureId feature, std::optional<OptionId> ofFirst,
                                        std::optional<OptionId> ofSecond) {
    // A link that leads back to the feature would copy the options that it has just cleared.
    if (!FindUi(feature) || LeadsBackTo(feature))
        return kFailure;
    // Held by value, so that the copying below works from one fixed set of link settings while the
    // feature's options are cleared and added.
    const FeatureUiInfo link = *FindUi(feature);
    // ClearOptions notifies even for an empty list, so it is skipped when there is nothing to
    // clear. Clearing comes before the check of the sources: if one is unsupported, the call fails
    // and the feature is left without options.
    if (GetOptionCount(feature) > 0)
        ClearOptions(feature);
    const FeatureId second = link.SecondLinkFeatureId;
    if (!IsFeatureSupported(link.SoftLinkFeatureId) || (second && !IsFeatureSupported(second)))
        return kFailure;
    CopyLinkedOptions(feature, link, link.SoftLinkFeatureId, ofFirst);
    if (second)
        CopyLinkedOptions(feature, link, second, ofSecond);
    return kSuccess;
}

// Whether the feature is among its own sources, or among those of the sources that are links themselves.
bool CFeatureStore::LeadsBackTo(FeatureId feature) {
    std::vector<FeatureId> pending{feature};
    // Ends the walk when sources form a loop that does not include the feature. If 10 links to 20,
    // 20 to 30 and 30 to 20, then 20 is queued once and the result is false.
    std::unordered_set<FeatureId> seen;
    while (!pending.empty()) {
        // Not tested for null: RebuildLink has checked the starting feature, and a source is
        // queued only after its UI data was found.
        const FeatureUiInfo* ui = FindUi(pending.back());
        pending.pop_back();
        for (const FeatureId source : {ui->SoftLinkFeatureId, ui->SecondLinkFeatureId}) {
            if (source == feature)
                return true;
            const FeatureUiInfo* sourceUi = FindUi(source);
            if (sourceUi && sourceUi->SoftLink && seen.insert(source).second)
                pending.push_back(source);
        }
    }
    return false;
}

// Options of a single source keep their ids. Those of two are numbered anew, and the aux list leads back.
void CFeatureStore::CopyLinkedOptions(FeatureId feature, const FeatureUiInfo& link, FeatureId source,
                                      std::optional<OptionId> extra) {
    ForEachLinkedOption(link, Find(source)->options, extra, [&](OptionId sourceOption, const OptionInfo& record) {
        if (!link.SecondLinkFeatureId) {
            AddOption(feature, sourceOption, record);
            return;
        }
        // Numbering runs on across both sources. If three options of the first were added as 1, 2
        // and 3, the second starts at 4. The aux entry is written only after the option was added,
        // so it has an option to lead back from.
        const OptionId option = GetOptionCount(feature) + 1;
        if (!HasOption(feature, option) && AddOption(feature, option, record) == kSuccess)
            ListAppend(Find(feature)->auxIndexList, AuxIndexEntry{source, sourceOption, option});
    });
}

EngineStatus CFeatureStore::SetLinkTracking(bool linkTracking) {
    linkTracking_ = linkTracking;
    return kSuccess;
}

// Features that own the link of Duplex or of PrintColorAsGrayOptions are left out. As
// FindSoftLinkOwner reports one owner, only the last such feature in links_ is excluded for each
// of the two.
bool CFeatureStore::IsTracked(FeatureId feature) {
    const auto ownsLinkOf = [&](FeatureId source) {
        bool found = false, hasSecond = false;
        FeatureId owner = 0;
        FindSoftLinkOwner(source, found, owner, hasSecond);
        return found && owner == feature;
    };
    return linkTracking_ && IsLinkFeature(feature) && !ownsLinkOf(Feature::Duplex) &&
           !ownsLinkOf(Feature::PrintColorAsGrayOptions);
}

void CFeatureStore::TrackLinkOption(FeatureId feature, OptionId option) {
    // The option must already be stored, because the lookup is dereferenced unchecked.
    // UpdateOption therefore calls this after its write.
    if (FindOption(feature, option)->State != OptionState::Conflict || !IsTracked(feature))
        return;
    Guarded([&] {
        // The newest option goes to the front, and one already listed keeps its place.
        auto& options = linkOptions_.FindOrInsert(feature);
        if (std::ranges::find(options, option) == options.end())
            options.insert(options.begin(), option);
    });
}

void CFeatureStore::UntrackLinkOptions(FeatureId feature) {
    auto* options = linkOptions_.Find(feature);
    if (options && IsTracked(feature))
        options->clear();
}

// With removeSupported false the tracked options stay in the store and only the record of them is
// dropped.
EngineStatus CFeatureStore::DrainLinkOptions(bool removeSupported) {
    for (auto& [feature, tracked] : linkOptions_) {
        // Removing an option empties the feature's list.
        for (const OptionId option : std::exchange(tracked, {})) {
            if (removeSupported)
                RemoveOption(feature, option);
        }
    }
    linkOptions_.Clear();
    return kSuccess;
}
