#pragma once

#include <array>

#include "uiplugin/shortcuts/feature_editor.h"
#include "uiplugin/shortcuts/shipped_shortcuts.h"

struct QueueKind {
    bool direct;
    bool remote;
};

// Keeps the controls of the page's summary in step with the features that they stand for.
class SummaryLinks {
public:
    SummaryLinks() = default;
    explicit SummaryLinks(FeatureEditor features) : features_(features) {}

    struct Mirrored {
        OptionId linkOption;
        // The link did not offer the option by itself.
        bool wasMissing;
    };

    // When the page is built.
    Mirrored MirrorAtStart(const FeatureLink& link, FeatureId source, QueueKind queue);
    // When the source has changed. Answers the link option that stood for its option before, if any.
    OptionId MirrorChange(const FeatureLink& link, FeatureId source);

    void NoteRow(const ShortcutRow& row);
    // A remote queue cannot ask the user to turn the sheets over.
    void RestrictForRemoteQueue(FeatureId link, FeatureId source) const;
    // Whether automatic two-sided printing is listed although the duplex unit is not installed.
    bool LacksDuplexUnit() const;
    // Takes what needs that unit out of the link.
    void RemoveDuplexUnitOptions(FeatureId link) const;

private:
    OptionId FindAtStart(const FeatureLink& link, FeatureOption source, QueueKind queue) const;
    void AddAtStart(const FeatureLink& link, FeatureOption source);
    void SelectAtStart(const FeatureLink& link, FeatureOption source, OptionId linkOption) const;
    void StartWithoutDuplexUnit(FeatureId link, OptionId duplex) const;

    OptionId FindChanged(const FeatureLink& link, FeatureOption source) const;
    OptionId FollowOtherSource(const FeatureLink& link, FeatureId source) const;
    void SelectChanged(FeatureId link, FeatureId source, OptionId linkOption) const;
    void AddChanged(const FeatureLink& link, FeatureOption source);

    void AddAndSelect(FeatureId link, OptionId option, FeatureOption source) const;
    void SelectDuplexInPlaceOfBooklet(FeatureId link) const;
    void CopyDisplayState(FeatureId link, FeatureId source) const;
    void SyncPrintQualityLink(FeatureId link);
    void SyncGrayscaleLink(FeatureId link) const;
    void SelectColorMode(FeatureId link) const;
    bool ShowsFactoryDefaults() const;
    OptionId LastAdded(FeatureId link) const;
    void NoteAdded(FeatureId link, OptionId option);

    FeatureEditor features_;
    // The option that each of the first links was last given beyond its own.
    std::array<OptionId, 10> linkedOptionCache_{};
    LONG maxDpiLimit_ = 0;
    OptionId printQualityRowShortcut_ = 0;
    LONG printQualityRowMaxDpi_ = 0;
};
