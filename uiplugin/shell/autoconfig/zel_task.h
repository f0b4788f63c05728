#pragma once

#include <memory>

#include "common/printer_access.h"
#include "uiplugin/shell/autoconfig/zel_status_store.h"

class IZelTask {
public:
    virtual ~IZelTask() = default;

    virtual bool Run() = 0;
    virtual bool Reserved() = 0;
};

// A task that does nothing.
class CZelTaskBase : public IZelTask {
public:
    bool Run() override { return false; }
    bool Reserved() final { return false; }
};

// Gives a new printer the defaults and locks of its site, and keeps them for every later load of the features.
class CZelTask final : public CZelTaskBase {
public:
    // Null leaves a target as it was. Both stay the caller's.
    bool SetTarget(CPrinterAccess* printer, IFeatureStore* store);
    // False only without a printer access; the outcome is in the printer's data.
    bool Run() override;
    bool ReapplySnapshot();

private:
    ZelStatus Configure(const CZelStatusStore& values);
    std::wstring ComponentPath(const wchar_t* key);

    CPrinterAccess* printer_ = nullptr;
    IFeatureStore* store_ = nullptr;
};

// A CZelTask, or with `wantsPlain` one that does nothing. Null when there is no memory.
std::unique_ptr<IZelTask> CreateZelTask(bool wantsPlain, bool& isPlain);
