#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/com.h"
#include "common/contracts/device_servers.h"
#include "common/printer_access.h"

// Null when the class cannot be created.
template <typename Interface>
ComPtr<Interface> CreateServerObject(const GUID& classId, const GUID& interfaceId) {
    ComPtr<Interface> object;
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_ALL, interfaceId,
                                reinterpret_cast<void**>(object.GetAddressOf()))))
        return nullptr;
    return object;
}

// The device-communication servers among the driver's files. Those that the machine does not know are
// registered for as long as this object lives.
class CDeviceServers : Pinned {
public:
    // The rows of DeviceServerFileTable.
    enum File {
        BidiProxy,
        BidiProgram,
        StatusProgram,
        BidiLibrary,
        QueryLibrary,
        StatusProxy,
        StatusLibrary,
        FileCount
    };

    CDeviceServers(HANDLE printer, const CPrinterAccess& access);
    ~CDeviceServers();

    // False when the driver has the bidi provider or the status server neither as a program nor as a library.
    bool LocateServerFiles();
    bool EnsureServersRegistered();

private:
    bool IsDependentFile(File file) const { return !paths_[file].empty(); }
    std::wstring GetServerFilePath(File file) const;
    bool EnsureServerRegistered(const GUID& classId, const GUID& interfaceId, File proxy, File program, File library);
    bool EnsureQueryLibraryRegistered();
    bool RegisterServerDll(File file);
    void UnregisterServers();
    bool CallServerDll(File file, const char* entryPoint) const;

    HANDLE printer_;
    std::array<std::wstring, FileCount> names_;
    // Empty for a file that the driver does not have.
    std::array<std::wstring, FileCount> paths_;
    std::vector<File> registered_;
};
