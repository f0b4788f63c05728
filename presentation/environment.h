#pragma once

// The user's language, the themed controls, and small window helpers.

#include <windows.h>

#include <string>

#include "common/module.h"
#include "common/owners.h"
#include "common/status.h"

bool IsRtlUiLanguage();

void ReleaseActivationContext(HANDLE context);
DECLARE_OWNER(UniqueActivationContext, HANDLE, ReleaseActivationContext);

// From the manifest that the module carries under that id. Fails before Windows XP.
EngineStatus CreateModuleActivationContext(HMODULE module, DWORD resourceId, UniqueActivationContext& context);

void ShowAndEnableWindow(HWND window, bool on);
// Null without a dialog, and for id 0, which stands for no control.
HWND FindControl(HWND dialog, DWORD id);
std::wstring ReadWindowText(HWND window, int mostCharacters);

inline LPCWSTR MakeResourceName(DWORD id) {
    return MakeIntResource(id);
}
