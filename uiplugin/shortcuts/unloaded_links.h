#pragma once

#include <optional>
#include <vector>

#include "uiplugin/shortcuts/feature_editor.h"
#include "uiplugin/shortcuts/shipped_shortcuts.h"

// The links of the summary are features of their own, which only the sheets load. Elsewhere the rows of the
// current shortcut stand in for them, so that a shortcut sets the same features as on its page.
class UnloadedLinks {
public:
    UnloadedLinks() = default;
    explicit UnloadedLinks(FeatureEditor features) : features_(features) {}

    void Clear() { rows_.clear(); }
    void Add(const ShortcutRow& row) { rows_.push_back(row); }

    // Each answers as the link would once its row is applied.
    std::optional<FeatureLink> LinkTargets(FeatureId link) const;
    std::optional<FeatureLink> FindLinkFeature(FeatureId source) const;
    std::optional<FeatureOption> SourceOf(FeatureId link, OptionId option) const;

private:
    FeatureEditor features_;
    std::vector<ShortcutRow> rows_;
};
