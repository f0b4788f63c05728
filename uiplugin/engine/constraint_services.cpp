/*
 * Passes what the rules ask for on to the driver state, and puts up message boxes itself. Handler
 * calls and messages fail without that state, and GetActionsEnabled answers false.
 */
#include "uiplugin/engine/constraint_services.h"

#include "common/contracts/presentation.h"
#include "common/printer_access.h"
#include "common/string_dll.h"
#include "common/text.h"
#include "uiplugin/engine/engine_owner.h"

EngineStatus CConstraintServices::CallHandlerCommit(FeatureId feature, const char* data1, const char* data2,
                                                    const char* data3) {
    return driverState_ ? driverState_->CallHandlerCommit(feature, data1, data2, data3) : kFailure;
}

EngineStatus CConstraintServices::CallHandlerQuery(FeatureId feature, const char* data1, const char* data2,
                                                   const char* data3, LONG& result) {
    return driverState_ ? driverState_->CallHandlerQuery(feature, data1, data2, data3, result) : kFailure;
}

EngineStatus CConstraintServices::GetFeatureStore(CFeatureStore*& store) {
    // Written whatever the status; the constructor of CConstraintRule ignores the status and goes
    // by the pointer.
    store = Store();
    return StatusOf(driverState_);
}

bool CConstraintServices::GetActionsEnabled() {
    return driverState_ && driverState_->AreActionsEnabled();
}

EngineStatus CConstraintServices::ShowMessage(DWORD messageId, const wchar_t* containerName) {
    if (!driverState_ || !containerName)
        return kFailure;
    // Suppression counts as success, so callers cannot tell that nothing was shown.
    if (driverState_->AreMessagesSuppressed())
        return kSuccess;
    FeatureMessage message{.WindowID = messageId};
    // The request only points at the local message, which is gone once this method returns. Size
    // is that of the message, not of the request.
    PresentationRequest request{.Size = sizeof message, .CallerData = &message};
    CopyText(request.ContainerName, containerName);
    return driverState_->ShowPresentation(request);
}

EngineStatus CConstraintServices::ShowMessageBox(DWORD captionId, DWORD textId) {
    wchar_t path[MAX_PATH];
    if (GetComponentPath(Component::StringModule, path) != kSuccess)
        return kFailure;
    const StringDllReference strings(AcquireStringDll(path));
    if (!strings)
        return kFailure;
    // Blocks until the user closes the box; `strings` and both texts stay alive until then.
    MessageBoxW(nullptr, strings->GetText(textId).c_str(), strings->GetText(captionId).c_str(), MB_OK);
    return kSuccess;
}
