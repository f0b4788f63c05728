#pragma once

#include <windows.h>

#include <atomic>
#include <deque>

#include "common/bytes.h"
#include "common/critical_section.h"
#include "langmon/pcllm/cancel_signal.h"
#include "langmon/pcllm/port_device.h"
#include "langmon/pcllm/worker_thread.h"

// A job's buffered writer: the spooler's data is copied to a bounded queue, and a thread writes it to
// the port.
class PRDMgr : Pinned {
public:
    static constexpr size_t kBlockSize = 4096;
    static constexpr size_t kByteCap = 20 * 1024 * 1024;

    PRDMgr(PortDevice& device, const std::atomic<DWORD>& portStatus, HANDLE printer, DWORD jobId);
    ~PRDMgr() { Abort(); }

    // Starts the thread.
    bool Create();
    // Waits for room. Answers a Win32 error code; what comes for an aborted job is dropped as a success.
    DWORD Enqueue(ByteView data);
    // Waits until all is written or given up. Answers whether the job was found being deleted.
    bool Close();
    // Drops what is queued and all that follows.
    void Abort();
    // The same, for a job that has thereby lost data.
    void Fail();

    bool HasWriteError() const { return writeError_; }
    bool IsJobDeleting() const;

private:
    // Goes to the port in writes of `blockSize` bytes.
    struct QueueBlock {
        Bytes data;
        size_t blockSize;
    };

    void EnqueuePieces(ByteView data);
    bool WaitForRoom(size_t size);
    bool KeepInFillBlock(ByteView piece);
    Bytes StartBlocks(size_t size);
    void QueueBlocks(Bytes blocks, bool isDirect);
    Bytes TakeBuffer(size_t size);
    void Recycle(Bytes buffer);
    void Push(Bytes data, size_t blockSize);
    void FlushFillBlock();
    void WakeWriter();

    void WriterThread();
    std::optional<QueueBlock> WaitForBlock();
    void TakeOutOfQueue(size_t size);
    void WriteBlock(ByteView block);
    bool IsWorthWaitingFor() const;

    PortDevice& device_;
    const std::atomic<DWORD>& portStatus_;
    const HANDLE printer_;
    const DWORD jobId_;
    const CancelSignal cancelSignal_;
    std::atomic<bool> aborted_ = false;
    std::atomic<bool> writeError_ = false;
    // A job's first writes hold its header, and go to the port as they came.
    int directWritesLeft_ = 2;

    // Guards what follows. It is never held while the port is written.
    CriticalSection lock_;
    std::deque<QueueBlock> queue_;
    // What waits for the port, in the queue and in the rest of the writer's current piece.
    size_t queuedBytes_ = 0;
    Bytes fillBlock_;
    std::vector<Bytes> spareBuffers_;
    bool closing_ = false;
    bool isWriterIdle_ = false;
    bool isSpoolerWaiting_ = false;

    // Wakes the writer when there is something to write, and the spooler when there is room.
    UniqueHandle wakeEvent_;
    UniqueHandle roomEvent_;
    WorkerThread thread_;
};
