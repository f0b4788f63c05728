/*
 * Calls the print spooler through functions looked up in spoolss.dll, so Load must come before the
 * other calls and Unload after them. Where a function is not found, queries and job control answer
 * false, Open gives an empty Printer, and SetPortStatus reports success. Handles from Open belong
 * to this library and are closed through its own ClosePrinter.
 */
#include "langmon/pcllm/router.h"

#include "common/spooler.h"

namespace Router {
namespace {

HMODULE library = nullptr;

LocalPtr<PRINTER_INFO_2W> GetPrinterInfo(const std::wstring& printerName) {
    const auto getPrinter = ROUTER_FUNCTION(GetPrinterW);
    const Printer printer = Open(printerName);
    if (!getPrinter || !printer)
        return nullptr;
    return QueryRecord<PRINTER_INFO_2W>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return getPrinter(printer.get(), 2, buffer, size, needed); });
}

// Nothing when this way of opening the printer does not tell.
std::optional<bool> HasSecondJob(const std::wstring& printerName, PRINTER_DEFAULTSW* defaults) {
    const auto enumJobs = ROUTER_FUNCTION(EnumJobsW);
    const Printer printer = Open(printerName, defaults);
    DWORD needed = 0;
    DWORD count = 0;
    // Asks for one job from index 1, past the first, with no buffer. With two jobs queued the call
    // fails for lack of room and needed is above 0; with one it succeeds and needed stays 0.
    // Another error leaves the question open.
    if (enumJobs && printer &&
        (enumJobs(printer.get(), 1, 1, 1, nullptr, 0, &needed, &count) || GetLastError() == ERROR_INSUFFICIENT_BUFFER))
        return needed > 0;
    return std::nullopt;
}

}  // namespace

bool Load() {
    library = LoadLibraryW(L"spoolss.dll");
    return library != nullptr;
}

void Unload() {
    if (library)
        FreeLibrary(std::exchange(library, nullptr));
}

HMODULE Library() {
    return library;
}

void Close(HANDLE printer) {
    if (const auto closePrinter = ROUTER_FUNCTION(ClosePrinter))
        closePrinter(printer);
}

Printer Open(const std::wstring& printerName, PRINTER_DEFAULTSW* defaults) {
    const auto openPrinter = ROUTER_FUNCTION(OpenPrinterW);
    HANDLE printer = nullptr;
    const bool opened = openPrinter && openPrinter(const_cast<wchar_t*>(printerName.c_str()), &printer, defaults);
    return Printer(opened ? printer : nullptr);
}

bool IsJobDeleting(HANDLE printer, DWORD jobId) {
    const auto getJob = ROUTER_FUNCTION(GetJobW);
    if (!getJob)
        return false;
    const auto job = QueryRecord<JOB_INFO_1W>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return getJob(printer, jobId, 1, buffer, size, needed); });
    // A job that can no longer be queried counts as not being deleted.
    return job && (job->Status & JOB_STATUS_DELETING);
}

bool ControlJob(HANDLE printer, DWORD jobId, DWORD command) {
    const auto setJob = ROUTER_FUNCTION(SetJobW);
    return setJob && printer && setJob(printer, jobId, 0, nullptr, command);
}

bool HasSeveralJobs(HANDLE printer) {
    constexpr DWORD kMostJobs = 3;
    const auto enumJobs = ROUTER_FUNCTION(EnumJobsW);
    DWORD count = 0;
    const auto list = [&](BYTE* buffer, DWORD size, DWORD* needed) {
        return enumJobs(printer, 0, kMostJobs, 1, buffer, size, needed, &count);
    };
    // The order matters: enumJobs is checked before list calls it, and count is filled in by that
    // call. Up to three jobs are listed, though two already settle the answer.
    return enumJobs && QueryRecord<JOB_INFO_1W>(list) && count > 1;
}

bool HasWaitingJob(const std::wstring& printerName) {
    if (const auto answer = HasSecondJob(printerName, nullptr))
        return *answer;
    const auto info = GetPrinterInfo(printerName);
    if (!info)
        return false;
    // Reached when a plain open gave no answer. Full access is tried first, then mere use, each
    // with the printer's own DEVMODE, which lives in info and must outlast both opens.
    for (const ACCESS_MASK access : {ACCESS_MASK{PRINTER_ALL_ACCESS}, ACCESS_MASK{PRINTER_ACCESS_USE}}) {
        PRINTER_DEFAULTSW defaults = {nullptr, info->pDevMode, access};
        if (const auto answer = HasSecondJob(printerName, &defaults))
            return *answer;
    }
    return false;
}

bool SetPortStatus(const std::wstring& portName, PORT_INFO_3W status) {
    const auto setPort = ROUTER_FUNCTION(SetPortW);
    // A missing SetPortW counts as success, so the poller records the status and does not offer it
    // again at each poll.
    return !setPort || setPort(nullptr, const_cast<wchar_t*>(portName.c_str()), 3, reinterpret_cast<BYTE*>(&status));
}

}  // namespace Router
