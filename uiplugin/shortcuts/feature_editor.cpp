/*
 * Gives the shortcuts plain values and short commands in place of the engine's status codes and
 * out-parameters. Reads start from 0 or an empty result, so a failed lookup needs no handling
 * unless the caller must tell it from a real answer. Changes to features and options carry the
 * caller's key to the engine. The link methods work in sequence: find the link that stands for a
 * feature, then translate between its options and those of the source. The editor keeps no feature
 * state, but needs its services set before use.
 */
#include "uiplugin/shortcuts/feature_editor.h"

#include "common/text.h"

// A failed read gives no value here, not the 0 that Current gives.
std::optional<OptionId> FeatureEditor::Default(FeatureId feature) const {
    OptionId option = 0;
    return services_->GetDefaultOption(feature, option) == kSuccess ? std::optional(option) : std::nullopt;
}

std::vector<OptionId> FeatureEditor::Options(FeatureId feature) const {
    // The ids are copied out, so a caller may remove options from the feature while walking the
    // list.
    std::vector<OptionId> options;
    if (const FeatureEntry* entry = Entry(feature)) {
        for (const auto& [option, record] : entry->options)
            options.push_back(option);
    }
    return options;
}

OptionState FeatureEditor::StateOf(FeatureId feature, OptionId option) const {
    OptionState state{};
    services_->GetOptionState(feature, option, state);
    return state;
}

bool FeatureEditor::OpensEditor(FeatureId feature, OptionId option) const {
    bool opensEditor = false;
    services_->IsUserDefinedOption(feature, option, opensEditor);
    return opensEditor;
}

std::wstring FeatureEditor::Text(FeatureId feature, OptionId option) const {
    OptionInfo record{};
    services_->GetOptionInfo(feature, option, record);
    return std::wstring(FieldText(record.DisplayText));
}

OptionId FeatureEditor::FindByText(FeatureId feature, const std::wstring& text) const {
    OptionId option = 0;
    services_->FindOptionByText(feature, text.c_str(), option);
    return option;
}

// Null when the lookup sets nothing, which Options checks before it walks the entry.
FeatureEntry* FeatureEditor::Entry(FeatureId feature) const {
    FeatureEntry* entry = nullptr;
    services_->GetFeatureEntry(feature, entry);
    return entry;
}

EngineStatus FeatureEditor::Set(FeatureId feature, OptionId option) const {
    return services_->SetCurrentOption(caller_, feature, option);
}

void FeatureEditor::Force(FeatureId feature, OptionId option) const {
    services_->SetCurrentOption(caller_, feature, option, OptionState::Available, 0, false, /*noSelfCheck*/ true);
}

void FeatureEditor::Select(FeatureId feature, OptionId option) const {
    // This replaces a conflict with Available, which Choose takes care not to do. Neither status
    // is returned.
    Offer(feature, option);
    Set(feature, option);
}

void FeatureEditor::Choose(FeatureOption choice, DWORD requester) const {
    Enable(choice.feature);
    // Only Conflict is carried over: an option that was Unavailable is set as Available.
    const auto state = InConflict(choice.feature, choice.option) ? OptionState::Conflict : OptionState::Available;
    services_->SetCurrentOption(caller_, choice.feature, choice.option, state, requester);
}

void FeatureEditor::Offer(FeatureId feature, OptionId option) const {
    services_->SetOptionState(caller_, feature, option, OptionState::Available);
}

void FeatureEditor::Withdraw(FeatureId feature, OptionId option) const {
    services_->SetOptionState(caller_, feature, option, OptionState::Unavailable);
}

void FeatureEditor::Add(FeatureId feature, OptionId option, FeatureOption source) const {
    // The record holds nothing usable until the read succeeds, so a source that cannot be read
    // adds no option.
    if (OptionInfo record; services_->GetOptionInfo(source.feature, source.option, record) == kSuccess)
        services_->AddOption(caller_, feature, option, record);
}

std::optional<FeatureLink> FeatureEditor::FindLinkFeature(FeatureId source) const {
    bool found = false, paired = false;
    FeatureId owner = 0;
    // 0 is the second source of every single link.
    if (source != 0)
        services_->FindSoftLinkOwner(source, found, owner, paired);
    // Both must hold: some link owns the source, and that link is in use.
    auto link = found ? LinkTargets(owner) : std::nullopt;
    // The flag found with the owner replaces the one that LinkTargets read.
    if (link)
        link->paired = paired;
    return link;
}

std::optional<FeatureLink> FeatureEditor::LinkTargets(FeatureId link) const {
    FeatureLink targets{link, 0, 0, false};
    bool inUse = false;
    services_->GetSoftLinkTargets(link, inUse, targets.first, targets.second, targets.paired);
    return inUse ? std::optional(targets) : std::nullopt;
}

OptionId FeatureEditor::LinkOption(FeatureId link, FeatureOption source) const {
    OptionId option = 0;
    bool found = false;
    services_->FindAuxIndexByOption(link, source.feature, source.option, option, found);
    return option;
}

std::optional<FeatureOption> FeatureEditor::SourceOf(FeatureId link, OptionId option) const {
    FeatureOption source{};
    const bool found = services_->FindAuxIndexEntry(link, option, source.feature, source.option) == kSuccess;
    return found ? std::optional(source) : std::nullopt;
}

OptionId FeatureEditor::ReserveLinkOption(FeatureId link, FeatureOption source) const {
    OptionId option = 0;
    // This only enters the pair in the link's index. Callers test for 0 before they add the option
    // itself.
    return services_->AddAuxIndexEntry(link, option, source.feature, source.option) == kSuccess ? option : 0;
}
