/*
 * Runs a dialog on its own thread, which holds a reference to this module so that its code stays
 * mapped. ThreadStart carries that reference and the work, and belongs to the thread once
 * CreateThread has succeeded.
 */
#include "oemui/doceventdlg/dialog_threads.h"

#include "common/critical_section.h"
#include "common/guarded.h"
#include "common/module.h"

namespace {

// The values of DialogKind, 0 to 2, index lastThreads, so a new kind needs a larger count.
constexpr size_t kDialogKinds = 3;

CriticalSection lastThreadsLock;
UniqueHandle lastThreads[kDialogKinds];

struct ThreadStart {
    UniqueModule module;
    std::function<void()> showDialog;
};

// Windows 2000 can add a reference only by name.
UniqueModule ReferenceThisModule() {
    wchar_t path[MAX_PATH];
    // A length of MAX_PATH means the path was cut; then no thread is started.
    const DWORD length = GetModuleFileNameW(ThisModule(), path, MAX_PATH);
    return UniqueModule(length > 0 && length < MAX_PATH ? LoadLibraryW(path) : nullptr);
}

DWORD WINAPI RunDialogThread(void* parameter) {
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
    // Taken out first, or deleting start would drop the reference while this code still runs. The
    // last call never returns and runs no destructors, hence the reset by hand.
    const HMODULE module = start->module.release();
    Guarded(start->showDialog);
    start.reset();
    FreeLibraryAndExitThread(module, 0);
}

UniqueHandle Duplicate(HANDLE handle) {
    UniqueHandle copy;
    DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), copy.put(), 0, FALSE, DUPLICATE_SAME_ACCESS);
    return copy;
}

}  // namespace

UniqueHandle StartDialogThread(DialogKind kind, std::function<void()> showDialog) {
    auto start = std::make_unique<ThreadStart>(ReferenceThisModule(), std::move(showDialog));
    DWORD id = 0;
    UniqueHandle thread(start->module ? CreateThread(nullptr, 0, RunDialogThread, start.get(), 0, &id) : nullptr);
    if (!thread)
        return {};
    // The thread may have deleted it already, so it is let go without being read.
    start.release();
    const std::lock_guard lock(lastThreadsLock);
    lastThreads[static_cast<size_t>(kind)] = Duplicate(thread.get());
    return thread;
}
