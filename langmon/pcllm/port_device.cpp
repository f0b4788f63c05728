/*
 * Wraps the port monitor below: jobs, reads and writes go through its function table to the handle
 * in nextPort_, which is null while the port is not open. Device ID requests run from ReadDeviceId
 * through Ask to Control, and a changed answer goes to the registry key that is open for the
 * document. These methods take lock_ again while they hold it, so it must stay re-entrant. Reads
 * and writes do not take it, and so do not wait for a device ID request.
 */
#include "langmon/pcllm/port_device.h"

#include "common/printer_data.h"
#include "common/registry.h"
#include "langmon/pcllm/os_class.h"

namespace {

constexpr DWORD kDeviceIdSize = 1300;
constexpr DWORD kPeekedDeviceIdSize = 1024;
constexpr size_t kLengthFieldSize = 2;

}  // namespace

// The control code is computed from portName_, because the parameter has been moved from by then.
// That needs portName_ to stay declared before deviceIdControlCode_.
PortDevice::PortDevice(std::wstring portName, HANDLE monitorPort, const MONITOR2& nextMonitor)
    : portName_(std::move(portName)),
      monitorPort_(monitorPort),
      deviceIdControlCode_(GetDeviceIdControlCode(GetOsClass(), portName_)),
      nextMonitor_(nextMonitor) {}

bool PortDevice::Open() {
    HANDLE port = nullptr;
    if (!nextMonitor_.pfnOpenPort(monitorPort_, const_cast<wchar_t*>(portName_.c_str()), &port))
        return false;
    nextPort_ = port;
    return true;
}

void PortDevice::Close() {
    const std::lock_guard lock(lock_);
    isClosed_ = true;
    driverDataKey_.reset();
    // The handle is swapped out before the port is closed, so a Read that starts later sees null
    // and returns false.
    nextMonitor_.pfnClosePort(nextPort_.exchange(nullptr));
}

bool PortDevice::StartDocument(wchar_t* printerName, DWORD jobId, DWORD level, BYTE* document) {
    return nextMonitor_.pfnStartDocPort(nextPort_, printerName, jobId, level, document);
}

bool PortDevice::EndDocument() {
    // A monitor without this function has nothing to do at the end of a document, which counts as
    // success.
    return !nextMonitor_.pfnEndDocPort || nextMonitor_.pfnEndDocPort(nextPort_);
}

bool PortDevice::Read(BYTE* buffer, DWORD size, DWORD* read) {
    const HANDLE port = nextPort_;
    return port && nextMonitor_.pfnReadPort(port, buffer, size, read);
}

bool PortDevice::Write(ByteView data, DWORD& written) {
    const auto size = static_cast<DWORD>(data.size());
    written = 0;
    const bool succeeded = nextMonitor_.pfnWritePort(nextPort_, const_cast<BYTE*>(data.data()), size, &written);
    // Callers cut this many bytes off their view, so a count above the size would take them past
    // its end.
    written = std::min(written, size);
    return succeeded;
}

bool PortDevice::WriteAll(ByteView data) {
    for (DWORD written = 0; !data.empty(); data = data.subspan(written)) {
        // Only the count decides whether to go on. If 4 of 10 bytes are taken, the next round
        // offers the other 6, even when the call reported failure.
        Write(data, written);
        if (written == 0)
            return false;
    }
    return true;
}

std::optional<DeviceId> PortDevice::Ask(DWORD code, wchar_t* input, DWORD inputSize, DWORD size) {
    std::string answer(size, '\0');
    DWORD count = 0;
    if (!Control(code, input, inputSize, reinterpret_cast<wchar_t*>(answer.data()), size, &count))
        return std::nullopt;
    // The count is capped because a larger one would pad the answer with zeros. An answer that
    // starts with a letter or digit is then kept whole, and otherwise two bytes go: 0x00 0x2A
    // before "MFG:" leaves "MFG:".
    answer.resize(std::min(count, size));
    // Some port monitors leave the length field in front and some do not.
    if (!answer.empty() && !IsCharAlphaNumericW(static_cast<BYTE>(answer[0])))
        answer.erase(0, kLengthFieldSize);
    return DeviceId{std::move(answer)};
}

std::optional<DeviceId> PortDevice::ReadDeviceId(wchar_t* input, DWORD inputSize) {
    const std::lock_guard lock(lock_);
    auto id = Ask(deviceIdControlCode_, input, inputSize, kDeviceIdSize);
    // Answers are compared up to their first NUL, but stored whole. The text is remembered whether
    // or not a key was open to take it.
    if (id && !id->bytes.empty() && id->Text() != statusText_) {
        StoreAnswer(PrinterValue::StatusText, id->bytes);
        statusText_ = id->Text();
    }
    return id;
}

std::optional<DeviceId> PortDevice::ReadDeviceIdOnDemand(wchar_t* input, DWORD inputSize) {
    const std::lock_guard lock(lock_);
    if (IsOpen())
        return ReadDeviceId(input, inputSize);
    if (isClosed_ || !Open()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    // The lock is held from the open to this close, so Close cannot come in between. Clearing
    // nextPort_ makes the next call on demand open the port again.
    const ScopeExit close([this] { nextMonitor_.pfnClosePort(nextPort_.exchange(nullptr)); });
    return ReadDeviceId(input, inputSize);
}

std::optional<DeviceId> PortDevice::PeekDeviceId() {
    // Going straight to Ask leaves statusText_ alone, so a peek does not make the next
    // ReadDeviceId see a repeated answer.
    return Ask(kQueryDeviceId, nullptr, 0, kPeekedDeviceIdSize);
}

void PortDevice::ForgetDeviceId() {
    const std::lock_guard lock(lock_);
    statusText_.clear();
}

bool PortDevice::Control(DWORD code, wchar_t* input, DWORD inputSize, wchar_t* output, DWORD outputSize,
                         DWORD* returned) {
    const std::lock_guard lock(lock_);
    if (!CanReadDeviceId() || !IsOpen())
        return FailWith(ERROR_INVALID_PARAMETER);
    return nextMonitor_.pfnGetPrinterDataFromPort(nextPort_, code, nullptr, input, inputSize, output, outputSize,
                                                  returned);
}

void PortDevice::OpenPrinterDriverDataKey(const std::wstring& printerName) {
    const std::wstring path = PrinterKeyPath(printerName) + L"\\PrinterDriverData";
    if (path.size() >= MAX_PATH)
        return;
    const std::lock_guard lock(lock_);
    driverDataKey_ = CreateKey(HKEY_LOCAL_MACHINE, path, KEY_ALL_ACCESS);
}

void PortDevice::ClosePrinterDriverDataKey() {
    const std::lock_guard lock(lock_);
    driverDataKey_.reset();
}

std::optional<DWORD> PortDevice::ReadSetting(const wchar_t* name) {
    const std::lock_guard lock(lock_);
    return driverDataKey_ ? ReadDwordValue(driverDataKey_.get(), name) : std::nullopt;
}

bool PortDevice::StoreAnswer(const wchar_t* name, std::string_view answer) {
    const std::lock_guard lock(lock_);
    return driverDataKey_ && WriteValue(driverDataKey_.get(), name, REG_BINARY, BytesOfText(answer));
}
