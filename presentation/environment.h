#pragma once

// The user's language, the themed controls, and small window helpers.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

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

// FindControl for controls that are asked for again and again: finding one walks all the dialog's children,
// so each is found once. A control found before is used while it is still that dialog's child with that id.
class ControlLookup {
public:
    HWND Find(HWND dialog, DWORD id);

private:
    HWND dialog_ = nullptr;
    std::vector<std::pair<DWORD, HWND>> found_;
};

std::wstring ReadWindowText(HWND window, int mostCharacters);

inline LPCWSTR MakeResourceName(DWORD id) {
    return MakeIntResource(id);
}
