/*
 * Plays a spooled EMF job from start to end and reports a cause for whichever step fails.
 * PrintEmfJob gets a DEVMODE of its own, then PlayDocument reads the job's attributes, starts the
 * document, runs one or two passes and ends it. Each pass sets up the job context anew and lets
 * one sequencer put out the pages. The attributes must be read before the start, because they may
 * change the resolution in the job's DEVMODE.
 */
#include "printproc/emf/emf_job.h"

#include "common/guarded.h"
#include "common/module.h"
#include "printproc/devmode.h"
#include "printproc/emf/preview.h"
#include "printproc/failure_cause.h"
#include "printproc/sequencers/booklet_sequencer.h"
#include "printproc/sequencers/page_list_sequencer.h"
#include "printproc/sequencers/straight_sequencer.h"

namespace {

// The router has no DocumentPropertiesW, and its handles mean nothing to the client library.
GlobalPtr<DEVMODEW> GetDefaultDevmode(wchar_t* printerName) {
    const UniqueModule client(LoadLibraryW(L"winspool.drv"));
    const auto open = FindExport<decltype(OpenPrinterW)>(client.get(), "OpenPrinterW");
    const auto close = FindExport<decltype(ClosePrinter)>(client.get(), "ClosePrinter");
    const auto properties = FindExport<decltype(DocumentPropertiesW)>(client.get(), "DocumentPropertiesW");
    HANDLE printer = nullptr;
    if (!open || !close || !properties || !open(printerName, &printer, nullptr))
        return nullptr;
    // Declared after the library's owner, so the printer is closed while the function's code is
    // still loaded.
    const ScopeExit closePrinter([&] { close(printer); });
    // With no output buffer the call returns the size it needs, which may exceed the structure by
    // the driver's private data.
    const LONG size = properties(nullptr, printer, printerName, nullptr, nullptr, 0);
    auto devmode = size > 0 ? AllocGlobal<DEVMODEW>(std::max<size_t>(size, sizeof(DEVMODEW))) : nullptr;
    if (!devmode || properties(nullptr, printer, printerName, devmode.get(), nullptr, DM_OUT_BUFFER) < 0)
        return nullptr;
    return devmode;
}

// A copy, since the job context writes into its DEVMODE. Null comes back when neither source
// yields one, and PrintEmfJob then fails the job.
GlobalPtr<DEVMODEW> AcquireJobDevmode(PrintProcessorHandle& handle) {
    return handle.Devmode ? CopyDevmode(handle.Devmode.get()) : GetDefaultDevmode(handle.PrinterName.Get());
}

// The spool file and the document that is played from it. However the job ends, the document is
// ended and the last error is left as it was.
class EmfDocument : Pinned {
public:
    explicit EmfDocument(PrintProcessorHandle& handle) : handle_(handle) {}

    ~EmfDocument() {
        // The calls below can overwrite the last error, so it is saved here and put back at the
        // end.
        const DWORD error = GetLastError();
        if (isStarted_)
            End();
        // The DC goes with the spool file.
        if (transform_)
            SetWorldTransform(dc_, &*transform_);
        // The handle must not keep a DC that is about to go with the spool file.
        handle_.SetPlaybackDc(nullptr);
        if (spool_)
            Guarded([&] { GdiDeleteSpoolFileHandle(spool_); });
        SetLastError(error);
    }

    bool Start(DEVMODEW& devmode, wchar_t* streamName) {
        spool_ = GdiGetSpoolFileHandle(handle_.PrinterName.Get(), &devmode, streamName);
        dc_ = spool_ ? GdiGetDC(spool_) : nullptr;
        handle_.SetPlaybackDc(dc_);
        XFORM transform;
        if (!dc_ || !SetGraphicsMode(dc_, GM_ADVANCED) || !GetWorldTransform(dc_, &transform))
            return false;
        // Stored only after a successful read, so the destructor restores no transform that was
        // never fetched.
        transform_ = transform;
        DOCINFOW document = {sizeof document, handle_.DocumentName.Get(), handle_.OutputFile.Get(), nullptr, 0};
        return isStarted_ = GdiStartDocEMF(spool_, &document);
    }

    bool End() {
        // Cleared before the call, so that the destructor does not end the document a second time,
        // even if this attempt fails.
        isStarted_ = false;
        return GdiEndDocEMF(spool_);
    }

    HANDLE Spool() const { return spool_; }
    HDC Dc() const { return dc_; }

private:
    PrintProcessorHandle& handle_;
    HANDLE spool_ = nullptr;
    HDC dc_ = nullptr;
    std::optional<XFORM> transform_;
    bool isStarted_ = false;
};

bool RunSequencer(CJobContext& job) {
    // The order decides when several settings are on: a booklet wins over reverse order, manual
    // duplex and N-up order.
    if (job.JobSettings.Booklet)
        return CBookletSequencer(job).Run();
    if (job.ReverseOrder || job.JobSettings.ManualDuplex || job.HasNupOrder())
        return CPageListSequencer(job).Run();
    return CStraightSequencer(job).Run();
}

// Each step's cause, where the calls that failed gave none: the job's settings or pages cannot be printed, or
// the sides could not be put out.
bool RunPasses(CJobContext& job, const EmfDocument& document) {
    const auto runPass = [&] {
        // Lost output is checked after the sequencer has run, so a pass can fail even though the
        // sequencer reported success.
        return WithCause(job.SetupJobPass(document.Spool(), document.Dc()) && RunSequencer(job), ERROR_INVALID_DATA) &&
               WithCause(!job.HasLostOutput(), ERROR_WRITE_FAULT);
    };
    if (!runPass())
        return false;
    if (!job.IsPreviewPass())
        return true;
    // Must change before the second pass, or areas would still be scaled to the preview's
    // resolution.
    job.FirstPlayback = false;
    return WithCause(!job.Handle.IsCancelled() && AskWhetherToPrint(job), ERROR_CANCELLED) && runPass();
}

bool PlayDocument(PrintProcessorHandle& handle, DEVMODEW& devmode, wchar_t* streamName) {
    CJobContext job(handle, devmode);
    // Declared after the job context, so the document is ended and the spool file closed while the
    // context still exists.
    EmfDocument document(handle);
    return WithCause(job.ReadJobAttributes(), ERROR_INVALID_DATA) &&
           WithCause(document.Start(devmode, streamName), ERROR_OPEN_FAILED) && RunPasses(job, document) &&
           WithCause(document.End(), ERROR_WRITE_FAULT);
}

}  // namespace

bool PrintEmfJob(PrintProcessorHandle& handle, wchar_t* streamName) {
    const auto devmode = AcquireJobDevmode(handle);
    if (!WithCause(IsValidDevmode(devmode.get()), ERROR_INVALID_DATA))
        return false;
    // After a cancel the playback calls fail.
    if (!WithCause(Guarded(false, [&] { return PlayDocument(handle, *devmode, streamName); }),
                   ERROR_NOT_ENOUGH_MEMORY) &&
        !handle.IsCancelled())
        return false;
    // Reached after success or a cancel; clearing the error keeps a cancel from looking like a
    // failure.
    SetLastError(ERROR_SUCCESS);
    return true;
}
