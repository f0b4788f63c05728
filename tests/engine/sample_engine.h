#pragma once

#include "tests/support/test.h"
#include "uiplugin/engine/driver_state.h"

// The sample printer, installed, and a driver state for it that has loaded nothing yet.
class SampleEngine : Pinned {
public:
    explicit SampleEngine(standin::PrinterSetup setup = {}) : printer(std::move(setup)) {}

    // Change the installed databases, for the loads that follow.
    static void ChangeCapabilities(const std::string& sql);
    static void ChangeConstraints(const std::string& sql);

    // Starts again with a state that has loaded nothing.
    void Restart() { state = std::make_unique<CDriverState>(); }
    // A new state with all features, controls and rules, as under the sheets; but no rule shows a message.
    void Load();
    // The same for a state of the caller's, such as another program's of the same printer.
    static void Load(CDriverState& state, std::unique_ptr<CPrinterAccess> printer);

    CFeatureStore& Store();
    IEngineServices& Services() { return state->GetEngineServices(); }
    IFeatureHandler& HandlerOf(FeatureId feature);

    // -1 for a feature that is not loaded.
    OptionId Current(FeatureId feature) { return Store().CurrentOptionOr(feature, -1); }
    // Empty for an absent option.
    std::wstring Text(FeatureId feature, OptionId option);
    // As a handler sets a feature: the rules run, but nothing is rolled back.
    void Set(FeatureId feature, OptionId option);
    // As the user does on a page. False when a conflict rolled the change back.
    bool Choose(FeatureId feature, OptionId option) { return Choose(*state, feature, option); }
    static bool Choose(CDriverState& state, FeatureId feature, OptionId option);

    standin::InstalledPrinter printer;
    std::unique_ptr<CDriverState> state = std::make_unique<CDriverState>();
};
