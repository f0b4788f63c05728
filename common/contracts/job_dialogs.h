#pragma once

// What the render side and the asynchronous print-UI host pass to the dialogs module. The records travel
// between processes, and are the same on x86 and x64.

#include <windows.h>

#include <cstddef>

union HandleSlot {
    ULONGLONG Bits;
    HANDLE Handle;
};

struct ManualDuplexStep {
    DWORD BitmapId;
    DWORD TextId;
};

struct ManualDuplexRequest {
    wchar_t StringModulePath[512];
    wchar_t BitmapModulePath[256];
    ManualDuplexStep Steps[3];
    DWORD Reserved1;
    BOOL Modal;
    // The device itself tells the user where to load the paper.
    BOOL PrinterShowsInstructions;
    DWORD Reserved2;
    HandleSlot PrinterHandle;
};

struct JobStorageRequest {
    wchar_t UserName[17];
    wchar_t JobName[17];
    // Where the job is stored.
    wchar_t Lines[3][256];
    // Below the maker's key in the user's hive.
    wchar_t SettingsKey[38];
    DWORD NumberedJob;
    DWORD NumberedJobOn;
    wchar_t StringModulePath[256];
    wchar_t HelpFilePath[256];
};

// A text id of 0 hides its button.
struct JobUIRequest {
    DWORD Reserved1;
    // The string id of the title, and the message's name in the user's flags.
    DWORD MessageId;
    DWORD Reserved2;
    // Only 1 is modal.
    DWORD Modal;
    DWORD Reserved3;
    wchar_t MessageText[2048];
    DWORD ExtraButtonId;
    DWORD ShowCheckBox;
    BYTE Reserved4[12];
    wchar_t MessageType[260];
    // The account whose flags are written.
    wchar_t UserName[260];
    BYTE Reserved5[8];
    DWORD OkTextId;
    DWORD CancelTextId;
    DWORD PictureControlId;
    // A bitmap of the dialogs module itself.
    DWORD PictureBitmapId;
    wchar_t StringModulePath[256];
    HandleSlot PrinterHandle;
    wchar_t PrinterName[2048];
    // Separated by commas.
    wchar_t FlagItems[2048];
    // These two are for the host's modeless window only.
    wchar_t WindowTitle[2048];
    wchar_t OkText[260];
    wchar_t CheckBoxText[260];
};

static_assert(sizeof(ManualDuplexRequest) == 1584 && offsetof(ManualDuplexRequest, Modal) == 1564 &&
              offsetof(ManualDuplexRequest, PrinterHandle) == 1576);
static_assert(sizeof(JobStorageRequest) == 2712 && offsetof(JobStorageRequest, NumberedJob) == 1680);
static_assert(sizeof(JobUIRequest) == 19048 && offsetof(JobUIRequest, OkTextId) == 5184 &&
              offsetof(JobUIRequest, PrinterHandle) == 5712 && offsetof(JobUIRequest, WindowTitle) == 13912);

// The MessageType that selects the postcard warning.
inline constexpr wchar_t kPostcardMessageType[] = L"HagakiPrinting";

inline constexpr wchar_t kJobDialogsModule[] = L"jobdialogs.DLL";

// Answers "OK" or "Cancel" in memory of the C runtime that the host keeps, or null for no answer. The
// record need not be aligned.
using AsyncUIEntryFunction = wchar_t* WINAPI(const void* record);

extern "C" {

// The instructions for turning the sheets over.
void WINAPI VDisplayDialog(const ManualDuplexRequest* request, BOOL useAsyncUI);

// Returns at once with a handle of the notice's thread, which the caller closes; null on failure.
HANDLE WINAPI VJobStorageDialog(const JobStorageRequest* request);

// A modal warning answers 1 for OK; for another button, 0 from Windows 6 on and its id before that. A
// modeless one answers 1 when it was started in this process.
int WINAPI IShowWarningDialog(HANDLE printer, const JobUIRequest* request);
}
