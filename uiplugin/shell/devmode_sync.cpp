#include "uiplugin/shell/devmode_sync.h"

#include "common/guarded.h"
#include "common/spooler.h"
#include "common/text.h"
#include "uiplugin/engine/driver_state_interface.h"
#include "uiplugin/settings/settings_client.h"
#include "uiplugin/shell/oem_devmode.h"
#include "uiplugin/shell/public_devmode.h"

namespace {

template <typename Record>
std::optional<Record> ReadStoredRecord(HANDLE printer, const wchar_t* name) {
    const auto data = ReadPrinterData(printer, name);
    return data && data->size() == sizeof(Record) ? ByteReader(*data).Read<Record>() : std::nullopt;
}

void TakeStoredBlock(HANDLE printer, PrivateDevmode& block) {
    if (const auto stored = ReadStoredRecord<PrivateDevmode>(printer, kDefaultBlockValue)) {
        block = *stored;
        StampPrivateDevmodeHeader(block);
    }
}

void TakeStoredPublicFields(HANDLE printer, DEVMODEW& devmode) {
    const auto stored = ReadStoredRecord<DEVMODEW>(printer, kDefaultPublicValue);
    if (!stored)
        return;
    for (const FeatureId feature : {Feature::PaperSize, Feature::InputBin, Feature::Duplex, Feature::MediaType,
                                    Feature::IcmIntent, Feature::IcmMethod, Feature::Orientation}) {
        const LONG value = ReadPublicField(*stored, feature);
        WritePublicField(devmode, feature, value != 0 ? value : ReadPublicField(devmode, feature));
    }
}

}  // namespace

IFeatureStore* StoreOf(IDriverState* state) {
    IFeatureStore* store = nullptr;
    if (state)
        state->GetFeatureStore(store);
    return store;
}

void SettleChange(IDriverState& state, FeatureId feature) {
    bool conflict = false;
    state.OnFeatureChanged(feature, true);
    state.ResolveConstraintConflicts(feature, conflict, true, true);
}

void CDevmodeSync::SetSettingsClient(CSettingsClient* client) {
    if (client)
        client_ = client;
}

bool CDevmodeSync::SetPublicDevmode(DEVMODEW* devmode) {
    if (devmode)
        publicDevmode_ = devmode;
    return devmode != nullptr;
}

bool CDevmodeSync::DefaultsToDevmode(PrivateDevmode* block, IDriverState* state) {
    IFeatureStore* const store = StoreOf(state);
    return block && client_ && store && client_->ImportFeatureValues(store, CSettingsClient::kDefaultOptions) &&
           client_->SaveToDevmode(block);
}

bool CDevmodeSync::FeaturesToDevmode(PrivateDevmode* block, IDriverState* state) {
    IFeatureStore* const store = StoreOf(state);
    if (!block || !client_ || !store)
        return false;
    Trace(L"Start SnapshotSettings Sync");
    if (!client_->ImportFeatureValues(store, CSettingsClient::kCurrentOptions))
        return false;
    Trace(L"End Snapshot-Settings Sync");
    Trace(L"Start Devmode-Settings Sync");
    const bool saved = client_->SaveToDevmode(block);
    Trace(L"End Devmode-Settings Sync");
    return saved;
}

bool CDevmodeSync::DevmodeToFeatures(DEVMODEW* devmode, const PrivateDevmode* block, IDriverState* state, DWORD mode) {
    IFeatureStore* const store = StoreOf(state);
    if (!devmode || !store || !LoadFromDevmode(block))
        return false;
    Trace(L"Start Export to Snapshot from Settings Sync");
    const bool exported = client_->ExportFeatureValues(store, mode);
    Trace(L"End Export to Snapshot from Settings Sync");
    return exported && SetPublicDevmode(devmode);
}

bool CDevmodeSync::LoadFromDevmode(const PrivateDevmode* block) {
    return block && client_ && client_->LoadFromDevmode(block);
}

bool CDevmodeSync::SaveToDevmode(PrivateDevmode* block) {
    return block && client_ && client_->SaveToDevmode(block);
}

bool CDevmodeSync::ExportToFeatures(IDriverState* state) {
    IFeatureStore* const store = StoreOf(state);
    if (!client_ || !store)
        return false;
    Trace(L"Start Export to Snapshot from Settings Sync (DocEvent)");
    const bool exported = client_->ExportFeatureValues(store, CSettingsClient::kSetOptions);
    Trace(L"End Export to Snapshot from Settings Sync (DocEvent)");
    return exported;
}

bool CDevmodeSync::IsPublicDevmodeChanged() {
    return client_ && publicDevmode_ && client_->IsPublicDevmodeChanged(publicDevmode_);
}

HRESULT CDevmodeSync::DevMode(DWORD mode, OEMDMPARAM* parameters) {
    if (const HRESULT result = COemDevmode::DevMode(mode, parameters); result != S_OK)
        return result;
    if (mode == OEMDM_DEFAULT) {
        Guarded([&] {
            TakeStoredBlock(parameters->hPrinter, *static_cast<PrivateDevmode*>(parameters->pOEMDMOut));
            if (parameters->pPublicDMIn)
                TakeStoredPublicFields(parameters->hPrinter, *parameters->pPublicDMIn);
        });
    }
    SetPublicDevmode(parameters->pPublicDMOut);
    return S_OK;
}
