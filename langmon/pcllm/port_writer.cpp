#include "langmon/pcllm/port_writer.h"

#include "langmon/pcllm/os_class.h"
#include "langmon/pcllm/router.h"

namespace {

constexpr DWORD kRetryDelay = 10;
constexpr DWORD kFlushDelay = 5;
constexpr int kMostFailuresPerBlock = 3;
// Small enough that memory is given back steadily while a long write goes out.
constexpr size_t kLargestPiece = 64 * PRDMgr::kBlockSize;

int OneStepAbove(int priority) {
    return priority >= THREAD_PRIORITY_LOWEST && priority < THREAD_PRIORITY_HIGHEST ? priority + 1 : priority;
}

}  // namespace

PRDMgr::PRDMgr(PortDevice& device, const std::atomic<DWORD>& portStatus, HANDLE printer, DWORD jobId)
    : device_(device), portStatus_(portStatus), printer_(printer), jobId_(jobId), cancelSignal_(jobId) {}

bool PRDMgr::Create() {
    wakeEvent_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    roomEvent_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const auto work = [this] {
        if (!Guarded([this] { WriterThread(); }))
            Fail();
    };
    if (!wakeEvent_ || !roomEvent_ || !thread_.Start(work))
        return false;
    thread_.SetPriority(OneStepAbove(GetThreadPriority(GetCurrentThread())));
    return true;
}

