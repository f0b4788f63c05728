#pragma once

// What the plug-in keeps once for the process.

#include <windows.h>

#include <atomic>

#include "common/owners.h"
#include "common/status.h"

// Loads the settings helper library, unless it is loaded. It stays until the plug-in goes.
EngineStatus LoadSettingsHelper(HANDLE printer);
void FreeSettingsHelper();

void LockModule(bool lock);
bool IsModuleInUse();

// The reference count of a COM object, which keeps the module loaded while the object lives.
class CReferenceCount : Pinned {
public:
    CReferenceCount();
    ~CReferenceCount();

    ULONG Add() { return ++count_; }

    template <typename Object>
    ULONG Release(Object* owner) {
        const ULONG left = --count_;
        if (left == 0)
            delete owner;
        return left;
    }

private:
    std::atomic<LONG> count_ = 1;
};
