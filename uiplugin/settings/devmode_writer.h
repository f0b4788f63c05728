#pragma once

#include "uiplugin/settings/settings_module.h"

// Saves the DEVMODE keys into a private DEVMODE block. A write that fails leaves the block as it was.
class CDevmodeSettingsWriter final : public CSettingsModule<IDevmodeSettingsWriter> {
public:
    CDevmodeSettingsWriter();

    BYTE Attach(PrivateDevmode* block) override;
    BYTE UpdateAll() override;
    void ClearMembers() override;

private:
    // Adds the key to what was last written, and leaves the page geometry alone.
    bool UpdateKey(SettingsKey key) override;

    SettingsPtr<IKeySet> BuildPresentKeySet();
    bool TakeSnapshot();
    bool CopyKeyToSnapshot(SettingsKey key);
    bool CompressToDevmode();

    PrivateDevmode* block_ = nullptr;
    SettingsPtr<ISettingsStore> snapshot_;
    // The keys of the table that a provider computes when they are read.
    SettingsPtr<IKeySet> providedKeys_;
};
