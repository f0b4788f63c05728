// Appends its command line, as a line of UTF-8, to a file beside itself: NAME.log for NAME.exe.

#include <windows.h>

#include "common/owners.h"
#include "common/text.h"
#include "standin/system/files.h"

int wmain() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const standin::Path path = standin::Path(program).replace_extension(L".log");
    const UniqueHandle log(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::string line = Narrow(GetCommandLineW(), CP_UTF8) + '\n';
    DWORD written = 0;
    return log && WriteFile(log.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ? 0 : 1;
}
