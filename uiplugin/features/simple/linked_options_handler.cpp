#include "uiplugin/features/simple/linked_options_handler.h"

namespace {

struct LinkedPair {
    FeatureId main;
    FeatureId linked;
    FeatureId control;
    // The buttons of the linked feature's dialog.
    FeatureId accept;
    FeatureId cancel;
    // Whether the main feature leads too, and not only follows.
    bool mainLeads;
};

constexpr LinkedPair kPairs[] = {
    {Feature::InkVolume, Feature::InkVolumeOptions, 6337, 6339, 6340, true},
    {Feature::LinkedMainB, Feature::LinkedOptionsB, 6338, 6375, 6376, true},
    {Feature::LinkedMainC, Feature::LinkedOptionsC, 6336, 6341, 6342, false},
};

}  // namespace

bool CLinkedOptionsHandler::IsAtDefault(FeatureId feature) const {
    OptionId defaultOption = 0;
    services_->GetDefaultOption(feature, defaultOption);
    return services_->CurrentOptionOr(feature, defaultOption) == defaultOption;
}

EngineStatus CLinkedOptionsHandler::Initialize() {
    for (const LinkedPair& pair : kPairs) {
        if (services_ && pair.mainLeads && !IsAtDefault(pair.main))
            services_->SetFeatureState(classId_, pair.control, WidgetState::Enabled);
    }
    return kSuccess;
}

EngineStatus CLinkedOptionsHandler::OnControlCommand(FeatureId feature) {
    if (!services_)
        return kSuccess;
    for (const LinkedPair& pair : kPairs) {
        if (feature == pair.main && pair.mainLeads)
            Follow(pair.main, pair.linked, pair.control);
        else if (feature == pair.accept || feature == pair.cancel)
            Follow(pair.linked, pair.main, pair.control);
    }
    return kSuccess;
}

void CLinkedOptionsHandler::Follow(FeatureId leader, FeatureId follower, FeatureId control) {
    const bool isAdjusted = !IsAtDefault(leader);
    if (OptionId option = 0; !isAdjusted && services_->GetDefaultOption(follower, option) == kSuccess)
        services_->SetCurrentOption(classId_, follower, option);
    services_->SetFeatureState(classId_, control, isAdjusted ? WidgetState::Enabled : WidgetState::Hidden);
}
