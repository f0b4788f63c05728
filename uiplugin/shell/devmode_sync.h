#pragma once

#include "common/contracts/feature_ids.h"
#include "common/contracts/private_devmode.h"
#include "platform/oem_plugin.h"

class CSettingsClient;
class IDriverState;
class IFeatureStore;

// The printer's data that holds its default settings.
inline constexpr wchar_t kDefaultBlockValue[] = L"OrvoDefaultDM";
inline constexpr wchar_t kDefaultPublicValue[] = L"OrvoPublicDefaultDM";

// Null without a driver state, or before it is built.
IFeatureStore* StoreOf(IDriverState* state);
// Runs the handlers and rules after a change, and quietly undoes one that ends in a conflict.
void SettleChange(IDriverState& state, FeatureId feature);

// Moves a document's settings between the features, the settings keys and the DEVMODE. A transfer that
// lacks an argument or a component, or that does not complete, answers false; nothing throws.
class CDevmodeSync {
public:
    // Ignores null. The client stays the caller's.
    void SetSettingsClient(CSettingsClient* client);
    void ForgetSettingsClient() { client_ = nullptr; }
    bool SetPublicDevmode(DEVMODEW* devmode);
    // The one last handed over.
    DEVMODEW* GetPublicDevmode() const { return publicDevmode_; }

    bool DefaultsToDevmode(PrivateDevmode* block, IDriverState* state);
    bool FeaturesToDevmode(PrivateDevmode* block, IDriverState* state);
    // `mode` is that of CSettingsClient::ExportFeatureValues.
    bool DevmodeToFeatures(DEVMODEW* devmode, const PrivateDevmode* block, IDriverState* state, DWORD mode);

    bool LoadFromDevmode(const PrivateDevmode* block);
    bool SaveToDevmode(PrivateDevmode* block);
    bool ExportToFeatures(IDriverState* state);
    bool IsPublicDevmodeChanged();

    // As COemDevmode::DevMode, with the printer's stored settings in the default.
    HRESULT DevMode(DWORD mode, OEMDMPARAM* parameters);

private:
    CSettingsClient* client_ = nullptr;
    DEVMODEW* publicDevmode_ = nullptr;
};
