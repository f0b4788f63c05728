/*
 * Takes a document through the port, from its start over its writes to its end, and lets the port
 * be closed in the middle of it. StartDocPort opens the printer, creates the job's writer and
 * starts the poller; WritePort then hands data to that writer, or straight to the device when
 * there is no job. EndDocPort drains the writer before it ends the document below. The job is
 * shared by pointer, so a thread still using it keeps it alive when another drops it.
 */
#include "langmon/pcllm/langmon_port.h"

#include "common/system_info.h"
#include "langmon/pcllm/dynamic_counter.h"
#include "langmon/pcllm/os_class.h"
#include "langmon/pcllm/trace_line.h"

namespace {

constexpr DWORD kDelayBetweenJobs = 5000;
constexpr wchar_t kCounterAfterJob[] = L"QKSETCTR";

// The job that only makes the port read the device ID, under both of its names.
bool IsSerialNumberJob(std::wstring_view documentName) {
    return documentName == L"SerialNumber Job" || documentName == L"SerialNumberJob";
}

}  // namespace

LangmonPort::LangmonPort(std::wstring portName, HANDLE monitorPort, const MONITOR2& nextMonitor)
    : device_(std::move(portName), monitorPort, nextMonitor), poller_(device_) {}

std::shared_ptr<LangmonJob> LangmonPort::CurrentJob() {
    const std::lock_guard lock(jobLock_);
    return job_;
}

void LangmonPort::SetCurrentJob(std::shared_ptr<LangmonJob> job) {
    const std::lock_guard lock(jobLock_);
    // The old job moves into the parameter, which outlives the lock, so its writer and printer
    // handle are torn down with jobLock_ free.
    job_.swap(job);
}

bool LangmonPort::StartDocPort(const wchar_t* printerName, DWORD jobId, DWORD level, BYTE* document) {
    if (isBusy_.exchange(true))
        return FailWith(ERROR_BUSY);
    const std::lock_guard lock(documentLock_);
    // Runs before documentLock_ is released: a failed start frees the port again, while a started
    // job keeps it busy until EndDocPort.
    const ScopeExit stayBusyWithJob([this] { isBusy_ = CurrentJob() != nullptr; });

    const auto job = std::make_shared<LangmonJob>();
    job->printerName = printerName ? printerName : L"";
    job->jobId = jobId;
    const bool started = StartJob(*job, level, document);
    // Kept because the calls below may overwrite the error that the spooler is to see.
    const DWORD error = GetLastError();
    if (started)
        SetCurrentJob(job);

    // A document that has started must be ended by the spooler, whatever becomes of the rest.
    Guarded([&] {
        if (started)
            WatchDevice(*job);
        DeleteJobOfSilentPrinter(*job, reinterpret_cast<DOC_INFO_1W*>(document));
    });
    SetLastError(error);
    return started;
}

bool LangmonPort::StartJob(LangmonJob& job, DWORD level, BYTE* document) {
    if (!document || job.printerName.empty() || isClosing_)
        return FailWith(ERROR_INVALID_PARAMETER);
    if (level != 1 && level != 2)
        return FailWith(ERROR_INVALID_LEVEL);
    job.printer = Router::Open(job.printerName);
    if (!job.printer)
        return false;
    poller_.LoadTexts(job.printerName);
    // Job ids come round again.
    CancelSignal(job.jobId).Clear();
    job.writer.emplace(device_, poller_.LastPortStatus(), job.printer.get(), job.jobId);

    if (!device_.StartDocument(job.printerName.data(), job.jobId, level, document))
        return false;
    if (Guarded(false, [&] { return job.writer->Create(); }))
        return true;
    // The document below has already started and would otherwise stay open, as the spooler does
    // not end one whose start failed.
    device_.EndDocument();
    return FailWith(ERROR_NOT_ENOUGH_MEMORY);
}

void LangmonPort::WatchDevice(const LangmonJob& job) {
    if (GetWindowsVersion() >= kWindowsVista && Router::HasSeveralJobs(job.printer.get()))
        Sleep(kDelayBetweenJobs);
    // A printer without a key for its driver data still has its state shown in the queue.
    device_.OpenPrinterDriverDataKey(job.printerName);
    // The poller borrows the job's printer handle, so it must be stopped before the job is let go.
    poller_.Start(job.printerName, job.printer.get(), job.jobId);
}

void LangmonPort::DeleteJobOfSilentPrinter(const LangmonJob& job, const DOC_INFO_1W* document) {
    device_.ForgetDeviceId();
    // This also runs after a failed start. A null document or a wrong level fails before the
    // printer is opened, so the test of job.printer guards the use of document below. Levels 1 and
    // 2 both begin with the document's name, so either can be read as DOC_INFO_1W.
    if (!device_.CanReadDeviceId() || device_.ReadDeviceId() || !job.printer)
        return;
    if (document->pDocName && !IsSerialNumberJob(document->pDocName))
        Router::ControlJob(job.printer.get(), job.jobId, JOB_CONTROL_DELETE);
}

bool LangmonPort::WritePort(ByteView data, DWORD& written) {
    const auto job = CurrentJob();
    return job ? WriteThroughJob(*job, data, written) : WriteWithoutJob(data, written);
}

