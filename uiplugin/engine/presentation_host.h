#pragma once

#include "common/contracts/presentation.h"

class CDriverState;

// The way back from the pages to the driver state that owns this object. No exception gets past it.
class CPresentationHost final : public IPresentationHost {
public:
    explicit CPresentationHost(CDriverState* driverState) : driverState_(driverState) {}

    EngineStatus CanCommitControl(DWORD feature, DWORD flags) override;
    EngineStatus OnFeatureChanged(DWORD feature, BOOL flag) override;
    EngineStatus ResolveConstraintConflicts(DWORD feature, BOOL* changed, BOOL flag, BOOL quiet) override;
    EngineStatus OnControlFocus(DWORD feature) override;
    EngineStatus Apply() override;
    EngineStatus OnControlAction(DWORD feature) override;
    EngineStatus OnControlCommand(DWORD feature) override;
    EngineStatus GetHelpFilePath(const wchar_t** path) override;
    EngineStatus GetFeatureHelpId(DWORD feature, DWORD* helpId) override;
    EngineStatus DrawControl(DWORD feature, HWND control, HMODULE module) override;
    HMODULE GetResourceModule() override;
    CPrinterAccess* GetPrinterAccess() override;
    EngineStatus QueueFeatureMessage(DWORD feature, LONG value, DWORD action, DWORD source) override;
    EngineStatus CommitSnapshot() override;

private:
    template <typename Operation, typename... Arguments>
    EngineStatus Forward(Operation operation, Arguments&&... arguments);

    CDriverState* driverState_;
};
