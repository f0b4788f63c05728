#include "uiplugin/engine/presentation_host.h"

#include "common/printer_access.h"
#include "uiplugin/engine/driver_state.h"
#include "uiplugin/shell/help_file.h"

template <typename Operation, typename... Arguments>
EngineStatus CPresentationHost::Forward(Operation operation, Arguments&&... arguments) {
    return driverState_ ? Guarded(kFailure, [&] { return (driverState_->*operation)(arguments...); }) : kFailure;
}

EngineStatus CPresentationHost::CanCommitControl(DWORD feature, DWORD flags) {
    return Forward(&CDriverState::CanCommitControl, feature, flags);
}

EngineStatus CPresentationHost::OnFeatureChanged(DWORD feature, BOOL flag) {
    return Forward(&CDriverState::OnFeatureChanged, feature, flag);
}

EngineStatus CPresentationHost::ResolveConstraintConflicts(DWORD feature, BOOL* changed, BOOL flag, BOOL quiet) {
    bool conflict = changed && *changed;
    const EngineStatus status = Forward(&CDriverState::ResolveConstraintConflicts, feature, conflict, flag, quiet);
    if (changed)
        *changed = conflict;
    return status;
}

EngineStatus CPresentationHost::OnControlFocus(DWORD feature) {
    return Forward(&CDriverState::OnControlFocus, feature);
}

EngineStatus CPresentationHost::Apply() {
    return Forward(&CDriverState::Apply);
}

EngineStatus CPresentationHost::OnControlAction(DWORD feature) {
    return Forward(&CDriverState::OnControlAction, feature);
}

EngineStatus CPresentationHost::OnControlCommand(DWORD feature) {
    return Forward(&CDriverState::OnControlCommand, feature);
}

EngineStatus CPresentationHost::GetHelpFilePath(const wchar_t** path) {
    if (!path)
        return kFailure;
    *path = nullptr;
    const CPrinterAccess* printer = GetPrinterAccess();
    wchar_t name[MAX_PATH];
    return StatusOf(printer && printer->GetPrinterName(name, MAX_PATH) && CHelpFile::Instance().GetPath(name, *path));
}

EngineStatus CPresentationHost::GetFeatureHelpId(DWORD feature, DWORD* helpId) {
    return helpId ? Forward(&CDriverState::GetFeatureHelpId, feature, *helpId) : kFailure;
}

EngineStatus CPresentationHost::DrawControl(DWORD feature, HWND control, HMODULE module) {
    return driverState_ ? Forward(&CDriverState::DrawControl, feature, control, module) : kSuccess;
}

HMODULE CPresentationHost::GetResourceModule() {
    return driverState_ ? driverState_->GetResourceModule() : nullptr;
}

CPrinterAccess* CPresentationHost::GetPrinterAccess() {
    return driverState_ ? driverState_->GetPrinterAccess() : nullptr;
}

EngineStatus CPresentationHost::QueueFeatureMessage(DWORD feature, LONG value, DWORD action, DWORD source) {
    return Forward(&CDriverState::QueueFeatureMessage, feature, value, action, source);
}

EngineStatus CPresentationHost::CommitSnapshot() {
    return Forward(&CDriverState::CommitSnapshot);
}
