#pragma once

#include "uiplugin/settings/settings_module.h"
#include "uiplugin/settings/settings_payload.h"

// Loads the keys of a private DEVMODE block into the settings. Keys that the block lacks keep their values.
class CDevmodeSettingsReader final : public CSettingsModule<IDevmodeSettingsReader> {
public:
    CDevmodeSettingsReader();

    // The block must outlive the updates, which read its program and user.
    BYTE Load(const PrivateDevmode* block) override;
    BYTE UpdateAll() override;
    void ClearMembers() override;

private:
    bool UpdateKey(SettingsKey key) override;
    void RecordProgram();
    void RecordUser();

    const PrivateDevmode* block_ = nullptr;
    std::optional<SettingsPayload> payload_;
};
