// The entry points that the spooler calls.

#include <windows.h>

#include <winsplp.h>

#include "common/guarded.h"
#include "common/printer_data.h"
#include "common/text.h"
#include "langmon/pcllm/bidi_answers.h"
#include "langmon/pcllm/os_class.h"
#include "langmon/pcllm/port_list.h"
#include "langmon/pcllm/trace_line.h"

namespace {

// As Windows counts it: the size field and 18 functions, without padding.
constexpr DWORD kWindows2000TableSize = sizeof(DWORD) + 18 * sizeof(void*);
// Ends with the bidi function even if the SDK's MONITOR2 goes on, so the spooler is not told of
// members behind it.
constexpr DWORD kTableSize = offsetof(MONITOR2, pfnSendRecvBidiDataFromPort) + sizeof(void*);

// Created when the DLL is loaded and deleted when it is unloaded; the entry points use it without
// a null check.
PortList* ports = nullptr;

// The only exceptions in this module are for lack of memory.
template <typename Work>
BOOL GuardedEntry(Work&& work) {
    // When the work itself fails, the last error it set stays. Only an exception is turned into
    // ERROR_NOT_ENOUGH_MEMORY, and it must not travel on into the spooler.
    bool succeeded = false;
    return Guarded([&] { succeeded = work(); }) ? succeeded : FailWith(ERROR_NOT_ENOUGH_MEMORY);
}

template <typename Work>
BOOL WithPort(HANDLE handle, Work&& work) {
    return GuardedEntry([&] {
        const auto port = ports->Find(handle);
        return port ? work(*port) : FailWith(ERROR_INVALID_PARAMETER);
    });
}

// An older port monitor's table is shorter than ours. Nothing when it lacks a function that we need.
std::optional<MONITOR2> CopyOfTable(const MONITOR2* given) {
    // Zeroed first, so that functions behind the end of a shorter table are null and the test
    // below can tell.
    MONITOR2 table = {};
    if (given)
        std::memcpy(&table, given, std::min<size_t>(given->cbSize, sizeof table));
    if (table.pfnOpenPort && table.pfnStartDocPort && table.pfnWritePort && table.pfnReadPort && table.pfnClosePort)
        return table;
    return std::nullopt;
}

// A buffer that is too short gets the end of the ID, where the status is.
bool HandOutDeviceId(const DeviceId& id, char* output, DWORD size, DWORD& returned) {
    // An ID of 200 characters and a buffer of 64 give the characters from 200 - 63 = 137 on, which
    // leaves one place for the terminator, and 64 is returned. With no buffer the call fails, but
    // the full 200 has already been returned, so the caller learns the size. An empty ID succeeds
    // with 0.
    const auto count = static_cast<DWORD>(id.bytes.size());
    returned = count;
    if (count == 0)
        return true;
    if (!output || size == 0)
        return FailWith(ERROR_INSUFFICIENT_BUFFER);
    CopyText({output, size}, std::string_view(id.bytes).substr(size < count ? count - (size - 1) : 0));
    returned = std::min(count, size);
    return true;
}

// winsplp.h declares some of these names too.
namespace Entry {

BOOL WINAPI OpenPortEx(HANDLE, HANDLE monitorPort, LPWSTR portName, LPWSTR, HANDLE* handle, MONITOR2* nextMonitor) {
    return GuardedEntry([&] {
        const auto table = CopyOfTable(nextMonitor);
        if (!table)
            return FailWith(ERROR_INVALID_PRINT_MONITOR);
        if (!portName || !handle)
            return FailWith(ERROR_INVALID_PARAMETER);
        const auto port = std::make_shared<LangmonPort>(portName, monitorPort, *table);
        // Listed before it is opened, so a port that the list refuses is never touched. If opening
        // fails, the entry has to go again.
        if (!ports->Add(port))
            return FailWith(ERROR_BUSY);
        if (!port->Device().Open()) {
            ports->Remove(*port);
            return false;
        }
        *handle = port.get();
        return true;
    });
}

BOOL WINAPI StartDocPort(HANDLE handle, LPWSTR printerName, DWORD jobId, DWORD level, BYTE* document) {
    return WithPort(handle, [&](LangmonPort& port) { return port.StartDocPort(printerName, jobId, level, document); });
}

BOOL WINAPI WritePort(HANDLE handle, BYTE* data, DWORD size, DWORD* written) {
    TraceLine("[Langmon]- Write Port timing Start");
    DWORD count = 0;
    const BOOL succeeded = WithPort(handle, [&](LangmonPort& port) {
        // Null data counts as an empty write, whatever size was given.
        const bool wrote = port.WritePort({data, data ? size : 0}, count);
        TraceLine("Langmon - Write Port timing End");
        return wrote;
    });
    if (written)
        *written = count;
    return succeeded;
}

BOOL WINAPI ReadPort(HANDLE handle, BYTE* buffer, DWORD size, DWORD* read) {
    return WithPort(handle, [&](LangmonPort& port) { return port.Device().Read(buffer, size, read); });
}

BOOL WINAPI EndDocPort(HANDLE handle) {
    return WithPort(handle, [](LangmonPort& port) { return port.EndDocPort(); });
}

BOOL WINAPI ClosePort(HANDLE handle) {
    return GuardedEntry([&] {
        const auto port = ports->Invalidate(handle);
        if (!port)
            return FailWith(ERROR_INVALID_PARAMETER);
        port->ClosePort();
        // Taken off the list only after LangmonPort::ClosePort has returned, which waits for a
        // document that is just starting or ending.
        ports->Remove(*port);
        return true;
    });
}

BOOL WINAPI GetPrinterDataFromPort(HANDLE handle, DWORD control, LPWSTR valueName, LPWSTR input, DWORD inputSize,
                                   LPWSTR output, DWORD outputSize, DWORD* returned) {
    return WithPort(handle, [&](LangmonPort& port) {
        // Without a value name this is a device control call, and any failure of it is reported as
        // ERROR_INVALID_PARAMETER. With a name it is a request for the device ID, accepted under
        // two names only. The ID goes out as narrow text although the parameter is a wide pointer,
        // so outputSize is taken as a count of chars.
        if (!valueName) {
            return port.Device().Control(control, input, inputSize, output, outputSize, returned) ||
                   FailWith(ERROR_INVALID_PARAMETER);
        }
        if (CompareWide(valueName, PrinterValue::StatusText) != 0 && CompareWide(valueName, L"QKSTATUS") != 0)
            return FailWith(ERROR_INVALID_PARAMETER);
        const auto id = port.Device().ReadDeviceIdOnDemand(input, inputSize);
        DWORD unwanted = 0;
        return id && HandOutDeviceId(*id, reinterpret_cast<char*>(output), outputSize, returned ? *returned : unwanted);
    });
}

// There is nothing to release: InitializePrintMonitor2 hands out a null monitor handle, and
// DllMain deletes the port list.
void WINAPI Shutdown(HANDLE) {}

DWORD WINAPI SendRecvBidiDataFromPort(HANDLE handle, DWORD access, LPCWSTR action, BIDI_REQUEST_CONTAINER* requests,
                                      BIDI_RESPONSE_CONTAINER** response) {
    // The result is the error code itself, not a BOOL with a last error, so WithPort does not fit.
    // The response is cleared before anything can fail, so the caller never finds a stale pointer.
    // Either of the two access rights is enough.
    return Guarded(DWORD{ERROR_NOT_ENOUGH_MEMORY}, [&]() -> DWORD {
        if (response)
            *response = nullptr;
        const auto port = ports->Find(handle);
        if (!port || !response)
            return ERROR_INVALID_PARAMETER;
        if (!(access & (BIDI_ACCESS_USER | BIDI_ACCESS_ADMINISTRATOR)))
            return ERROR_ACCESS_DENIED;
        return AnswerBidiRequest(*port, action, requests, *response);
    });
}

}  // namespace Entry
}  // namespace

