/*
 * Brings a driver state to where the property sheets have it, and changes features as a handler or
 * a user would. Loading binds the printer, then reads rules and features, and commits the snapshot
 * last. A failed step ends the test.
 */
#include "tests/engine/sample_engine.h"

void SampleEngine::ChangeCapabilities(const std::string& sql) {
    RunSql(standin::InstalledPrinter::DriverFile(L"capabilities.db"), sql);
}

void SampleEngine::ChangeConstraints(const std::string& sql) {
    RunSql(standin::InstalledPrinter::DriverFile(L"constraints.db"), sql);
}

void SampleEngine::Load() {
    Restart();
    Load(*state, std::make_unique<CPrinterAccess>(printer.Handle()));
}

void SampleEngine::Load(CDriverState& state, std::unique_ptr<CPrinterAccess> printer) {
    state.BindPrinter(std::move(printer));
    REQUIRE(state.LoadConstraints(true) == kSuccess);
    REQUIRE(state.LoadFeatures() == kSuccess);
    state.CommitSnapshot();
}

CFeatureStore& SampleEngine::Store() {
    CFeatureStore* store = nullptr;
    state->GetFeatureStore(store);
    REQUIRE(store);
    return *store;
}

IFeatureHandler& SampleEngine::HandlerOf(FeatureId feature) {
    const FeatureRecord* record = state->GetFeatureRecord(feature);
    REQUIRE(record);
    return *state->GetHandler(record->classId);
}

std::wstring SampleEngine::Text(FeatureId feature, OptionId option) {
    wchar_t text[kOptionTextSize] = {};
    Store().GetOptionText(feature, option, text);
    return text;
}

void SampleEngine::Set(FeatureId feature, OptionId option) {
    // Goes through the store's checked setter and must succeed, whereas Choose writes directly and
    // leaves the verdict to the rules.
    REQUIRE(Store().SetCurrentOption(feature, option, OptionState::Available, 0, false, true, true) == kSuccess);
}

bool SampleEngine::Choose(CDriverState& state, FeatureId feature, OptionId option) {
    CFeatureStore* store = nullptr;
    state.GetFeatureStore(store);
    // Comes before the change, because the snapshot captured here holds the values that a conflict
    // brings back.
    state.CanCommitControl(feature, kCaptureSnapshot);
    if (!store)
        return false;
    store->SetCurrentOptionDirect(feature, option);
    state.OnFeatureChanged(feature, true);
    bool conflict = false;
    // Needs the new option and its follow-up changes in place, and reports a conflict through the
    // flag.
    state.ResolveConstraintConflicts(feature, conflict, true, true);
    return !conflict;
}
