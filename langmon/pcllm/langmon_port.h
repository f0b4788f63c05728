#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "common/critical_section.h"
#include "langmon/pcllm/port_device.h"
#include "langmon/pcllm/port_status_poller.h"
#include "langmon/pcllm/port_writer.h"
#include "langmon/pcllm/router.h"

struct LangmonJob {
    std::wstring printerName;
    DWORD jobId = 0;
    Router::Printer printer;
    // Uses the printer's handle, so it goes first.
    std::optional<PRDMgr> writer;
};

// An open port and the document in progress on it. Operations that fail set the last error.
class LangmonPort : Pinned {
public:
    LangmonPort(std::wstring portName, HANDLE monitorPort, const MONITOR2& nextMonitor);

    PortDevice& Device() { return device_; }

    bool StartDocPort(const wchar_t* printerName, DWORD jobId, DWORD level, BYTE* document);
    bool WritePort(ByteView data, DWORD& written);
    bool EndDocPort();
    // A document in progress is given up.
    void ClosePort();

    // Answers false, and sends nothing, while a job's data is on its way.
    bool QueryCounter(DWORD counter);

private:
    std::shared_ptr<LangmonJob> CurrentJob();
    void SetCurrentJob(std::shared_ptr<LangmonJob> job);

    bool StartJob(LangmonJob& job, DWORD level, BYTE* document);
    void WatchDevice(const LangmonJob& job);
    void DeleteJobOfSilentPrinter(const LangmonJob& job, const DOC_INFO_1W* document);
    bool WriteThroughJob(LangmonJob& job, ByteView data, DWORD& written);
    bool WriteWithoutJob(ByteView data, DWORD& written);
    bool DrainWriter(LangmonJob& job);
    void EndDeletedJob();
    void QueryCounterAfterJob(const LangmonJob& job);

    PortDevice device_;
    PortStatusPoller poller_;
    std::atomic<bool> isBusy_ = false;
    std::atomic<bool> isClosing_ = false;

    // The locks are taken in this order, and the device's own last.
    // Held through the start and the end of a document, which closing the port waits for.
    CriticalSection documentLock_;
    // Held by whoever writes to the port past the job's writer.
    CriticalSection writeLock_;
    bool isJobStreaming_ = false;
    CriticalSection jobLock_;
    std::shared_ptr<LangmonJob> job_;
};
