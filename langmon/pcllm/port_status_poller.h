#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "common/critical_section.h"
#include "langmon/pcllm/device_status.h"
#include "langmon/pcllm/port_device.h"
#include "langmon/pcllm/worker_thread.h"

// While a document is in progress, shows the printer's state in the queue and deletes the job when it is
// cancelled at the printer.
class PortStatusPoller : Pinned {
public:
    explicit PortStatusPoller(PortDevice& device) : device_(device) {}
    ~PortStatusPoller() { Stop(); }

    // Once for the port; nothing happens when it has them.
    void LoadTexts(const std::wstring& printerName);
    // Polls at once and from then on from a thread. `printer` must stay open until Stop.
    void Start(const std::wstring& printerName, HANDLE printer, DWORD jobId);
    void Stop();
    // Takes the status out of the queue's display. Only while stopped.
    void ClearPortStatus();

    // The last status published; any thread may read it.
    const std::atomic<DWORD>& LastPortStatus() const { return lastPortStatus_; }

private:
    enum class Outcome { Going, Cancelled };

    void PollerThread();
    Outcome PollPortStatus();
    Outcome PublishPortStatus(const DeviceStatus& device);
    PORT_INFO_3W PortInfoOf(PortStatus status);

    PortDevice& device_;
    HANDLE printer_ = nullptr;
    DWORD jobId_ = 0;
    bool hasTexts_ = false;
    wchar_t supplyLowText_[256] = {};
    wchar_t supplyOutText_[256] = {};
    std::atomic<DWORD> lastPortStatus_ = 0;
    UniqueHandle stopEvent_;
    WorkerThread thread_;
};
