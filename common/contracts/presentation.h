#pragma once

// What the plug-in and the presentation module know of each other. The plug-in names a container of the
// layout database; the presentation module shows it and calls back through the host. Operations are
// called by position, so their order is fixed.

#include <windows.h>

#include <cstddef>

#include "common/status.h"

class CPrinterAccess;
class CStringDll;
class IDataSource;
class IFeatureStore;

enum class PresentationMode : DWORD {
    // Takes the store's pending changes off the queue once it has shown them.
    Sheet = 1,
    // Leaves them queued for the sheet underneath.
    Dialog = 2,
};

// The caller data of a container that is shown as a dialog.
struct FeatureMessage {
    // The dialog template. A mirrored dialog leaves the id of the twin here.
    DWORD WindowID = 0;
    DWORD Reserved[2] = {};
    // Null for the foreground window.
    HWND Owner = nullptr;
    BYTE Padding[sizeof(HWND) == 4 ? 1080 : 1072] = {};
};
static_assert(sizeof(FeatureMessage) == 1096);

// It and its caller data must outlive the instance that it is handed to.
struct PresentationRequest {
    DWORD Size = sizeof(PresentationRequest);
    DWORD Version = 1;
    // Out: the last page that was added to a sheet.
    DWORD Result = 0;
    // A PROPSHEETUI_INFO for pages, a FeatureMessage for dialogs.
    void* CallerData = nullptr;
    // Out: the container's EFrameType.
    DWORD FrameType = 0;
    HMODULE ResourceModule = nullptr;
    wchar_t ContainerName[MAX_PATH] = {};
    wchar_t LayoutPath[MAX_PATH] = {};
};
static_assert(sizeof(PresentationRequest) == (sizeof(void*) == 4 ? 1064 : 1080));
static_assert(offsetof(PresentationRequest, ContainerName) == (sizeof(void*) == 4 ? 24 : 40));

class IPresentationHost {
public:
    virtual ~IPresentationHost() = default;

    virtual EngineStatus CanCommitControl(DWORD feature, DWORD flags) = 0;
    virtual EngineStatus OnFeatureChanged(DWORD feature, BOOL flag) = 0;
    // `changed` becomes TRUE when the resolution changed further features.
    virtual EngineStatus ResolveConstraintConflicts(DWORD feature, BOOL* changed, BOOL flag, BOOL quiet) = 0;
    virtual EngineStatus OnControlFocus(DWORD feature) = 0;
    virtual EngineStatus Apply() = 0;
    virtual EngineStatus OnControlAction(DWORD feature) = 0;
    virtual EngineStatus OnControlCommand(DWORD feature) = 0;
    // The text belongs to the host.
    virtual EngineStatus GetHelpFilePath(const wchar_t** path) = 0;
    virtual EngineStatus GetFeatureHelpId(DWORD feature, DWORD* helpId) = 0;
    // Lets the feature's handler paint its owner-drawn control.
    virtual EngineStatus DrawControl(DWORD feature, HWND control, HMODULE module) = 0;
    virtual HMODULE GetResourceModule() = 0;
    virtual CPrinterAccess* GetPrinterAccess() = 0;
    virtual EngineStatus QueueFeatureMessage(DWORD feature, LONG value, DWORD action, DWORD source) = 0;
    // Makes the present settings those that later changes are compared with.
    virtual EngineStatus CommitSnapshot() = 0;
};

// The flag of CanCommitControl that keeps the settings as they are, so that a conflict can undo the change.
inline constexpr DWORD kCaptureSnapshot = 1;

// The arguments of QueueFeatureMessage. Only one action changes anything.
namespace MessageAction {
inline constexpr DWORD SetOption = 1;
inline constexpr DWORD Last = 2;
}  // namespace MessageAction

namespace MessageSource {
inline constexpr DWORD GivenValue = 1;
inline constexpr DWORD PreviousOption = 2;
}  // namespace MessageSource

// One instance serves one Show. All that it is handed must outlive it.
class IOrvoPresentationIntf {
public:
    // Adds pages to the caller's sheet, runs a modal dialog to its end, or opens a modeless one.
    virtual EngineStatus Show(IPresentationHost* host, IFeatureStore* store, IDataSource* layout,
                              PresentationRequest* request, CStringDll* strings, PresentationMode mode) = 0;
    virtual ~IOrvoPresentationIntf() = default;
};

// The presentation module's exports "CreateInstance" and "FreeInstance".
using CreatePresentationFunction = IOrvoPresentationIntf* WINAPI(int);
using FreePresentationFunction = EngineStatus WINAPI(IOrvoPresentationIntf*);
