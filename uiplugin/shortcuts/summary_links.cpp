/*
 * Makes a summary link list, select and enable what its source features currently hold.
 * MirrorAtStart finds the link option for a source, adds it when missing, selects it and then
 * copies the display state. MirrorChange does the same after a change, but either selects or adds.
 * Even const methods alter the links and features, through features_. NoteRow must have seen the
 * print quality row before mirroring for its resolution to count.
 */
#include "uiplugin/shortcuts/summary_links.h"

#include "uiplugin/shortcuts/shortcut_ids.h"

using namespace KnownOption;

namespace {

constexpr FeatureId kBooklet = Feature::BookletPrintingChoice;
constexpr FeatureId kGrayInks = Feature::PrintColorAsGrayOptions;
// Of kGrayInks: while it is current, black-only leaves the link when it is withdrawn.
constexpr OptionId kCompositeGray = 2;

bool IsBookletOff(FeatureOption source) {
    return source.feature == kBooklet && source.option == Off;
}

}  // namespace

// Rows that do not involve print quality are ignored, and a later matching row replaces an earlier
// one.
void SummaryLinks::NoteRow(const ShortcutRow& row) {
    if (row.first == Feature::PrintQuality || row.second == Feature::PrintQuality) {
        printQualityRowShortcut_ = row.shortcut;
        printQualityRowMaxDpi_ = row.maxDpiSupported;
    }
}

bool SummaryLinks::ShowsFactoryDefaults() const {
    return features_.Current(Feature::Shortcuts) == Shortcut::FactoryDefaults;
}

OptionId SummaryLinks::LastAdded(FeatureId link) const {
    // A link id below FirstLink wraps to a huge index, so the one comparison rejects both ends.
    // With ten slots, FirstLink + 9 is the last link remembered; for others the answer is 0, the
    // same as "nothing added yet".
    const size_t index = link - Feature::FirstLink;
    return index < linkedOptionCache_.size() ? linkedOptionCache_[index] : 0;
}

void SummaryLinks::NoteAdded(FeatureId link, OptionId option) {
    if (const size_t index = link - Feature::FirstLink; index < linkedOptionCache_.size())
        linkedOptionCache_[index] = option;
}

void SummaryLinks::AddAndSelect(FeatureId link, OptionId option, FeatureOption source) const {
    features_.Add(link, option, source);
    features_.Select(link, option);
}

// "No booklet" has no line of its own: the link shows the two-sided choice.
void SummaryLinks::SelectDuplexInPlaceOfBooklet(FeatureId link) const {
    const FeatureOption duplex{Feature::Duplex, features_.Current(Feature::Duplex)};
    // A line that already stands for the two-sided choice is reused before a new number is
    // reserved. If both calls answer 0, the link stays as it is.
    if (const OptionId listed = features_.LinkOption(link, duplex))
        features_.Set(link, listed);
    else if (const OptionId added = features_.ReserveLinkOption(link, duplex))
        AddAndSelect(link, added, duplex);
}

void SummaryLinks::CopyDisplayState(FeatureId link, FeatureId source) const {
    const WidgetState state = features_.DisplayState(source);
    // In any other state the link keeps the one it has.
    if (state == WidgetState::Disabled || state == WidgetState::Enabled)
        features_.Show(link, state);
}

SummaryLinks::Mirrored SummaryLinks::MirrorAtStart(const FeatureLink& link, FeatureId feature, QueueKind queue) {
    const FeatureOption source{feature, features_.Current(feature)};
    // A paired link numbers its options itself, so the source option has to be translated. An
    // unpaired link uses the source's own numbers.
    OptionId linkOption = link.paired ? FindAtStart(link, source, queue) : source.option;
    if (feature == Feature::PrintQuality)
        SyncPrintQualityLink(link.id);
    if (feature == kGrayInks) {
        SyncGrayscaleLink(link.id);
        // The sync may have added or removed the black-only line, so the number found above is
        // looked up again.
        if (const OptionId listed = features_.LinkOption(link.id, source))
            linkOption = listed;
    }
    // Taken before AddAtStart, which could otherwise hide that the link lacked the option.
    const bool isMissing = !features_.Has(link.id, linkOption);
    if (isMissing)
        AddAtStart(link, source);
    SelectAtStart(link, source, linkOption);

    if (!ShowsFactoryDefaults() && feature != kBooklet)
        CopyDisplayState(link.id, feature);
    if (feature == Feature::Duplex && LacksDuplexUnit())
        StartWithoutDuplexUnit(link.id, source.option);
    // Must follow CopyDisplayState, which could otherwise enable the link again.
    if (queue.direct && (feature == Feature::Duplex || feature == Feature::NupChoice))
        features_.Disable(link.id);
    return {linkOption, isMissing};
}

