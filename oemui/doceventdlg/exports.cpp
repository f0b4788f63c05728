// The three dialogs that the render side asks for, and the entry points of the asynchronous print-UI host.

#include "common/driver_ini.h"
#include "common/guarded.h"
#include "common/system_info.h"
#include "oemui/doceventdlg/dialog_threads.h"
#include "oemui/doceventdlg/job_storage.h"
#include "oemui/doceventdlg/manual_duplex.h"
#include "oemui/doceventdlg/modeless_warning.h"
#include "oemui/doceventdlg/preview_relay.h"
#include "oemui/doceventdlg/printers.h"
#include "oemui/doceventdlg/records.h"
#include "oemui/doceventdlg/warning_dialog.h"
#include "printproc/async_ui/async_ui_sender.h"

namespace {

// The modeless entry point writes this line too, so it does not tell by itself which of the two
// has ended.
constexpr wchar_t kJobUIEnded[] = L"##########  Come to EvtDlgAsyncUIEntryPointJobUI: Function End!!!!!!!!!!\n";

enum class Answer { None, Ok, Cancel };

// Turns the answer of the work into a zeroed buffer of 260 characters from calloc, which is handed
// to the host and not freed here. Null stands for Answer::None, but also for a failed allocation.
template <typename Work>
wchar_t* Reply(Work&& work) {
    constexpr size_t kReplySize = 260;
    const Answer answer = Guarded(Answer::None, work);
    auto* reply = answer == Answer::None ? nullptr : static_cast<wchar_t*>(std::calloc(kReplySize, sizeof(wchar_t)));
    if (reply)
        CopyText({reply, kReplySize}, answer == Answer::Ok ? L"OK" : L"Cancel");
    return reply;
}

// From Windows 6 on the spooler has no desktop.
bool HasAsyncUIHost() {
    return GetWindowsVersion() >= kWindowsVista;
}

bool AskHost(const wchar_t* printerName, const wchar_t* entryPoint, ByteView record) {
    return SendAsyncUIRequest(printerName, kBidiChannel, MakeAsyncUIRequest(entryPoint, record));
}

// The record is copied before the thread starts, since the caller's memory may be gone when the
// dialog reads it. The copy lives in the callable, so show must not return while anything still
// uses the record. std::function also requires that what CopyRecord returns can itself be copied.
template <typename Record>
UniqueHandle StartDialog(DialogKind kind, void (*show)(const Record&), const void* record) {
    return StartDialogThread(kind, [show, copy = CopyRecord<Record>(record)] { show(*copy); });
}

// Without the host the result is what the dialog answers. With it the result is 1 when AskHost
// succeeds, which is also the value of IDOK, and 0 when it does not or when the queue cannot be
// queried.
int AskUser(HANDLE printer, const JobUIRequest& warning) {
    if (!HasAsyncUIHost())
        return ShowWarningDialog(warning, nullptr);
    return GetQueueInfo(printer) && AskHost(warning.PrinterName, AsyncUIEntryPoint::JobUI, BytesOf(warning));
}

bool TellUser(HANDLE printer, const JobUIRequest& warning) {
    // Never unloaded: the host calls back when the window closes, long after the sender has given up.
    if (const std::wstring path = GetDriverFilePath(printer, kJobDialogsModule); !path.empty())
        LoadLibraryW(path.c_str());
    // The result tells only whether a dialog thread was started in this process, so a request to
    // the host answers false whether or not it was sent.
    if (HasAsyncUIHost()) {
        AskHost(warning.PrinterName, AsyncUIEntryPoint::ModelessJobUI, BytesOf(warning));
        return false;
    }
    const auto show = [](const JobUIRequest& copy) { ShowWarningDialog(copy, nullptr); };
    return static_cast<bool>(StartDialog<JobUIRequest>(DialogKind::Warning, show, &warning));
}

}  // namespace

