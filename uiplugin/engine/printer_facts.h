#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

#include "common/driver_ini.h"
#include "common/file_stamp.h"

class CPrinterAccess;

// What the handlers of one driver state ask of its printer again and again: the printer's name and the
// paths of the driver's files. Each is asked of the spooler and the INI once, until the printer is bound
// anew or the INI is written; a failed question is asked again. The paths that an INI gave serve every
// state of the process while that INI keeps its stamp.
class CPrinterFacts {
public:
    void Forget();
    // Empty without a printer.
    const std::wstring& Name(const CPrinterAccess* printer);
    bool KnowsName() const { return !name_.empty(); }
    // The name from a record of the printer that was read anyway; one that the spooler's would not give is none.
    void LearnName(const wchar_t* name);
    bool GetComponentPath(CPrinterAccess* printer, const wchar_t* key, wchar_t (&path)[MAX_PATH]);

private:
    std::wstring name_;
    // The INI as the spooler spells it. The printer access keeps it in upper case, and Wine finds such a
    // path only by comparing every name in each of its folders.
    DriverIniLocator ini_;
    std::optional<FileStamp> iniStamp_;
    std::unordered_map<std::wstring, std::wstring> paths_;
};
