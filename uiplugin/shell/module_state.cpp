/*
 * Holds the process-wide state of the plug-in: the settings helper library and the two counts that
 * IsModuleInUse reads. CReferenceCount objects move one count as they are made and destroyed, and
 * LockModule moves the other.
 */
#include "uiplugin/shell/module_state.h"

#include "common/module.h"
#include "common/printer_access.h"
#include "uiplugin/settings/components.h"

namespace {

std::atomic<LONG> serverLocks;
std::atomic<LONG> liveObjects;

}  // namespace

EngineStatus LoadSettingsHelper(HANDLE printer) {
    const std::atomic_ref loaded(SettingsHelperLibrary());
    if (loaded.load())
        return kSuccess;
    wchar_t path[MAX_PATH];
    if (!CPrinterAccess(printer).GetComponentPath(Component::SettingsHelper, path))
        return kFailure;
    UniqueModule library(LoadLibraryW(path));
    if (!library)
        return kFailure;
    // Another thread of the spooler may have come first.
    if (HMODULE none = nullptr; !loaded.compare_exchange_strong(none, library.get()))
        return kSuccess;
    // Only the thread whose exchange stored its handle gets here. Its release() leaves the library
    // loaded, while a losing thread's UniqueModule drops its own extra load.
    if (const auto loadHelper = FindExport<void WINAPI(HANDLE)>(library.release(), "LoadHelper"))
        loadHelper(printer);
    return kSuccess;
}

void FreeSettingsHelper() {
    if (const HMODULE library = std::exchange(SettingsHelperLibrary(), nullptr))
        FreeLibrary(library);
}

void LockModule(bool lock) {
    serverLocks += lock ? 1 : -1;
}

bool IsModuleInUse() {
    return liveObjects != 0 || serverLocks != 0;
}

CReferenceCount::CReferenceCount() {
    ++liveObjects;
}

CReferenceCount::~CReferenceCount() {
    --liveObjects;
}
