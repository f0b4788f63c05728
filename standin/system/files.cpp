/*
 * Locates the folders of the program and of the build, and reads and writes whole files. File
 * failures surface through Require, which turns a false result and the thread's last error into an
 * exception, so a caller gets the complete content or a throw.
 */
#include "standin/system/files.h"

#include <stdexcept>

#include "common/owners.h"
#include "common/text.h"

namespace standin {

Path ProgramFolder() {
    // By module handle, so that it holds while another program's name is pretended.
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(GetModuleHandleW(nullptr), path, MAX_PATH);
    return Path(path).parent_path();
}

Path BuiltDriverFolder() {
    // A sibling of the program's folder: a program in out\tests finds out\driver.
    return ProgramFolder().parent_path() / L"driver";
}

Bytes ReadWholeFile(const Path& path) {
    // Built before the file calls, as making the text could change the last error that Require
    // reports.
    const std::string what = "reading " + Narrow(path.native(), CP_UTF8);
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    Require(static_cast<bool>(file), what);
    Bytes content(GetFileSize(file.get(), nullptr));
    DWORD read = 0;
    // One call must deliver the whole file; a short read fails as well.
    Require(ReadFile(file.get(), content.data(), content.size(), &read, nullptr) && read == content.size(), what);
    return content;
}

void WriteWholeFile(const Path& path, ByteView content) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    const bool succeeded =
        file && WriteFile(file.get(), content.data(), content.size(), &written, nullptr) && written == content.size();
    Require(succeeded, "writing " + Narrow(path.native(), CP_UTF8));
}

void WriteWholeFile(const Path& path, std::string_view content) {
    WriteWholeFile(path, ViewBytes(content.data(), content.size()));
}

void Require(bool succeeded, std::string_view what) {
    // Taken before the message is built, whose allocations could replace it.
    const DWORD error = GetLastError();
    if (!succeeded)
        throw std::runtime_error(std::string(what) + " failed with error " + std::to_string(error));
}

}  // namespace standin