bool LangmonPort::WriteThroughJob(LangmonJob& job, ByteView data, DWORD& written) {
    if (!data.empty()) {
        // QueryCounter tests the flag under the same lock. Its commands are therefore either
        // finished before this data is queued, or not sent at all.
        const std::lock_guard lock(writeLock_);
        isJobStreaming_ = true;
    }
    if (const DWORD error = job.writer->Enqueue(data); error != ERROR_SUCCESS)
        return FailWith(error);
    written = static_cast<DWORD>(data.size());
    TraceLine("[Langmon]The byte is %d \n\n", written);
    return true;
}

bool LangmonPort::WriteWithoutJob(ByteView data, DWORD& written) {
    const std::lock_guard lock(writeLock_);
    // ClosePort sets isClosing_ first and closes the device under writeLock_, so a write here
    // either finishes before that or is refused.
    const bool succeeded = isClosing_ ? FailWith(ERROR_INVALID_PARAMETER) : device_.Write(data, written);
    TraceLine("[Langmon][NonPRDMgr]The byte passed is %d \n\n", static_cast<DWORD>(data.size()));
    TraceLine("[Langmon][NonPRDMgr]The byte written is %d \n\n", written);
    return succeeded;
}

bool LangmonPort::EndDocPort() {
    const std::lock_guard documentLock(documentLock_);
    if (!device_.IsOpen() && isClosing_)
        return FailWith(ERROR_WRITE_FAULT);
    const auto job = CurrentJob();
    // Drained before writeLock_ is taken, and HasWriteError is asked only afterwards, when the
    // last data has been dealt with.
    const bool isDeleted = job && DrainWriter(*job);
    const bool isLost = job && job->writer->HasWriteError();
    poller_.Stop();

    const std::lock_guard writeLock(writeLock_);
    isJobStreaming_ = false;
    if (isDeleted)
        EndDeletedJob();
    poller_.ClearPortStatus();
    if (job && !isLost)
        Guarded([&] { QueryCounterAfterJob(*job); });
    const bool endedBelow = device_.EndDocument();
    // When the document ended well below, the one failure left is lost data, hence
    // ERROR_WRITE_FAULT. If the job was deleted as well, the call succeeds despite the loss.
    const DWORD error = endedBelow ? ERROR_WRITE_FAULT : GetLastError();

    // What a deleted job lost is no failure.
    const bool succeeded = endedBelow && (isDeleted || !isLost);
    if (job && succeeded)
        Router::ControlJob(job->printer.get(), job->jobId, JOB_CONTROL_LAST_PAGE_EJECTED);
    if (job)
        Guarded([&] { CancelSignal(job->jobId).Clear(); });
    device_.ClosePrinterDriverDataKey();
    SetCurrentJob(nullptr);
    isBusy_ = false;
    return succeeded || FailWith(error);
}

// Answers whether the job is being deleted.
bool LangmonPort::DrainWriter(LangmonJob& job) {
    const bool wasDeleting = job.writer->IsJobDeleting();
    if (wasDeleting)
        job.writer->Abort();
    // Close comes first so that it runs in either case; with the operands swapped, a deletion
    // already known would skip it.
    return job.writer->Close() || wasDeleting;
}

// The zeros finish whatever raster data the printer still expects, so that it sees the exit.
void LangmonPort::EndDeletedJob() {
    constexpr int kZeroBlocks = 5;
    static constexpr BYTE kZeros[PRDMgr::kBlockSize] = {};
    DWORD written = 0;
    for (int block = 0; block < kZeroBlocks; ++block) {
        if (!device_.Write(kZeros, written))
            break;
    }
    device_.WriteAll(BytesOfText(kUniversalExit));
}

// Windows 2000 has no bidi requests through which the counter could be asked for.
void LangmonPort::QueryCounterAfterJob(const LangmonJob& job) {
    if (GetOsClass() != OsClass::Windows2000)
        return;
    const DWORD counter = device_.ReadSetting(kCounterAfterJob).value_or(0);
    // EndDocPort holds writeLock_ here and has cleared isJobStreaming_, so the commands can go out
    // directly.
    if (counter != 0 && !Router::HasWaitingJob(job.printerName))
        QueryDynamicCounter(device_, counter);
}

bool LangmonPort::QueryCounter(DWORD counter) {
    // Held for the whole query, which can take many seconds; other writes to the port wait that
    // long.
    const std::lock_guard lock(writeLock_);
    return !isJobStreaming_ && QueryDynamicCounter(device_, counter);
}

void LangmonPort::ClosePort() {
    // Set before anything else, so that StartJob turns away a document that gets in while this
    // waits for documentLock_.
    isClosing_ = true;
    const auto giveUpJob = [this] {
        const auto job = CurrentJob();
        if (job)
            job->writer->Fail();
        return job;
    };
    // Once to free a thread that is draining the writer, and again for a document that was just starting.
    giveUpJob();
    const std::lock_guard documentLock(documentLock_);
    // If EndDocPort finished in the meantime there is no job any more; otherwise its writer is
    // still open and is closed here.
    if (const auto job = giveUpJob())
        job->writer->Close();
    poller_.Stop();

    const std::lock_guard writeLock(writeLock_);
    device_.Close();
    SetCurrentJob(nullptr);
}
