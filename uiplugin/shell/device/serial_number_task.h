#pragma once

#include <optional>
#include <string>

#include "common/printer_access.h"
#include "uiplugin/settings/settings_client.h"
#include "uiplugin/shell/device/bidi_task.h"

// The task for a USB printer. It spools an empty job, at which the language monitor reads the device's
// status text, and takes what it knows of the device from the settings helper library.
class CSerialNumberTask final : public CBidiTask {
public:
    explicit CSerialNumberTask(HANDLE printer);

    int Run(HANDLE printer) override;
    bool QueryFeatureValue(FeatureId feature, bool& answered, DWORD& value) override;
    bool QueryFeatureFlag(FeatureId feature, DWORD& value) override;

private:
    void RunSerialNumberJob();
    bool ProbeWriteAccess() const;
    bool IsOnLocalPort() const;
    void CreateStatusPlaceholder() const;
    bool SendEmptyJob() const;

    // Nothing at the first time, which leaves the job marked as done.
    std::optional<DWORD> ReadDsQuery() const;
    void WriteDsQuery(DWORD value) const;
    UniqueKey OpenDriverData() const;
    std::wstring GetPrinterNameCopy() const;

    bool QueryProviderEnum(DWORD& answer);
    bool QueryProviderDword(DWORD& value);
    template <typename Question>
    bool AskProvider(Question&& question);

    HANDLE printer_;
    CPrinterAccess access_;
    CSettingsClient settings_;
};
