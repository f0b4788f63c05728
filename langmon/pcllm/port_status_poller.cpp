/*
 * Reads the device ID at intervals, decodes the printer's status from it and passes changes to the
 * spooler. Start makes the first poll on the caller's thread and then hands over to a worker,
 * which Stop ends through an event and a join. A cancel seen at the printer deletes the job,
 * raises its CancelSignal and ends the worker's loop. LoadTexts belongs before Start, because the
 * worker reads the texts without a lock.
 */
#include "langmon/pcllm/port_status_poller.h"

#include "common/driver_ini.h"
#include "common/printer_data.h"
#include "common/spooler.h"
#include "common/string_dll.h"
#include "common/text.h"
#include "langmon/pcllm/cancel_signal.h"
#include "langmon/pcllm/router.h"

namespace {

constexpr DWORD kPollInterval = 5000;
constexpr DWORD kSupplyOutText = 3772;
constexpr DWORD kSupplyLowText = 3774;

std::wstring StringModulePath(const std::wstring& printerName) {
    // These are the client library's calls, which do not take the router's handles.
    const UniquePrinter printer = OpenPrinterWithAccess(printerName.c_str(), PRINTER_ACCESS_USE);
    DriverIniLocator locator;
    wchar_t name[kShortComponentSize];
    // The default goes in first, so that name is usable when no driver INI is found.
    CopyText(name, kDefaultStringModule);
    if (FindDriverIni(locator, printer.get()))
        ReadComponentFile30(locator, name, kDefaultStringModule, Component::SpoolerStringModule);
    return GetDriverFilePath(printer.get(), name);
}

// A name that is refused, or that somebody else's event has, must not keep the port from being polled.
UniqueHandle MakeStopEvent(const std::wstring& name) {
    constexpr size_t kLongestName = 129;
    // Cleared so that ERROR_ALREADY_EXISTS below can only come from this creation. A name with a
    // backslash, as in a network printer's, is refused, and the unnamed event takes over.
    SetLastError(ERROR_SUCCESS);
    UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, name.substr(0, kLongestName).c_str()));
    if (!event || GetLastError() == ERROR_ALREADY_EXISTS)
        event.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    return event;
}

}  // namespace

void PortStatusPoller::LoadTexts(const std::wstring& printerName) {
    if (hasTexts_)
        return;
    const std::wstring path = StringModulePath(printerName);
    const UniqueModule module(path.empty() ? nullptr : LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    // Set only when the module loaded, so a later document tries again after a failure. The texts
    // are copied into members and outlive the module.
    hasTexts_ = static_cast<bool>(module);
    LoadStringFromDll(module.get(), kSupplyLowText, supplyLowText_, std::size(supplyLowText_));
    LoadStringFromDll(module.get(), kSupplyOutText, supplyOutText_, std::size(supplyOutText_));
}

void PortStatusPoller::Start(const std::wstring& printerName, HANDLE printer, DWORD jobId) {
    printer_ = printer;
    jobId_ = jobId;
    // This poll is over before the thread exists, so the two never publish at the same time.
    PollPortStatus();
    stopEvent_ = MakeStopEvent(printerName + device_.PortName());
    if (stopEvent_)
        thread_.Start([this] { PollerThread(); });
}

void PortStatusPoller::Stop() {
    if (stopEvent_)
        SetEvent(stopEvent_.get());
    // The thread waits on stopEvent_, so the handle may be closed only after the join.
    thread_.Join();
    stopEvent_.reset();
}

void PortStatusPoller::ClearPortStatus() {
    Router::SetPortStatus(device_.PortName(), {});
    // With 0 as the last status, the next document's first nonzero status counts as a change and
    // is published.
    lastPortStatus_ = 0;
}

void PortStatusPoller::PollerThread() {
    // Any result but a timeout ends the loop, so a failed wait does not turn into polling without
    // a pause.
    while (WaitForSingleObject(stopEvent_.get(), kPollInterval) == WAIT_TIMEOUT) {
        if (Guarded(Outcome::Going, [this] { return PollPortStatus(); }) == Outcome::Cancelled)
            break;
    }
}

PortStatusPoller::Outcome PortStatusPoller::PollPortStatus() {
    const auto id = device_.ReadDeviceId();
    if (!id || id->Text().empty())
        return Outcome::Going;
    // ReadDeviceId stores only a changed answer. Storing here as well fills a key that was opened
    // after the same answer had been seen.
    device_.StoreAnswer(PrinterValue::StatusText, id->bytes);
    return PublishPortStatus(DecodeDeviceStatus(id->Text()).value_or(DeviceStatus{}));
}

PortStatusPoller::Outcome PortStatusPoller::PublishPortStatus(const DeviceStatus& device) {
    const PortStatus status = PortStatusOf(device);
    // An open cover goes before a cancel.
    const bool isCancelling = device.DeviceState == DeviceState::Cancelling && status.status == PORT_STATUS_OFFLINE;
    // If the spooler refuses the deletion, no signal is raised and the next poll tries again.
    if (isCancelling && Router::ControlJob(printer_, jobId_, JOB_CONTROL_DELETE)) {
        // The job's PRDMgr holds a CancelSignal for the same job ID and checks it with Take
        // between writes.
        CancelSignal(jobId_).Raise();
        return Outcome::Cancelled;
    }
    // A status that the spooler refuses is offered again by the next poll.
    if (status.status != lastPortStatus_ && Router::SetPortStatus(device_.PortName(), PortInfoOf(status)))
        lastPortStatus_ = status.status;
    return Outcome::Going;
}

// Windows' own words for a low or empty supply speak of toner.
PORT_INFO_3W PortStatusPoller::PortInfoOf(PortStatus status) {
    // The spooler shows the text when the status code is 0, so a low supply goes out as 0 with
    // supplyLowText_. lastPortStatus_ still keeps PORT_STATUS_TONER_LOW, which is what the next
    // poll compares.
    switch (status.status) {
    case PORT_STATUS_TONER_LOW: return {0, supplyLowText_, status.severity};
    case PORT_STATUS_NO_TONER: return {0, supplyOutText_, status.severity};
    default: return {status.status, nullptr, status.severity};
    }
}
