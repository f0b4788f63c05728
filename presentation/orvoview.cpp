#include <new>

#include "presentation/controller.h"

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) {
    return TRUE;
}

IOrvoPresentationIntf* WINAPI CreateInstance(int) {
    return new (std::nothrow) COrvoPresentationController;
}

EngineStatus WINAPI FreeInstance(IOrvoPresentationIntf* instance) {
    delete instance;
    return kSuccess;
}
}
