#include "printproc/stream/text_job.h"

#include "common/guarded.h"
#include "common/spooler.h"
#include "printproc/failure_cause.h"
#include "printproc/stream/job_stream.h"
#include "printproc/stream/text_formatter.h"

namespace {

UniqueFont CreateFixedFont(UINT codePage) {
    CHARSETINFO charset;
    // The code page is passed in the place of the pointer.
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(codePage)), &charset, TCI_SRCCODEPAGE))
        return {};
    LOGFONTW font = {};
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = static_cast<BYTE>(charset.ciCharset);
    font.lfPitchAndFamily = FIXED_PITCH;
    return UniqueFont(CreateFontIndirectW(&font));
}

bool IsSwitchOn(HANDLE printer, const wchar_t* name) {
    const auto data = ReadPrinterData(printer, name);
    return data && ByteReader(*data).Read<DWORD>().value_or(0) != 0;
}

class TextJob : Pinned {
public:
    TextJob(PrintProcessorHandle& handle, const wchar_t* streamName)
        : handle_(handle), dc_(handle.Dc.get()), streamName_(streamName) {
        if (font_)
            fontSelection_.emplace(dc_, font_.get());
    }

    ~TextJob() {
        if (earlierBackgroundMode_ != 0)
            SetBkMode(dc_, earlierBackgroundMode_);
    }

    bool Print() {
        const DOCINFOW document = {sizeof document, handle_.DocumentName.Get(), nullptr, nullptr, 0};
        if (!WithCause(MeasurePage(), ERROR_INVALID_HANDLE) ||
            !WithCause(StartDocW(dc_, &document) > 0, ERROR_WRITE_FAULT))
            return false;
        for (DWORD copy = 0; copy < handle_.Copies; ++copy) {
            if (!WithCause(Guarded(false, [&] { return PrintCopy(); }), ERROR_WRITE_FAULT)) {
                const DWORD error = GetLastError();
                AbortDoc(dc_);
                SetLastError(error);
                return handle_.IsCancelled();
            }
        }
        // The pages are only the spooler's once the document has ended.
        return WithCause(EndDoc(dc_) > 0, ERROR_WRITE_FAULT);
    }

private:
    bool MeasurePage() {
        TEXTMETRICW metrics;
        if (!GetTextMetricsW(dc_, &metrics))
            return false;
        character_ = {metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading};
        if (character_.cx <= 0 || character_.cy <= 0)
            return false;
        layout_.columns = GetDeviceCaps(dc_, DESKTOPHORZRES) / character_.cx;
        layout_.linesPerPage = GetDeviceCaps(dc_, DESKTOPVERTRES) / character_.cy;
        return layout_.columns > 0 && layout_.linesPerPage > 0;
    }

    TextLayout ApplySwitches(HANDLE stream) {
        TextLayout layout = layout_;
        if (IsSwitchOn(stream, L"Winprint_TextNoTranslation"))
            layout.translateLineFeed = layout.translateReturn = false;
        if (IsSwitchOn(stream, L"Winprint_TextNoCRTranslation")) {
            layout.translateReturn = false;
            // Lets a line be struck over.
            if (earlierBackgroundMode_ == 0 && IsSwitchOn(stream, L"Transparency"))
                earlierBackgroundMode_ = SetBkMode(dc_, TRANSPARENT);
        }
        return layout;
    }

    bool PrintCopy() {
        JobStream stream(streamName_);
        if (!stream.Handle())
            return WithCause(false, ERROR_OPEN_FAILED);
        TextFormatter formatter(ApplySwitches(stream.Handle()), [this](const TextRun& run) { return Draw(run); });
        if (StartPage(dc_) <= 0)
            return false;
        while (const auto block = stream.Read()) {
            if (block->empty())
                return formatter.Finish() && EndPage(dc_) > 0;
            if (!formatter.Feed(*block))
                break;
        }
        return false;
    }

    bool Draw(const TextRun& run) {
        if (!handle_.WaitWhilePaused() || (run.startsPage && (EndPage(dc_) <= 0 || StartPage(dc_) <= 0)))
            return false;
        return run.text.empty() || TextOutA(dc_, run.column * character_.cx, run.line * character_.cy, run.text.data(),
                                            static_cast<int>(run.text.size()));
    }

    PrintProcessorHandle& handle_;
    const HDC dc_;
    const wchar_t* const streamName_;
    TextLayout layout_ = {0, 0, handle_.Tabs, GetACP()};
    const UniqueFont font_ = CreateFixedFont(layout_.codePage);
    std::optional<ScopedSelect> fontSelection_;
    SIZE character_ = {};
    int earlierBackgroundMode_ = 0;
};

}  // namespace

bool PrintTextJob(PrintProcessorHandle& handle, const wchar_t* streamName) {
    return TextJob(handle, streamName).Print();
}
