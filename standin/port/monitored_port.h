#pragma once

#include <windows.h>

#include <string>

#include "standin/port/port_printer.h"
#include "standin/port/router.h"
#include "standin/system/installed_printer.h"

namespace standin {

// The installed language monitor, loaded and initialised as the spooler does it.
class LanguageMonitor : Pinned {
public:
    explicit LanguageMonitor(const InstalledPrinter& printer);

    const MONITOR2* operator->() const { return functions_; }
    const std::wstring& PrinterName() const { return printerName_; }

    Router router;

private:
    std::wstring printerName_;
    UniqueModule module_;
    const MONITOR2* functions_;
};

// The spooler's side of one port, with a printer at its far end. A call that fails leaves the last error.
class MonitoredPort : Pinned {
public:
    MonitoredPort(LanguageMonitor& monitor, std::wstring name, MONITOR2 portMonitor = PortPrinter::Functions());
    ~MonitoredPort() { Close(); }

    HANDLE Handle() const { return handle_; }

    bool StartDocument(DWORD jobId, std::wstring name = L"Document");
    // In writes of that size; false at the first that fails.
    bool Write(std::string_view data, size_t writeSize = 65536);
    bool EndDocument();
    bool Close();

    PortPrinter printer;

private:
    LanguageMonitor& monitor_;
    HANDLE handle_ = nullptr;
    DWORD jobId_ = 0;
};

}  // namespace standin
