#pragma once

#include <windows.h>

#include <winsplp.h>

#include <atomic>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "common/critical_section.h"

inline constexpr std::string_view kUniversalExit = "\x1B%-12345X";

inline bool FailWith(DWORD error) {
    SetLastError(error);
    return false;
}

inline ByteView BytesOfText(std::string_view text) {
    return ViewBytes(text.data(), text.size());
}

// The bytes that a printer answered, less the length in front of them.
struct DeviceId {
    std::string_view Text() const { return bytes.c_str(); }

    std::string bytes;
};

// The printer, as the port monitor below reaches it, and the printer data in which its answers are kept.
// Any thread may call.
class PortDevice : Pinned {
public:
    PortDevice(std::wstring portName, HANDLE monitorPort, const MONITOR2& nextMonitor);

    const std::wstring& PortName() const { return portName_; }

    bool Open();
    // For good: a call that comes later does not open it again.
    void Close();
    bool IsOpen() const { return nextPort_ != nullptr; }
    bool StartDocument(wchar_t* printerName, DWORD jobId, DWORD level, BYTE* document);
    bool EndDocument();
    bool Read(BYTE* buffer, DWORD size, DWORD* read);
    bool Write(ByteView data, DWORD& written);
    // Finishes short writes, but does not wait for a port that takes nothing.
    bool WriteAll(ByteView data);

    bool CanReadDeviceId() const { return nextMonitor_.pfnGetPrinterDataFromPort != nullptr; }
    // Stores an answer that differs from the last one.
    std::optional<DeviceId> ReadDeviceId(wchar_t* input = nullptr, DWORD inputSize = 0);
    // The same, with the port opened for the call when it is not open.
    std::optional<DeviceId> ReadDeviceIdOnDemand(wchar_t* input, DWORD inputSize);
    // Asks with the usual control code, whatever the system, and stores nothing.
    std::optional<DeviceId> PeekDeviceId();
    // Makes the next answer count as new.
    void ForgetDeviceId();
    // Passes a request on to the port monitor.
    bool Control(DWORD code, wchar_t* input, DWORD inputSize, wchar_t* output, DWORD outputSize, DWORD* returned);

    // The printer's "PrinterDriverData" is open only while a document is in progress. A printer whose name
    // is too long to have one stores no answers and reads no settings.
    void OpenPrinterDriverDataKey(const std::wstring& printerName);
    void ClosePrinterDriverDataKey();
    std::optional<DWORD> ReadSetting(const wchar_t* name);
    bool StoreAnswer(const wchar_t* name, std::string_view answer);

private:
    std::optional<DeviceId> Ask(DWORD code, wchar_t* input, DWORD inputSize, DWORD size);

    const std::wstring portName_;
    const HANDLE monitorPort_;
    const DWORD deviceIdControlCode_;
    MONITOR2 nextMonitor_ = {};
    std::atomic<HANDLE> nextPort_ = nullptr;

    // Guards what follows, and keeps reads of the device ID apart.
    CriticalSection lock_;
    bool isClosed_ = false;
    UniqueKey driverDataKey_;
    std::string statusText_;
};