OptionId SummaryLinks::FindAtStart(const FeatureLink& link, FeatureOption source, QueueKind queue) const {
    const OptionId listed = features_.LinkOption(link.id, source);
    // A two-sided choice without a line gets one rebuild of the link and a second lookup, which
    // may still answer 0.
    if (!listed && source.feature == Feature::Duplex) {
        features_.RebuildLink(link.id);
        return features_.LinkOption(link.id, source);
    }
    if (queue.remote)
        RestrictForRemoteQueue(link.id, source.feature);
    // A booklet choice without a line answers 0 instead of falling back to the other feature;
    // SelectAtStart then settles what the link shows.
    if (listed || source.feature == kBooklet)
        return listed;
    const FeatureId other = link.OtherThan(source.feature);
    return features_.LinkOption(link.id, {other, features_.Current(other)});
}

void SummaryLinks::AddAtStart(const FeatureLink& link, FeatureOption source) {
    // Drops the extra option from an earlier pass so that such extras do not pile up: if 7 was
    // noted and the source is now at 9, 7 goes. A noted 0 means there is none.
    if (const OptionId earlier = LastAdded(link.id); earlier > 0 && earlier != source.option)
        features_.Remove(link.id, earlier);
    const OptionState state = features_.StateOf(source.feature, source.option);
    const bool inConflict = state == OptionState::Conflict;
    if (!features_.Has(link.id, source.option)) {
        NoteAdded(link.id, source.option);
        // For print quality, just the maximum resolution can be barred, by a conflict or by being
        // unavailable. Other qualities are added even in conflict, though the inConflict test
        // further down then ends the method. For other features a conflict alone bars the option.
        const bool isBarred =
            source.feature == Feature::PrintQuality
                ? source.option == Option::MaxDpiQuality && (inConflict || state == OptionState::Unavailable)
                : inConflict;
        if (!isBarred)
            AddAndSelect(link.id, source.option, source);
    }
    if (!features_.Has(link.id, source.option) || !link.second || inConflict)
        return;
    if (IsBookletOff(source)) {
        SelectDuplexInPlaceOfBooklet(link.id);
    } else if (const OptionId added = features_.ReserveLinkOption(link.id, source)) {
        if (source.feature != Feature::PrintInColor)
            features_.Add(link.id, added, source);
        features_.Select(link.id, added);
    }
}

void SummaryLinks::SelectAtStart(const FeatureLink& link, FeatureOption source, OptionId linkOption) const {
    if (link.first == kBooklet || link.second == kBooklet) {
        const OptionId duplexUnit = features_.Current(Feature::DuplexUnit);
        // A unit value of 0 counts as "no such setting" and goes on. Any value other than 0 or
        // Installed leaves the link's selection untouched.
        if (duplexUnit != 0 && duplexUnit != Installed)
            return;
        // AddAtStart may have given the source a line after linkOption was found, so a fresh
        // lookup goes first.
        if (const OptionId listed = features_.LinkOption(link.id, source))
            linkOption = listed;
        else if (IsBookletOff(source) && features_.Has(link.id, features_.Current(link.id)))
            return;  // The link keeps showing the two-sided choice.
        else if (linkOption == 0 && source.feature == kBooklet && ShowsFactoryDefaults())
            linkOption = features_.Current(Feature::Duplex);
    }
    // 0 stands for "no line found", in which case the source's own number is tried.
    features_.Select(link.id, linkOption != 0 ? linkOption : source.option);
}

bool SummaryLinks::LacksDuplexUnit() const {
    return features_.Current(Feature::DuplexUnit) == NotInstalled && features_.Has(Feature::Duplex, AutomaticDuplex);
}

void SummaryLinks::RemoveDuplexUnitOptions(FeatureId link) const {
    // Without manual two-sided printing, booklets depend on the unit and leave both the link and
    // the booklet feature. With it, they stay and just the automatic line goes.
    if (!features_.Has(Feature::Duplex, ManualDuplex)) {
        for (const OptionId booklet : {LeftBooklet, RightBooklet}) {
            features_.Remove(link, features_.LinkOption(link, {kBooklet, booklet}));
            features_.Withdraw(kBooklet, booklet);
        }
    }
    features_.Remove(link, features_.LinkOption(link, {Feature::Duplex, AutomaticDuplex}));
}

