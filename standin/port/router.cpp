#include "standin/port/router.h"

#include <winsplp.h>

#define ROUTER_OVERRIDE(Function, ...) STANDIN_OVERRIDE_IN("spoolss.dll", Function, __VA_ARGS__)

namespace standin {
namespace {

JOB_INFO_1W JobInfo(DWORD jobId, DWORD status) {
    JOB_INFO_1W job = {};
    job.JobId = jobId;
    job.Status = status;
    return job;
}

BOOL HandOut(const std::vector<JOB_INFO_1W>& jobs, BYTE* buffer, DWORD size, DWORD* needed) {
    *needed = jobs.size() * sizeof(JOB_INFO_1W);
    if (size < *needed)
        return FailWith(ERROR_INSUFFICIENT_BUFFER);
    std::ranges::copy(jobs, reinterpret_cast<JOB_INFO_1W*>(buffer));
    return TRUE;
}

BIDI_RESPONSE_CONTAINER* AllocateResponse(DWORD count) {
    return AllocLocal<BIDI_RESPONSE_CONTAINER>(sizeof(BIDI_RESPONSE_CONTAINER) + count * sizeof(BIDI_RESPONSE_DATA))
        .release();
}

}  // namespace

Router::Router() {
    const auto count = [this](BOOL succeeded, int step) {
        record.Change([&](Record& state) { state.openPrinters += succeeded ? step : 0; });
        return succeeded;
    };
    overrides_ = {
        ROUTER_OVERRIDE(OpenPrinterW, [=](auto, auto... arguments) { return count(OpenPrinterW(arguments...), +1); }),
        ROUTER_OVERRIDE(ClosePrinter, [=](auto, HANDLE printer) { return count(ClosePrinter(printer), -1); }),
        ROUTER_OVERRIDE(GetPrinterW, [](auto, auto... arguments) { return GetPrinterW(arguments...); }),
        ROUTER_OVERRIDE(
            GetJobW, [this](auto, HANDLE, DWORD jobId, DWORD, auto... output) { return OnGetJob(jobId, output...); }),
        ROUTER_OVERRIDE(EnumJobsW, [this](auto, HANDLE, DWORD first, DWORD most, DWORD,
                                          auto... output) { return OnEnumJobs(first, most, output...); }),
        ROUTER_OVERRIDE(SetJobW, [this](auto, HANDLE, DWORD jobId, DWORD, BYTE*,
                                        DWORD command) { return OnSetJob(jobId, command); }),
        ROUTER_OVERRIDE(SetPortW,
                        [this](auto, LPWSTR, LPWSTR port, DWORD, BYTE* info) {
                            return OnSetPort(port, *reinterpret_cast<PORT_INFO_3W*>(info));
                        }),
        ROUTER_OVERRIDE(RouterAllocBidiResponseContainer,
                        [](auto, DWORD records) { return AllocateResponse(records); }),
        ROUTER_OVERRIDE(RouterAllocBidiMem, [](auto, size_t size) { return LocalAlloc(LPTR, size); }),
        ROUTER_OVERRIDE(RouterFreeBidiResponseContainer,
                        [](auto, BIDI_RESPONSE_CONTAINER* response) {
                            FreeResponse(response);
                            return DWORD{ERROR_SUCCESS};
                        }),
    };
}

void Router::AddJob(DWORD jobId) {
    record.Change([&](Record& state) { state.jobs[jobId] = JOB_STATUS_PRINTING; });
}

void Router::RemoveJob(DWORD jobId) {
    record.Change([&](Record& state) { state.jobs.erase(jobId); });
}

void Router::DeleteJob(DWORD jobId) {
    record.Change([&](Record& state) { state.jobs[jobId] |= JOB_STATUS_DELETING; });
}

void Router::FreeResponse(BIDI_RESPONSE_CONTAINER* response) {
    for (const BIDI_RESPONSE_DATA& answer : std::span(+response->aData, response->Count)) {
        LocalFree(answer.pSchema);
        if (answer.data.dwBidiType == BIDI_TEXT || answer.data.dwBidiType == BIDI_ENUM)
            LocalFree(answer.data.u.sData);
    }
    LocalFree(response);
}

BOOL Router::OnGetJob(DWORD jobId, BYTE* buffer, DWORD size, DWORD* needed) {
    const auto jobs = record.Get().jobs;
    if (!jobs.contains(jobId))
        return FailWith(ERROR_INVALID_PARAMETER);
    return HandOut({JobInfo(jobId, jobs.at(jobId))}, buffer, size, needed);
}

BOOL Router::OnEnumJobs(DWORD first, DWORD most, BYTE* buffer, DWORD size, DWORD* needed, DWORD* count) {
    std::vector<JOB_INFO_1W> listed;
    DWORD position = 0;
    for (const auto& [jobId, status] : record.Get().jobs) {
        if (position++ >= first && listed.size() < most)
            listed.push_back(JobInfo(jobId, status));
    }
    const BOOL fits = HandOut(listed, buffer, size, needed);
    *count = fits ? listed.size() : 0;
    return fits;
}

BOOL Router::OnSetJob(DWORD jobId, DWORD command) {
    return record.Change([&](Record& state) {
        if (!state.jobs.contains(jobId))
            return FailWith(ERROR_INVALID_PARAMETER);
        state.jobCommands.push_back({jobId, command});
        if (command == JOB_CONTROL_DELETE)
            state.jobs[jobId] |= JOB_STATUS_DELETING;
        return TRUE;
    });
}

BOOL Router::OnSetPort(const wchar_t* port, const PORT_INFO_3W& info) {
    const PortStatus status = {port, info.dwStatus, info.pszStatus ? info.pszStatus : L"", info.dwSeverity};
    record.Change([&](Record& state) { state.portStatuses.push_back(status); });
    return TRUE;
}

}  // namespace standin
