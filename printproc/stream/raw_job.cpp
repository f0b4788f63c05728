#include "printproc/stream/raw_job.h"

#include "common/guarded.h"
#include "printproc/failure_cause.h"
#include "printproc/stream/form_feed_detector.h"
#include "printproc/stream/job_stream.h"

namespace {

constexpr DWORD kMostCopies = 65534;

bool Write(PrintProcessorHandle& handle, ByteView bytes) {
    DWORD written = 0;
    return handle.WaitWhilePaused() && WithCause(WritePrinter(handle.Printer.get(), const_cast<BYTE*>(bytes.data()),
                                                              static_cast<DWORD>(bytes.size()), &written) &&
                                                     written == bytes.size(),
                                                 ERROR_WRITE_FAULT);
}

bool PrintCopy(PrintProcessorHandle& handle, const wchar_t* streamName, FormFeedDetector& detector) {
    JobStream stream(streamName);
    if (!WithCause(stream.Handle() != nullptr, ERROR_OPEN_FAILED))
        return false;
    while (const auto block = stream.Read()) {
        if (block->empty())
            return !detector.NeedsFormFeed(handle.DatatypeIndex) || Write(handle, BytesOf(kFormFeed));
        if (handle.DatatypeIndex != Datatype::Raw) {
            for (const BYTE byte : *block)
                detector.Feed(byte);
        }
        if (!Write(handle, *block))
            break;
    }
    return false;
}

bool PrintCopies(PrintProcessorHandle& handle, const wchar_t* streamName) {
    if (handle.Copies == 0 || handle.Copies > kMostCopies)
        return WithCause(false, ERROR_INVALID_PARAMETER);
    FormFeedDetector detector;
    for (DWORD copy = 0; copy < handle.Copies; ++copy) {
        if (!PrintCopy(handle, streamName, detector))
            return handle.IsCancelled();
    }
    return true;
}

}  // namespace

bool PrintRawJob(PrintProcessorHandle& handle, const wchar_t* streamName) {
    DOC_INFO_1W document = {handle.DocumentName.Get(), handle.OutputFile.Get(), handle.DatatypeName.Get()};
    if (!WithCause(StartDocPrinterW(handle.Printer.get(), 1, reinterpret_cast<BYTE*>(&document)), ERROR_WRITE_FAULT))
        return false;
    const bool printed = Guarded(false, [&] { return PrintCopies(handle, streamName); });
    const DWORD error = GetLastError();
    const bool ended = EndDocPrinter(handle.Printer.get());
    if (!printed)
        SetLastError(error);
    return printed && WithCause(ended || handle.IsCancelled(), ERROR_WRITE_FAULT);
}