// The duplex argument is the choice read before any option was removed. If it was automatic and
// manual is listed, both the link and Duplex end at ManualDuplex; if manual is not listed, the
// link ends at Off.
void SummaryLinks::StartWithoutDuplexUnit(FeatureId link, OptionId duplex) const {
    const bool hasManual = features_.Has(Feature::Duplex, ManualDuplex);
    if (duplex == AutomaticDuplex) {
        features_.Remove(Feature::Duplex, AutomaticDuplex);
        features_.Set(link, hasManual ? ManualDuplex : Off);
        if (hasManual)
            features_.Set(Feature::Duplex, ManualDuplex);
    }
    RemoveDuplexUnitOptions(link);
    // Set once more because the removals above may have taken the line that was selected.
    features_.Set(link, features_.Current(Feature::Duplex) == ManualDuplex ? ManualDuplex : Off);
    features_.Withdraw(Feature::Duplex, AutomaticDuplex);
}

void SummaryLinks::RestrictForRemoteQueue(FeatureId link, FeatureId source) const {
    const bool hasAutomatic = features_.Has(Feature::Duplex, AutomaticDuplex);
    // Two-sided links are restricted in either case, booklet links just while automatic two-sided
    // printing is listed.
    if (source != Feature::Duplex && (source != kBooklet || hasAutomatic))
        return;
    const auto remove = [&](OptionId option) {
        const OptionId listed = features_.LinkOption(link, {source, option});
        if (!features_.Has(link, listed))
            return;
        // Moves the link to Off first, so that its default line is not removed from under it.
        if (features_.Default(link) == listed)
            features_.Set(link, Off);
        features_.Remove(link, listed);
    };
    remove(ManualDuplex);
    if (!hasAutomatic && features_.Entry(Feature::Duplex))
        remove(AutomaticDuplex);
}

OptionId SummaryLinks::MirrorChange(const FeatureLink& link, FeatureId feature) {
    const FeatureOption source{feature, features_.Current(feature)};
    const OptionId linkOption = link.paired ? FindChanged(link, source) : source.option;
    if (feature == kGrayInks)
        SyncGrayscaleLink(link.id);
    if (features_.Has(link.id, linkOption))
        SelectChanged(link.id, feature, linkOption);
    else if (!features_.OpensEditor(feature, source.option))
        AddChanged(link, source);
    // Runs after the selection, so a quality that is unavailable leaves the link even if it was
    // just selected.
    if (feature == Feature::PrintQuality)
        SyncPrintQualityLink(link.id);
    return linkOption;
}

OptionId SummaryLinks::FindChanged(const FeatureLink& link, FeatureOption source) const {
    // Has a side effect: it turns a booklet off, and answers whether the booklet is off
    // afterwards.
    const auto endBooklet = [&] {
        return features_.Current(kBooklet) == Off || features_.Set(kBooklet, Off) == kSuccess;
    };
    const bool isDuplex = source.feature == Feature::Duplex;
    const OptionId listed = features_.LinkOption(link.id, source);
    // Gray has no fixed line. The link's line is found by the text of the current gray inks
    // option.
    if (listed && source.feature == Feature::PrintInColor && source.option == Gray)
        return features_.FindByText(link.id, features_.Text(kGrayInks, features_.Current(kGrayInks)));
    // The order of the tests matters: endBooklet runs here just for automatic two-sided printing,
    // and that line is answered only once the booklet is off.
    if (listed && (!isDuplex || source.option != AutomaticDuplex || endBooklet()))
        return listed;

    if (isDuplex)
        endBooklet();
    // The reserved number serves merely as a test that the link can take the option, which is
    // added under the source's own number.
    if ((isDuplex || source.feature == kBooklet) && !features_.Has(link.id, source.option) &&
        !features_.InConflict(source.feature, source.option) && features_.ReserveLinkOption(link.id, source))
        AddAndSelect(link.id, source.option, source);
    // For a booklet, listed is 0 here, since a line that was found has already been returned.
    return source.feature == kBooklet ? listed : FollowOtherSource(link, source.feature);
}

OptionId SummaryLinks::FollowOtherSource(const FeatureLink& link, FeatureId source) const {
    const FeatureOption other{link.OtherThan(source), features_.Current(link.OtherThan(source))};
    const OptionId listed = features_.LinkOption(link.id, other);
    const auto findGray = [&] {
        return features_.FindByText(link.id, features_.Text(kGrayInks, features_.Current(kGrayInks)));
    };
    if (other.feature == Feature::PrintInColor)
        features_.Remove(link.id, findGray());
    if (listed || other.feature != kGrayInks)
        return listed;
    if (const OptionId named = findGray())
        return named;
    const auto count = static_cast<OptionId>(features_.Options(link.id).size());
    // Avoids the number equal to the count: with 3 options in the link, gray option 3 is added as
    // 4, while gray option 2 keeps 2.
    const OptionId added = count == other.option ? count + 1 : other.option;
    features_.Add(link.id, added, other);
    return added;
}

