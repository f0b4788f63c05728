#pragma once

#include "uiplugin/settings/settings_module.h"

// Carries the settings of a job into the blocks with which a render module answers the print
// processor. A block without a field for a key keeps that key from the blocks after it, so a caller
// that wants all three filled gives one at a time.
class CJobParamsModule final : public CSettingsModule<IJobParamsModule> {
public:
    CJobParamsModule();

    // Clears the blocks.
    BYTE SetTarget(JobSettingsBlock* job, PreviewOptionsBlock* preview, PageGeometryInfo* geometry) override;
    void ClearMembers() override;

private:
    bool UpdateKey(SettingsKey key) override;

    JobSettingsBlock* job_ = nullptr;
    PreviewOptionsBlock* preview_ = nullptr;
    PageGeometryInfo* geometry_ = nullptr;
};
