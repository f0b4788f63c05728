#pragma once

#include "uiplugin/settings/settings_module.h"

// Adjusts the graphics capabilities in a render module's DEVINFO: for two programs that need it, and
// for passing JPEG and PNG images through.
class CHostCompatModule final : public CSettingsModule<IHostCompatModule> {
public:
    CHostCompatModule();

    // Applies the rules for the programs at once. The target is kept even when that fails.
    BYTE SetTarget(DEVINFO* target) override;
    void ClearMembers() override;

private:
    bool UpdateKey(SettingsKey key) override;
    bool IsPassthroughAllowed() const;

    DEVINFO* target_ = nullptr;
};
