#include "standin/port/monitored_port.h"

#include "common/module.h"

namespace standin {

LanguageMonitor::LanguageMonitor(const InstalledPrinter& printer)
    : printerName_(printer.Name()), module_(printer.LoadModule(L"pclmon.dll")) {
    MONITORINIT init = {};
    init.cbSize = sizeof init;
    init.hckRegistryRoot = HKEY_LOCAL_MACHINE;
    HANDLE monitor = nullptr;
    functions_ =
        FindExport<decltype(InitializePrintMonitor2)>(module_.get(), "InitializePrintMonitor2")(&init, &monitor);
    Require(functions_ != nullptr, "InitializePrintMonitor2");
}

MonitoredPort::MonitoredPort(LanguageMonitor& monitor, std::wstring name, MONITOR2 portMonitor) : monitor_(monitor) {
    std::wstring printerName = monitor.PrinterName();
    Require(monitor->pfnOpenPortEx(nullptr, &printer, name.data(), printerName.data(), &handle_, &portMonitor),
            "OpenPortEx");
}

bool MonitoredPort::StartDocument(DWORD jobId, std::wstring name) {
    std::wstring printerName = monitor_.PrinterName();
    DOC_INFO_1W document = {name.data(), nullptr, nullptr};
    monitor_.router.AddJob(jobId);
    if (!monitor_->pfnStartDocPort(handle_, printerName.data(), jobId, 1, reinterpret_cast<BYTE*>(&document))) {
        monitor_.router.RemoveJob(jobId);
        return false;
    }
    jobId_ = jobId;
    return true;
}

bool MonitoredPort::Write(std::string_view data, size_t writeSize) {
    for (DWORD written = 0; !data.empty(); data.remove_prefix(written)) {
        auto* bytes = reinterpret_cast<BYTE*>(const_cast<char*>(data.data()));
        if (!monitor_->pfnWritePort(handle_, bytes, std::min(data.size(), writeSize), &written))
            return false;
    }
    return true;
}

bool MonitoredPort::EndDocument() {
    const bool ended = monitor_->pfnEndDocPort(handle_);
    monitor_.router.RemoveJob(jobId_);
    return ended;
}

bool MonitoredPort::Close() {
    return monitor_->pfnClosePort(handle_);
}

}  // namespace standin
