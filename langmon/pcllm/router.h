#pragma once

// The spooler's router library. Its functions are bound when they are needed, and a step whose function
// is missing is skipped.

#include <windows.h>

#include <optional>
#include <string>

#include "common/module.h"
#include "common/owners.h"

#define ROUTER_FUNCTION(Name) FindExport<decltype(Name)>(Router::Library(), #Name)

namespace Router {

bool Load();
void Unload();
HMODULE Library();

void Close(HANDLE printer);
// Only the router's own functions take this handle.
DECLARE_OWNER(Printer, HANDLE, Close);

Printer Open(const std::wstring& printerName, PRINTER_DEFAULTSW* defaults = nullptr);

// False also when the spooler cannot tell.
bool IsJobDeleting(HANDLE printer, DWORD jobId);
bool ControlJob(HANDLE printer, DWORD jobId, DWORD command);
bool HasSeveralJobs(HANDLE printer);
// Whether a job stands behind the first.
bool HasWaitingJob(const std::wstring& printerName);

// False only when the spooler refuses.
bool SetPortStatus(const std::wstring& portName, PORT_INFO_3W status);

}  // namespace Router
