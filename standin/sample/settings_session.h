#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/contracts/external_settings.h"
#include "common/owners.h"
#include "standin/universal/devmode.h"

namespace standin {

struct ListedOption {
    OptionId id;
    LONG value;
    std::wstring name;
    std::wstring text;
    std::wstring keyword;
    OptionState state;
};

// The features of a DEVMODE, through the plug-in's external interface.
class SettingsSession : Pinned {
public:
    SettingsSession(HANDLE printer, Devmode devmode);

    IExternalSettings& Interface() const { return *settings_; }

    // Nothing for a feature that the printer does not have.
    std::optional<OptionId> Current(FeatureId feature) const;
    // In the order in which they are offered.
    std::vector<ListedOption> Options(FeatureId feature) const;
    // Runs handlers and rules, but refuses no conflict. False when the option is not current afterwards.
    bool Set(FeatureId feature, OptionId option);

    // The DEVMODE with the features as they are now, also in the public fields and the universal
    // driver's own settings, as the property sheets would leave it.
    Devmode Save();

private:
    std::optional<ListedOption> CurrentListed(FeatureId feature) const;

    Devmode devmode_;
    UniqueModule module_;
    ExternalSettingsPtr settings_;
};

}  // namespace standin