extern "C" MONITOR2* WINAPI InitializePrintMonitor2(MONITORINIT* init, HANDLE* monitor) {
    if (!init || !init->hckRegistryRoot) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const bool hasBidi = GetOsClass() != OsClass::Windows2000;
    // Static because the spooler goes on using the table after the call. That also zeroes it, so
    // functions not set below are null.
    static MONITOR2 table;
    table.cbSize = hasBidi ? kTableSize : kWindows2000TableSize;
    table.pfnOpenPortEx = Entry::OpenPortEx;
    table.pfnStartDocPort = Entry::StartDocPort;
    table.pfnWritePort = Entry::WritePort;
    table.pfnReadPort = Entry::ReadPort;
    table.pfnEndDocPort = Entry::EndDocPort;
    table.pfnClosePort = Entry::ClosePort;
    table.pfnGetPrinterDataFromPort = Entry::GetPrinterDataFromPort;
    table.pfnShutdown = Entry::Shutdown;
    // Must agree with cbSize: the Windows 2000 size ends just before this member.
    table.pfnSendRecvBidiDataFromPort = hasBidi ? Entry::SendRecvBidiDataFromPort : nullptr;
    if (monitor)
        *monitor = nullptr;
    return &table;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* isProcessEnding) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(module);
        // Without exceptions, so that a lack of memory makes the load fail. If Router::Load fails,
        // Windows calls again with DLL_PROCESS_DETACH, which deletes the list.
        ports = new (std::nothrow) PortList;
        return ports && Router::Load();
    }
    // When the process ends, its other threads are gone, perhaps with a port's locks held.
    if (reason == DLL_PROCESS_DETACH && !isProcessEnding) {
        // The ports go first, since a job left in one still holds a printer opened through Router.
        delete std::exchange(ports, nullptr);
        Router::Unload();
    }
    return TRUE;
}
