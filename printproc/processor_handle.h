#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "common/critical_section.h"
#include "common/owners.h"
#include "printproc/datatypes.h"

// A copy of a text that the spooler may have left out.
class OptionalText {
public:
    OptionalText() = default;
    OptionalText(const wchar_t* text) {
        if (text)
            text_ = text;
    }

    // Null when there is none. Not const, as the spooler's calls want it.
    wchar_t* Get() { return text_ ? text_->data() : nullptr; }
    std::wstring_view View() const { return text_ ? std::wstring_view(*text_) : std::wstring_view(); }

private:
    std::optional<std::wstring> text_;
};

// One opened job. The job's thread prints it; any thread may pause, resume or cancel it.
class PrintProcessorHandle : Pinned {
public:
    static constexpr DWORD kDefaultTabs = 8;

    // Throws COrvoException when the system has no event to spare.
    PrintProcessorHandle();

    void Pause();
    void Resume();
    void Cancel();
    bool IsCancelled() const { return status_ & kCancelled; }
    // Answers whether the job is to go on.
    bool WaitWhilePaused() const;
    // The DC that a cancel interrupts. Once it is taken back, no cancel is using it.
    void SetPlaybackDc(HDC dc);

    Datatype DatatypeIndex = Datatype::Raw;
    // For the RAW datatypes.
    UniquePrinter Printer;
    // For TEXT.
    UniqueDC Dc;
    OptionalText PrinterName;
    // The printer as the open data name it.
    OptionalText OpenPrinterName;
    OptionalText DocumentName;
    OptionalText OutputFile;
    OptionalText DatatypeName;
    OptionalText Parameters;
    DWORD JobId = 0;
    DWORD Copies = 1;
    DWORD Tabs = kDefaultTabs;
    GlobalPtr<DEVMODEW> Devmode;

private:
    static constexpr DWORD kCancelled = 1;
    static constexpr DWORD kPaused = 8;

    std::atomic<DWORD> status_ = 0;
    // Keeps the bits, the event and the DC in step.
    CriticalSection control_;
    UniqueHandle pauseEvent_;
    HDC playbackDc_ = nullptr;
};

// The spooler's handles are looked up among the live ones and never dereferenced.
HANDLE RegisterProcessorHandle(std::shared_ptr<PrintProcessorHandle> handle);
// Null, with ERROR_INVALID_HANDLE, for anything but a live handle.
std::shared_ptr<PrintProcessorHandle> ValidateProcessorHandle(HANDLE handle);
// The record is freed when the last call that uses it has returned.
void UnregisterProcessorHandle(HANDLE handle);
