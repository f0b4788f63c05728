#include "tests/engine/sample_engine.h"

void SampleEngine::ChangeCapabilities(const std::string& sql) {
    RunSql(standin::InstalledPrinter::DriverFile(L"capabilities.db"), sql);
}

void SampleEngine::ChangeConstraints(const std::string& sql) {
    RunSql(standin::InstalledPrinter::DriverFile(L"constraints.db"), sql);
}

void SampleEngine::Load() {
    Restart();
    state->BindPrinter(std::make_unique<CPrinterAccess>(printer.Handle()));
    REQUIRE(state->LoadConstraints(true) == kSuccess);
    REQUIRE(state->LoadFeatures() == kSuccess);
    state->CommitSnapshot();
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
    REQUIRE(Store().SetCurrentOption(feature, option, OptionState::Available, 0, false, true, true) == kSuccess);
}

bool SampleEngine::Choose(FeatureId feature, OptionId option) {
    state->CanCommitControl(feature, kCaptureSnapshot);
    Store().SetCurrentOptionDirect(feature, option);
    state->OnFeatureChanged(feature, true);
    bool conflict = false;
    state->ResolveConstraintConflicts(feature, conflict, true, true);
    return !conflict;
}
