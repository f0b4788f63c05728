#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "standin/loader/override.h"
#include "standin/port/shared_state.h"

namespace standin {

// The spooler's router as a language monitor sees it: one table of jobs for all printers, and a record
// of what the monitor reported.
class Router : Pinned {
public:
    struct JobCommand {
        DWORD jobId;
        DWORD command;

        bool operator==(const JobCommand&) const = default;
    };

    struct PortStatus {
        std::wstring port;
        DWORD status;
        std::wstring text;
        DWORD severity;
    };

    struct Record {
        // The JOB_STATUS_ bits of each job in the queue.
        std::map<DWORD, DWORD> jobs;
        std::vector<JobCommand> jobCommands;
        std::vector<PortStatus> portStatuses;
        int openPrinters;
    };

    Router();

    void AddJob(DWORD jobId);
    void RemoveJob(DWORD jobId);
    // As the user does in the queue's window.
    void DeleteJob(DWORD jobId);
    static void FreeResponse(BIDI_RESPONSE_CONTAINER* response);

    SharedState<Record> record;

private:
    BOOL OnGetJob(DWORD jobId, BYTE* buffer, DWORD size, DWORD* needed);
    BOOL OnEnumJobs(DWORD first, DWORD most, BYTE* buffer, DWORD size, DWORD* needed, DWORD* count);
    BOOL OnSetJob(DWORD jobId, DWORD command);
    BOOL OnSetPort(const wchar_t* port, const PORT_INFO_3W& info);

    Overrides overrides_;
};

}  // namespace standin
