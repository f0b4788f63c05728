/*
 * Classifies the running Windows version and derives from it, and from the port name, the control
 * code that asks for a device ID. A version that cannot be read or is not listed ends as Other,
 * for which the code is 0.
 */
#include "langmon/pcllm/os_class.h"

namespace {

constexpr DWORD kWindows9xUsbQueryDeviceId = 0x182000;
constexpr DWORD kWindows9xQueryDeviceId = 0x11;

OsClass NtClass(DWORD major, DWORD minor) {
    constexpr OsClass kVersion5[] = {OsClass::Windows2000, OsClass::WindowsXp, OsClass::Server2003};
    switch (major) {
    case 3: return OsClass::Nt3;
    case 4: return OsClass::Nt4;
    // The minor version indexes the table: 5.1 gives WindowsXp, while 5.3 lies past the three
    // entries and gives Other.
    case 5: return minor < std::size(kVersion5) ? kVersion5[minor] : OsClass::Other;
    case 6: return OsClass::Windows6;
    default: return OsClass::Other;
    }
}

}  // namespace

OsClass GetOsClass() {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExW(&info))
        return OsClass::Other;
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s: return OsClass::Win32s;
    case VER_PLATFORM_WIN32_WINDOWS: return OsClass::Windows9x;
    case VER_PLATFORM_WIN32_NT: return NtClass(info.dwMajorVersion, info.dwMinorVersion);
    default: return OsClass::Other;
    }
}

bool IsUsbPort(std::wstring_view portName) {
    return portName.find(L"USB") != std::wstring_view::npos;
}

DWORD GetDeviceIdControlCode(OsClass os, std::wstring_view portName) {
    if (os == OsClass::Windows9x)
        return IsUsbPort(portName) ? kWindows9xUsbQueryDeviceId : kWindows9xQueryDeviceId;
    // This range test depends on the enumerators' order, with Nt4 to Windows6 kept together.
    return os >= OsClass::Nt4 && os <= OsClass::Windows6 ? kQueryDeviceId : 0;
}
