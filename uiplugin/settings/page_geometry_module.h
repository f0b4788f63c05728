#pragma once

#include "uiplugin/settings/settings_module.h"

// Fills the page, the resolution and the colour count of a render module's GDIINFO.
class CPageGeometryModule final : public CSettingsModule<IPageGeometryModule> {
public:
    CPageGeometryModule();

    // Adjusts the colour count at once.
    BYTE SetTarget(GDIINFO* target) override;
    void ClearMembers() override;

private:
    bool UpdateKey(SettingsKey key) override;

    GDIINFO* target_ = nullptr;
};
