#include "tests/common/probe/probe.h"

#include "common/exceptions.h"
#include "common/guarded.h"
#include "common/module.h"
#include "common/printer_access.h"
#include "common/product_database.h"
#include "common/system_info.h"

namespace {

const WindowsVersion versionAtLoad = GetWindowsVersion();

int CountRow(void* count, int, char**, char**) {
    ++*static_cast<int*>(count);
    return 0;
}

}  // namespace

int WINAPI CountPapers(const wchar_t* printerName) {
    return Guarded(-1, [&] {
        wchar_t path[MAX_PATH];
        UniqueDatabase database;
        int count = 0;
        if (!CPrinterAccess(printerName).GetComponentPath(Component::CapabilityDatabase, path) ||
            OpenProductDatabase(path, database.put()) != 0 ||
            ExecProductDatabase(database.get(), "SELECT * FROM PAPERS WHERE Kind = \"plain\"", CountRow, &count,
                                nullptr) != 0)
            throw COrvoException(ERROR_INVALID_DATA);
        return count;
    });
}

DWORD WINAPI MajorVersionAtLoad() {
    return versionAtLoad.major;
}

DWORD WINAPI MajorVersionBoundLate() {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    FindExport<decltype(GetVersionExW)>(GetModuleHandleW(L"kernel32.dll"), "GetVersionExW")(&info);
    return info.dwMajorVersion;
}