void SummaryLinks::SelectChanged(FeatureId link, FeatureId source, OptionId linkOption) const {
    if (source == kGrayInks)
        return SelectColorMode(link);
    // While a booklet is on, a changed two-sided choice does not move the link's selection.
    if (source != Feature::Duplex || features_.Current(kBooklet) == Off) {
        features_.Offer(link, linkOption);
        features_.Force(link, linkOption);
    }
    // With the factory defaults, a disabled source still disables the link, but an enabled one
    // does not enable it.
    if (source != kBooklet && (!ShowsFactoryDefaults() || features_.DisplayState(source) == WidgetState::Disabled))
        CopyDisplayState(link, source);
}

void SummaryLinks::AddChanged(const FeatureLink& link, FeatureOption source) {
    if (const OptionId earlier = LastAdded(link.id); earlier > 0 && earlier != source.option)
        features_.Remove(link.id, source.option);
    const bool inConflict = features_.InConflict(source.feature, source.option);
    if (!features_.Has(link.id, source.option)) {
        NoteAdded(link.id, source.option);
        if (!inConflict)
            AddAndSelect(link.id, source.option, source);
    }
    if (features_.Has(link.id, source.option) && link.second && !inConflict) {
        if (IsBookletOff(source)) {
            SelectDuplexInPlaceOfBooklet(link.id);
        } else if (const OptionId added = features_.ReserveLinkOption(link.id, source)) {
            if (!features_.Has(link.id, added))
                features_.Add(link.id, added, source);
            features_.Select(link.id, added);
        }
    }
    // A booklet passes on its state just when enabled, so a disabled booklet choice does not
    // disable a link that also shows the two-sided choice.
    if (!ShowsFactoryDefaults() &&
        (source.feature != kBooklet || features_.DisplayState(kBooklet) == WidgetState::Enabled))
        CopyDisplayState(link.id, source.feature);
}

void SummaryLinks::SyncPrintQualityLink(FeatureId link) {
    for (const OptionId quality : features_.Options(Feature::PrintQuality)) {
        const OptionState state = features_.StateOf(Feature::PrintQuality, quality);
        const bool isMaxDpi = quality == Option::MaxDpiQuality;
        if (features_.Has(link, quality)) {
            // The limit is taken over only while the noted row belongs to the current shortcut,
            // and it is kept for later calls. It starts at 0, which keeps the maximum resolution
            // from being added below.
            if (isMaxDpi && printQualityRowShortcut_ == features_.Current(Feature::Shortcuts))
                maxDpiLimit_ = printQualityRowMaxDpi_;
            if (state == OptionState::Unavailable)
                features_.Remove(link, quality);
        }
        if (isMaxDpi && maxDpiLimit_ != 0 && state == OptionState::Available)
            features_.Add(link, quality, {Feature::PrintQuality, quality});
    }
}

void SummaryLinks::SyncGrayscaleLink(FeatureId link) const {
    const FeatureOption blackOnly{kGrayInks, Option::BlackOnly};
    const OptionState state = features_.StateOf(blackOnly.feature, blackOnly.option);
    const OptionId listed = features_.LinkOption(link, blackOnly);
    if (features_.Has(link, listed)) {
        if (state == OptionState::Unavailable && features_.Current(kGrayInks) == kCompositeGray)
            features_.Remove(link, listed);
    } else if (state == OptionState::Available) {
        // A number the link already knows for black-only is used again; a new one is reserved
        // otherwise, and 0 leaves the line out.
        if (const OptionId added = listed ? listed : features_.ReserveLinkOption(link, blackOnly)) {
            features_.Add(link, added, blackOnly);
            features_.Offer(link, added);
        }
    }
    // Comes last, so that the selection is made from the updated lines.
    SelectColorMode(link);
}

void SummaryLinks::SelectColorMode(FeatureId link) const {
    const OptionId grayscale = features_.Current(Feature::PrintColorAsGray);
    if (grayscale != Off && grayscale != On)
        return;
    // Grayscale on shows the current gray inks option, off shows plain color. If the link has no
    // line for it, the selection stays.
    const FeatureOption mode = grayscale == On ? FeatureOption{kGrayInks, features_.Current(kGrayInks)}
                                               : FeatureOption{Feature::PrintInColor, Color};
    if (const OptionId listed = features_.LinkOption(link, mode))
        features_.Set(link, listed);
}