extern "C" {

// A modal dialog shown in this process holds the caller until it is closed, while a modeless one
// runs on a thread and the call returns at once. When the host is to be used but the queue cannot
// be queried, nothing is shown.
void WINAPI VDisplayDialog(const ManualDuplexRequest* request, BOOL useAsyncUI) {
    Guarded([&] {
        const auto copy = CopyRecord<ManualDuplexRequest>(request);
        if (useAsyncUI && HasAsyncUIHost()) {
            if (const auto queue = GetQueueInfo(copy->PrinterHandle.Handle))
                AskHost(queue->pPrinterName,
                        copy->Modal ? AsyncUIEntryPoint::ManualDuplexModal : AsyncUIEntryPoint::ManualDuplexModeless,
                        BytesOf(*copy));
        } else if (copy->Modal) {
            ShowManualDuplexDialog(*copy);
        } else {
            // The caller's record is passed on rather than the copy, because StartDialog makes its
            // own, which outlives this call.
            StartDialog(DialogKind::ManualDuplex, ShowManualDuplexDialog, request);
        }
    });
}

// The handle passes to the caller, who has to close it. It is null when no thread was started.
HANDLE WINAPI VJobStorageDialog(const JobStorageRequest* request) {
    return Guarded(HANDLE{},
                   [&] { return StartDialog(DialogKind::JobStorage, ShowJobStorageNotice, request).release(); });
}

int WINAPI IShowWarningDialog(HANDLE printer, const JobUIRequest* request) {
    return Guarded(0, [&] {
        const auto copy = CopyRecord<JobUIRequest>(request);
        return IsModal(*copy) ? AskUser(printer, *copy) : TellUser(printer, *copy);
    });
}

wchar_t* WINAPI EvtDlgAsyncUIEntryPointPrintPreview(const void* record) {
    // The inner Guarded makes a failed relay answer "Cancel". Left to the one in Reply, it would
    // become Answer::None and so a null reply.
    return Reply(
        [&] { return Guarded(false, [&] { return RelayPreviewRequest(record); }) ? Answer::Ok : Answer::Cancel; });
}

wchar_t* WINAPI EvtDlgAsyncUIEntryPointJobUI(const void* record) {
    return Reply([&] {
        Trace(L"##########  Come to EvtDlgAsyncUIEntryPointJobUI: !!!!!!!!!!\n");
        const auto copy = CopyRecord<JobUIRequest>(record);
        // A record that is not modal shows nothing here and gets a null reply.
        if (IsModal(*copy))
            return ShowWarningDialog(*copy, GetForegroundWindow()) == IDOK ? Answer::Ok : Answer::Cancel;
        Trace(kJobUIEnded);
        return Answer::None;
    });
}

wchar_t* WINAPI EvtDlgAsyncUIEntryPointModelessJobUI(const void* record) {
    return Reply([&] {
        constexpr DWORD kPauseMilliseconds = 10;
        Sleep(kPauseMilliseconds);
        Trace(L"##########  Come to EvtDlgAsyncUIEntryPointModelessJobUI: !!!!!!!!!!\n");
        // The wait keeps this call from returning before the warning's thread has ended, unlike
        // the modeless manual duplex and job storage entry points, which reply while their dialog
        // is still open.
        if (const UniqueHandle thread = StartDialog(DialogKind::Warning, ShowModelessWarning, record))
            WaitForSingleObject(thread.get(), INFINITE);
        Trace(kJobUIEnded);
        return Answer::None;
    });
}

// The last three have nothing to decide, and answer "Cancel" whatever the user does.

wchar_t* WINAPI EvtDlgAsyncUIEntryPointManualDuplexModal(const void* record) {
    return Reply([&] {
        // The temporary copy lives to the end of this statement, and so until the dialog has
        // closed.
        ShowManualDuplexDialog(*CopyRecord<ManualDuplexRequest>(record));
        return Answer::Cancel;
    });
}

wchar_t* WINAPI EvtDlgAsyncUIEntryPointManualDuplexModeless(const void* record) {
    return Reply([&] {
        // Dropping the returned handle does not end the thread.
        StartDialog(DialogKind::ManualDuplex, ShowManualDuplexDialog, record);
        return Answer::Cancel;
    });
}

wchar_t* WINAPI EvtDlgAsyncUIEntryPointJobStorage(const void* record) {
    return Reply([&] {
        Trace(L"##########  Come to EvtDlgAsyncUIEntryPointJobStorage: !!!!!!!!!!\n");
        StartDialog(DialogKind::JobStorage, ShowJobStorageNotice, record);
        return Answer::Cancel;
    });
}

}  // extern "C"