DWORD PRDMgr::Enqueue(ByteView data) {
    // Some of the data may be queued by then, so the job cannot go on without a hole.
    if (!Guarded([&] { EnqueuePieces(data); })) {
        Fail();
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    return writeError_ ? ERROR_WRITE_FAULT : ERROR_SUCCESS;
}

bool PRDMgr::Close() {
    const bool flushed = Guarded([this] {
        const std::lock_guard lock(lock_);
        FlushFillBlock();
        closing_ = true;
        WakeWriter();
    });
    if (!flushed)
        Fail();

    bool isDeleting = false;
    do {
        isDeleting = isDeleting || IsJobDeleting();
        if (isDeleting)
            Abort();
    } while (!thread_.HasEndedWithin(kRetryDelay));
    return isDeleting;
}

void PRDMgr::Abort() {
    const std::lock_guard lock(lock_);
    aborted_ = true;
    queue_.clear();
    fillBlock_.clear();
    WakeWriter();
    SetEvent(roomEvent_.get());
}

void PRDMgr::Fail() {
    writeError_ = true;
    Abort();
}

bool PRDMgr::IsJobDeleting() const {
    return Router::IsJobDeleting(printer_, jobId_);
}

void PRDMgr::EnqueuePieces(ByteView data) {
    if (data.empty())
        return;
    const bool isDirect = directWritesLeft_ > 0 && data.size() <= kByteCap;
    directWritesLeft_ = isDirect ? directWritesLeft_ - 1 : 0;

    while (!data.empty()) {
        const ByteView piece = isDirect ? data : data.first(std::min(data.size(), kLargestPiece));
        if (!WaitForRoom(piece.size()))
            return;
        if (isDirect || !KeepInFillBlock(piece)) {
            // The long copy is made without the lock, which the writer needs between blocks.
            Bytes blocks = StartBlocks(piece.size());
            blocks.insert(blocks.end(), piece.begin(), piece.end());
            QueueBlocks(std::move(blocks), isDirect);
        }
        data = data.subspan(piece.size());
    }
}

// False when the job takes no more data.
bool PRDMgr::WaitForRoom(size_t size) {
    while (true) {
        {
            const std::lock_guard lock(lock_);
            if (aborted_ || closing_)
                return false;
            if (queuedBytes_ + size <= kByteCap)
                return true;
            isSpoolerWaiting_ = true;
        }
        // Nobody else can end this wait: the spooler ends a deleted job on this very thread.
        if (IsJobDeleting())
            Abort();
        else
            WaitForSingleObject(roomEvent_.get(), kRetryDelay);
    }
}

// A piece that does not complete a block waits in the fill block.
bool PRDMgr::KeepInFillBlock(ByteView piece) {
    const std::lock_guard lock(lock_);
    if (fillBlock_.size() + piece.size() >= kBlockSize)
        return false;
    fillBlock_.insert(fillBlock_.end(), piece.begin(), piece.end());
    WakeWriter();
    return true;
}

// A buffer that holds what the fill block held, with room for that many bytes more. Only the spooler's
// thread fills the fill block, so it stays empty until QueueBlocks.
Bytes PRDMgr::StartBlocks(size_t size) {
    const std::lock_guard lock(lock_);
    Bytes blocks = TakeBuffer(fillBlock_.size() + size);
    blocks.insert(blocks.end(), fillBlock_.begin(), fillBlock_.end());
    fillBlock_.clear();
    return blocks;
}

// Queues a direct write whole, and other data as whole blocks, whose rest the fill block keeps.
void PRDMgr::QueueBlocks(Bytes blocks, bool isDirect) {
    const size_t whole = isDirect ? blocks.size() : blocks.size() / kBlockSize * kBlockSize;
    const std::lock_guard lock(lock_);
    fillBlock_.assign(blocks.begin() + whole, blocks.end());
    blocks.resize(whole);
    Push(std::move(blocks), isDirect ? whole : kBlockSize);
    WakeWriter();
}

// The spooler's writes are mostly of one size, and fresh memory for each costs more than the copy.
Bytes PRDMgr::TakeBuffer(size_t size) {
    if (!spareBuffers_.empty() && spareBuffers_.back().capacity() != size)
        spareBuffers_.clear();
    Bytes buffer;
    if (!spareBuffers_.empty()) {
        buffer = std::move(spareBuffers_.back());
        spareBuffers_.pop_back();
    }
    buffer.reserve(size);
    return buffer;
}

void PRDMgr::Recycle(Bytes buffer) {
    buffer.clear();
    if (buffer.capacity() <= kLargestPiece)
        spareBuffers_.push_back(std::move(buffer));
}

void PRDMgr::Push(Bytes data, size_t blockSize) {
    if (aborted_)
        return;
    queuedBytes_ += data.size();
    queue_.push_back({std::move(data), blockSize});
}

void PRDMgr::FlushFillBlock() {
    if (!fillBlock_.empty())
        Push(std::exchange(fillBlock_, {}), kBlockSize);
}

void PRDMgr::WakeWriter() {
    if (std::exchange(isWriterIdle_, false))
        SetEvent(wakeEvent_.get());
}

void PRDMgr::WriterThread() {
    while (auto queued = WaitForBlock()) {
        ByteView rest = queued->data;
        while (!rest.empty() && !aborted_) {
            const ByteView block = rest.first(std::min(rest.size(), queued->blockSize));
            rest = rest.subspan(block.size());
            TakeOutOfQueue(block.size());
            WriteBlock(block);
        }
        const std::lock_guard lock(lock_);
        queuedBytes_ -= rest.size();
        Recycle(std::move(queued->data));
    }
}

// A block stops counting against the cap once the writer has taken it, before it goes to the port.
void PRDMgr::TakeOutOfQueue(size_t size) {
    const std::lock_guard lock(lock_);
    queuedBytes_ -= size;
    // Once the spooler has much room again, so that it fills the queue in a few long turns.
    if (isSpoolerWaiting_ && queuedBytes_ <= kByteCap / 2) {
        isSpoolerWaiting_ = false;
        SetEvent(roomEvent_.get());
    }
}

// Nothing when the job is over. A partly filled block goes out once the spooler has been silent a while.
std::optional<PRDMgr::QueueBlock> PRDMgr::WaitForBlock() {
    std::unique_lock lock(lock_);
    while (queue_.empty() && !aborted_ && !closing_) {
        const DWORD limit = fillBlock_.empty() ? INFINITE : kFlushDelay;
        isWriterIdle_ = true;
        lock.unlock();
        const bool wasWoken = WaitForSingleObject(wakeEvent_.get(), limit) == WAIT_OBJECT_0;
        lock.lock();
        isWriterIdle_ = false;
        if (!wasWoken)
            FlushFillBlock();
    }
    if (queue_.empty())
        return std::nullopt;
    QueueBlock block = std::move(queue_.front());
    queue_.pop_front();
    return block;
}

// A job cancelled at the printer ends with the block that it is in, so that the printer is not left
// inside a command; what the spooler sends after it is dropped.
void PRDMgr::WriteBlock(ByteView block) {
    bool isPersistent = IsWorthWaitingFor();
    bool isCancelled = false;
    int failures = 0;
    while (!block.empty() && !aborted_) {
        DWORD written = 0;
        const bool succeeded = device_.Write(block, written);
        block = block.subspan(written);
        if (written == 0)
            Sleep(kRetryDelay);
        if (isPersistent)
            continue;

        isCancelled = cancelSignal_.Take() || isCancelled;
        if (!succeeded && written == 0 && ++failures == kMostFailuresPerBlock) {
            isPersistent = IsWorthWaitingFor();
            if (!isPersistent && !aborted_)
                Fail();
        }
    }
    if (isCancelled)
        Abort();
}

// A USB port that refuses data is taken for unplugged, unless the printer is waiting for its user.
bool PRDMgr::IsWorthWaitingFor() const {
    const DWORD status = portStatus_;
    return !IsUsbPort(device_.PortName()) || status == PORT_STATUS_PAPER_OUT || status == PORT_STATUS_PAPER_JAM ||
           status == PORT_STATUS_DOOR_OPEN;
}
