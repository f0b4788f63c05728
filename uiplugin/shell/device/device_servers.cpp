#include "uiplugin/shell/device/device_servers.h"

#include "common/guarded.h"
#include "common/module.h"
#include "common/spooler.h"
#include "common/text.h"

namespace {

// An installation may name a file otherwise, under its key of the driver's INI.
struct DeviceServerFile {
    const wchar_t* key;
    const wchar_t* defaultName;
};

constexpr DeviceServerFile DeviceServerFileTable[CDeviceServers::FileCount] = {
    {L"ORVO_BIDI_PROXY", L"bidiproxy.dll"},      {L"ORVO_BIDI_EXE", L"bidiserver.exe"},
    {L"ORVO_STATUS_EXE", L"statusserver.exe"},   {L"ORVO_BIDI_DLL", L"bidiprovider.dll"},
    {L"ORVO_QUERY_DLL", L"devicequery.dll"},     {L"ORVO_STATUS_PROXY", L"statusproxy.dll"},
    {L"ORVO_STATUS_DLL", L"statusprovider.dll"},
};

std::wstring FindDependentFile(const DRIVER_INFO_3W& driver, const std::wstring& name) {
    for (const wchar_t* entry = driver.pDependentFiles; entry && *entry; entry += std::wcslen(entry) + 1) {
        if (ContainsNoCase(entry, name))
            return entry;
    }
    return {};
}

bool CanCreate(const GUID& classId, const GUID& interfaceId) {
    return CreateServerObject<IUnknown>(classId, interfaceId).Get() != nullptr;
}

}  // namespace

CDeviceServers::CDeviceServers(HANDLE printer, const CPrinterAccess& access) : printer_(printer) {
    for (int file = 0; file < FileCount; ++file) {
        const auto& [key, defaultName] = DeviceServerFileTable[file];
        wchar_t name[kComponentSize];
        names_[file] = access.ReadComponentFile(name, defaultName, key) ? name : defaultName;
    }
    // Noting a registration must not fail once it is made.
    registered_.reserve(FileCount);
}

CDeviceServers::~CDeviceServers() {
    Guarded([&] { UnregisterServers(); });
}

bool CDeviceServers::LocateServerFiles() {
    const auto driver = GetDriverInfo3(printer_);
    for (int file = 0; driver && file < FileCount; ++file)
        paths_[file] = FindDependentFile(*driver, names_[file]);
    return (IsDependentFile(BidiProgram) || IsDependentFile(BidiLibrary)) &&
           (IsDependentFile(StatusProgram) || IsDependentFile(StatusLibrary));
}

// A driver that has the bidi provider as a library installs all the servers in the system folder.
std::wstring CDeviceServers::GetServerFilePath(File file) const {
    wchar_t folder[MAX_PATH];
    const UINT length = IsDependentFile(BidiLibrary) ? GetSystemDirectoryW(folder, MAX_PATH) : 0;
    return length > 0 && length < MAX_PATH ? folder + (L'\\' + names_[file]) : paths_[file];
}

bool CDeviceServers::EnsureServersRegistered() {
    return EnsureServerRegistered(kClsidBidiProvider, kIidBidiProvider, BidiProxy, BidiProgram, BidiLibrary) &&
           EnsureQueryLibraryRegistered() &&
           EnsureServerRegistered(kClsidDeviceStatus, kIidDeviceStatus, StatusProxy, StatusProgram, StatusLibrary);
}

bool CDeviceServers::EnsureServerRegistered(const GUID& classId, const GUID& interfaceId, File proxy, File program,
                                            File library) {
    if (CanCreate(classId, interfaceId))
        return true;
    return RegisterServerDll(proxy) && (IsDependentFile(program) || RegisterServerDll(library)) &&
           CanCreate(classId, interfaceId);
}

bool CDeviceServers::EnsureQueryLibraryRegistered() {
    const auto isUsable = [] {
        return CanCreate(kClsidQueryConnection, kIidQueryConnection) && CanCreate(kClsidOidList, kIidOidList);
    };
    return isUsable() || (RegisterServerDll(QueryLibrary) && isUsable());
}

bool CDeviceServers::RegisterServerDll(File file) {
    if (!CallServerDll(file, "DllRegisterServer"))
        return false;
    registered_.push_back(file);
    return true;
}

void CDeviceServers::UnregisterServers() {
    for (const File file : registered_) {
        if (!CallServerDll(file, "DllUnregisterServer"))
            return;
    }
}

bool CDeviceServers::CallServerDll(File file, const char* entryPoint) const {
    const std::wstring path = GetServerFilePath(file);
    const UniqueModule library(path.empty() ? nullptr : LoadLibraryW(path.c_str()));
    const auto call = FindExport<HRESULT WINAPI()>(library.get(), entryPoint);
    return call && call() == S_OK;
}
