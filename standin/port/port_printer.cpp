#include "standin/port/port_printer.h"

#include "standin/loader/override.h"

namespace standin {
namespace {

using State = PortPrinter::State;

template <typename Edit>
BOOL With(HANDLE port, Edit&& edit) {
    return static_cast<PortPrinter*>(port)->state.Change(edit);
}

BOOL WINAPI Open(HANDLE monitor, LPWSTR, HANDLE* port) {
    *port = monitor;
    return With(monitor, [](State& state) {
        return state.refusesToOpen ? FailWith(ERROR_UNKNOWN_PORT) : (state.isOpen = true);
    });
}

BOOL WINAPI Close(HANDLE port) {
    return With(port, [](State& state) { return std::exchange(state.isOpen, false); });
}

BOOL WINAPI StartDocument(HANDLE port, LPWSTR, DWORD, DWORD, BYTE*) {
    return With(port, [](State& state) {
        return state.refusesToStart ? FailWith(ERROR_NOT_READY) : (state.isInDocument = true);
    });
}

BOOL WINAPI EndDocument(HANDLE port) {
    return With(port, [](State& state) {
        state.isInDocument = false;
        return state.refusesToEnd ? FailWith(ERROR_NOT_READY) : TRUE;
    });
}

BOOL WINAPI Write(HANDLE port, BYTE* data, DWORD size, DWORD* written) {
    return With(port, [&](State& state) {
        auto [succeeded, taken] = state.script ? state.script({data, size}) : PortPrinter::WriteOutcome{true, size};
        *written = std::min<size_t>(taken, size);
        state.received.append(data, data + *written);
        state.writes.push_back(*written);
        return succeeded ? TRUE : FailWith(ERROR_TIMEOUT);
    });
}

BOOL WINAPI Read(HANDLE, BYTE*, DWORD, DWORD* read) {
    *read = 0;
    return TRUE;
}

BOOL WINAPI GetDeviceId(HANDLE port, DWORD, LPWSTR, LPWSTR, DWORD, LPWSTR output, DWORD size, DWORD* returned) {
    return With(port, [&](State& state) {
        ++state.deviceIdReads;
        if (!state.deviceId)
            return FailWith(ERROR_NOT_READY);
        *returned = state.deviceId->copy(reinterpret_cast<char*>(output), size);
        return TRUE;
    });
}

}  // namespace

std::string PortPrinter::DeviceIdWithStatus(const std::string& status) {
    const std::string fields = "MFG:Korvane;MDL:Orvo 400;CMD:PCL3GUI,PJL;SN:KV400A1234;VSTATUS:" + status + ";";
    // Its length comes first, high byte first, and counts itself.
    const auto length = static_cast<WORD>(sizeof(WORD) + fields.size());
    return std::string{static_cast<char>(HIBYTE(length)), static_cast<char>(LOBYTE(length))} + fields;
}

MONITOR2 PortPrinter::Functions() {
    MONITOR2 functions = {};
    functions.cbSize = sizeof functions;
    functions.pfnOpenPort = Open;
    functions.pfnStartDocPort = StartDocument;
    functions.pfnWritePort = Write;
    functions.pfnReadPort = Read;
    functions.pfnEndDocPort = EndDocument;
    functions.pfnClosePort = Close;
    functions.pfnGetPrinterDataFromPort = GetDeviceId;
    return functions;
}

void PortPrinter::SetStatus(const std::string& status) {
    state.Change([&](State& each) { each.deviceId = DeviceIdWithStatus(status); });
}

void PortPrinter::SetScript(WriteScript script) {
    state.Change([&](State& each) { each.script = std::move(script); });
}

}  // namespace standin
