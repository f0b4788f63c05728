#pragma once

#include <optional>
#include <string>
#include <vector>

#include "uiplugin/engine/engine_services.h"

struct FeatureOption {
    FeatureId feature;
    OptionId option;
};

// A link feature and the one or two features that it stands for.
struct FeatureLink {
    FeatureId id;
    FeatureId first;
    FeatureId second;
    bool paired;

    FeatureId OtherThan(FeatureId source) const { return first == source ? second : first; }
};

// The engine's services as the shortcuts use them: they may change every feature. What cannot be read is 0.
class FeatureEditor {
public:
    FeatureEditor() = default;
    FeatureEditor(IEngineServices* services, HandlerKey caller) : services_(services), caller_(caller) {}

    OptionId Current(FeatureId feature) const { return services_->CurrentOptionOr(feature, 0); }
    std::optional<OptionId> Default(FeatureId feature) const;
    bool Has(FeatureId feature, OptionId option) const { return services_->HasOption(feature, option); }
    std::vector<OptionId> Options(FeatureId feature) const;
    OptionState StateOf(FeatureId feature, OptionId option) const;
    bool InConflict(FeatureId feature, OptionId option) const {
        return StateOf(feature, option) == OptionState::Conflict;
    }
    bool OpensEditor(FeatureId feature, OptionId option) const;
    // For an absent option, the text of the default one.
    std::wstring Text(FeatureId feature, OptionId option) const;
    OptionId FindByText(FeatureId feature, const std::wstring& text) const;
    FeatureEntry* Entry(FeatureId feature) const;
    WidgetState DisplayState(FeatureId feature) const { return services_->GetFeatureState(feature); }

    EngineStatus Set(FeatureId feature, OptionId option) const;
    // Also when it is the feature that the user has just changed.
    void Force(FeatureId feature, OptionId option) const;
    // Makes the option available first.
    void Select(FeatureId feature, OptionId option) const;
    // Enables the feature and sets the option, which stays in conflict when it is.
    void Choose(FeatureOption choice, DWORD requester) const;
    void Offer(FeatureId feature, OptionId option) const;
    void Withdraw(FeatureId feature, OptionId option) const;
    void Remove(FeatureId feature, OptionId option) const { services_->RemoveOption(caller_, feature, option); }
    // Gives `feature` a copy of another's option.
    void Add(FeatureId feature, OptionId option, FeatureOption source) const;
    void Show(FeatureId feature, WidgetState state) const { services_->SetFeatureState(caller_, feature, state); }
    void Enable(FeatureId feature, bool enabled = true) const {
        Show(feature, enabled ? WidgetState::Enabled : WidgetState::Disabled);
    }
    void Disable(FeatureId feature) const { Enable(feature, false); }

    // The link that stands for a feature.
    std::optional<FeatureLink> FindLinkFeature(FeatureId source) const;
    // Nothing unless `link` is a link that is in use.
    std::optional<FeatureLink> LinkTargets(FeatureId link) const;
    // From a source's option to that of a paired link, and back.
    OptionId LinkOption(FeatureId link, FeatureOption source) const;
    std::optional<FeatureOption> SourceOf(FeatureId link, OptionId option) const;
    // A new option of a paired link, which is still to be added. 0 when the source has one already.
    OptionId ReserveLinkOption(FeatureId link, FeatureOption source) const;
    void RebuildLink(FeatureId link) const { services_->UpdateFeatureOptions(link); }

private:
    IEngineServices* services_ = nullptr;
    HandlerKey caller_ = 0;
};
