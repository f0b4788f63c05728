#include "common/product_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/critical_section.h"
#include "common/guarded.h"
#include "common/system_info.h"
#include "common/text.h"

namespace {

// A copy is named as the system names its temporary files for the prefix "QKVDF": the first three
// characters of the prefix, up to four hex digits of a number other than 0 and ".tmp"; then ".vdf".
constexpr std::wstring_view kCopyNameStart = L"QKV";
constexpr std::wstring_view kCopyNameEnd = L".tmp.vdf";
constexpr size_t kMostNumberDigits = 4;
constexpr DWORD kCopyNumbers = 0xFFFF;
constexpr wchar_t kCopyPattern[] = L"QKV*.tmp.vdf";
constexpr int kMostDeletionsPerSweep = 101;
constexpr int kMostAttempts = 100;
// The mapping may reach 64 MiB, far more than a product database holds.
constexpr char kPrepareCopy[] = "PRAGMA mmap_size=67108864";
// Reading the header shows up a file that is no database. One without tables is none of ours either: SQLite
// takes an empty file for an empty database, and an interrupted install or a full disk leaves one.
constexpr char kFindTable[] = "SELECT 1 FROM sqlite_master LIMIT 1";

// File names compare without case; ours are ASCII.
bool IsSameText(std::wstring_view a, std::wstring_view b) {
    const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
    return std::ranges::equal(a, b, {}, fold, fold);
}

// Whether a file has the name of one of the copies, which are the only files that a sweep may take.
bool IsCopyName(std::wstring_view name) {
    if (name.size() <= kCopyNameStart.size() + kCopyNameEnd.size() ||
        !IsSameText(name.substr(0, kCopyNameStart.size()), kCopyNameStart) ||
        !IsSameText(name.substr(name.size() - kCopyNameEnd.size()), kCopyNameEnd))
        return false;
    const std::wstring_view number =
        name.substr(kCopyNameStart.size(), name.size() - kCopyNameStart.size() - kCopyNameEnd.size());
    return number.size() <= kMostNumberDigits && std::ranges::all_of(number, [](wchar_t digit) {
               return (digit >= L'0' && digit <= L'9') || (digit >= L'a' && digit <= L'f') ||
                      (digit >= L'A' && digit <= L'F');
           });
}

// Larger chunks cost more than the calls that they save: the heap gives them from memory that it maps for them
// and unmaps again.
constexpr DWORD kCopyChunk = 64 * 1024;

// Copies the installed file into a new file of that name, and fails with ERROR_FILE_EXISTS where one is there.
// The copy is writable whatever the installed file is, so that a sweep can take it.
bool CopyToNewFile(const wchar_t* source, const std::wstring& copy) {
    const auto open = [](const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags) {
        const HANDLE file = CreateFileW(path, access, sharing, nullptr, disposition, flags, nullptr);
        return UniqueHandle(file != INVALID_HANDLE_VALUE ? file : nullptr);
    };
    const UniqueHandle from = open(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN);
    if (!from)
        return false;
    UniqueHandle to = open(copy.c_str(), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY);
    if (!to)
        return false;
    const std::unique_ptr<BYTE[]> chunk(new (std::nothrow) BYTE[kCopyChunk]);
    bool isCopied = false;
    // A read that comes short has reached the end.
    for (DWORD read = kCopyChunk; chunk && read == kCopyChunk;) {
        DWORD written = 0;
        isCopied = ReadFile(from.get(), chunk.get(), kCopyChunk, &read, nullptr) &&
                   WriteFile(to.get(), chunk.get(), read, &written, nullptr) && written == read;
        if (!isCopied)
            break;
    }
    to.reset();
    if (!isCopied) {
        const DWORD error = GetLastError();
        DeleteFileW(copy.c_str());
        SetLastError(error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? ERROR_WRITE_FAULT : error);
    }
    return isCopied;
}

// The copies that this process has begun to make, which spreads their numbers.
LONG copiesBegun = 0;

// The path of a new, writable copy; empty when none can be made. Copying claims the name, since it fails
// where a file has it; another number is then tried.
std::wstring MakeTemporaryCopy(const wchar_t* source) {
    const std::wstring folder = TemporaryFolder();
    DWORD number = GetTickCount() + static_cast<DWORD>(InterlockedIncrement(&copiesBegun));
    for (int attempt = 0; attempt < kMostAttempts && !folder.empty(); ++attempt, ++number) {
        const std::wstring copy = folder + std::wstring(kCopyNameStart) + Format(L"%X", number % kCopyNumbers + 1) +
                                  std::wstring(kCopyNameEnd);
        if (CopyToNewFile(source, copy))
            return copy;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return {};
}

// Names the copy to SQLite as a file that nothing changes while it is open, which spares every statement
// the locks and the look for a journal. Only these characters mean something in the name of such a file.
std::string UnchangingFileUri(const std::wstring& path) {
    std::string uri = "file:";
    for (const char character : Narrow(path, CP_UTF8)) {
        switch (character) {
        case '%': uri += "%25"; break;
        case '?': uri += "%3F"; break;
        case '#': uri += "%23"; break;
        // Two leading ones would start a host's name.
        case '/': uri += '\\'; break;
        default: uri += character;
        }
    }
    return uri + "?immutable=1";
}

int OpenCopy(const std::wstring& copy, sqlite3** database) {
    sqlite3* opened = nullptr;
    // A connection belongs to the one object that opened it, which is used on one thread at a time, so the
    // connection needs no lock of its own around every call.
    int result = sqlite3_open_v2(UnchangingFileUri(copy).c_str(), &opened,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    // Nobody else has the copy, and its pages are read through a mapping of the file rather than a call
    // each.
    if (result == SQLITE_OK)
        result = sqlite3_exec(opened, kPrepareCopy, nullptr, nullptr, nullptr);
    bool hasTable = false;
    const auto onTable = [](void* found, int, char**, char**) { return *static_cast<bool*>(found) = true, 0; };
    if (result == SQLITE_OK)
        result = sqlite3_exec(opened, kFindTable, onTable, &hasTable, nullptr);
    if (result == SQLITE_OK && !hasTable)
        result = SQLITE_NOTADB;
    if (result == SQLITE_OK)
        *database = opened;
    else
        sqlite3_close(opened);
    return result;
}

// The names of the copies that this process holds open. Deleting one of them fails, so a sweep spares itself
// the try.
CriticalSection openCopiesLock;
std::vector<std::pair<sqlite3*, std::wstring>> openCopies;

void NoteOpenCopy(sqlite3* database, const std::wstring& copy) {
    const std::lock_guard lock(openCopiesLock);
    openCopies.emplace_back(database, copy.substr(copy.find_last_of(L'\\') + 1));
}

void ForgetOpenCopy(sqlite3* database) {
    const std::lock_guard lock(openCopiesLock);
    std::erase_if(openCopies, [&](const auto& open) { return open.first == database; });
}

std::vector<std::wstring> OpenCopyNames() {
    const std::lock_guard lock(openCopiesLock);
    std::vector<std::wstring> names;
    for (const auto& [database, name] : openCopies)
        names.push_back(name);
    return names;
}

// Each close that a sweep serves lets it delete up to kMostDeletionsPerSweep copies.
void SweepCopies(int closes = 1) {
    const std::wstring folder = TemporaryFolder();
    if (folder.empty())
        return;
    const std::vector<std::wstring> open = OpenCopyNames();
    const auto isOpen = [&](std::wstring_view name) {
        return std::ranges::any_of(open, [&](const std::wstring& copy) { return IsSameText(copy, name); });
    };
    WIN32_FIND_DATAW found;
    const UniqueFind search(FindFirstFileW((folder + kCopyPattern).c_str(), &found));
    for (int count = 0; search && count < closes * kMostDeletionsPerSweep;) {
        // The pattern also matches longer names, and the short names of other files.
        if (IsCopyName(found.cFileName)) {
            if (!isOpen(found.cFileName))
                DeleteFileW((folder + found.cFileName).c_str());
            ++count;
        }
        if (!FindNextFileW(search.get(), &found))
            break;
    }
}

// The deferrals in force, newest last, with the closes that each has taken on.
struct Deferral {
    const SweepAfterCloses* owner;
    DWORD thread;
    int closes;
};

CriticalSection deferralsLock;
std::vector<Deferral> deferrals;

// False when no deferral of this thread takes the close on.
bool DeferSweep() {
    const std::lock_guard lock(deferralsLock);
    const DWORD thread = GetCurrentThreadId();
    const auto newest = std::ranges::find_if(deferrals.rbegin(), deferrals.rend(),
                                             [&](const Deferral& deferral) { return deferral.thread == thread; });
    if (newest == deferrals.rend())
        return false;
    ++newest->closes;
    return true;
}

}  // namespace

SweepAfterCloses::SweepAfterCloses() {
    Guarded([&] {
        const std::lock_guard lock(deferralsLock);
        deferrals.push_back({.owner = this, .thread = GetCurrentThreadId(), .closes = 0});
    });
}

SweepAfterCloses::~SweepAfterCloses() {
    int closes = 0;
    {
        const std::lock_guard lock(deferralsLock);
        const auto own = std::ranges::find(deferrals, this, &Deferral::owner);
        if (own == deferrals.end())
            return;
        closes = own->closes;
        deferrals.erase(own);
    }
    if (closes > 0)
        Guarded([&] { SweepCopies(closes); });
}

int OpenProductDatabase(const wchar_t* path, sqlite3** database) {
    if (!database)
        return SQLITE_MISUSE;
    *database = nullptr;
    return Guarded(SQLITE_NOMEM, [&] {
        for (int attempt = 0; path && attempt < kMostAttempts; ++attempt) {
            const std::wstring copy = MakeTemporaryCopy(path);
            if (copy.empty())
                break;
            const int result = OpenCopy(copy, database);
            if (result == SQLITE_OK) {
                Guarded([&] { NoteOpenCopy(*database, copy); });
                return result;
            }
            // Another connection's sweep can take a copy before it is open; only that is worth a retry.
            const bool wasSwept = !DeleteFileW(copy.c_str()) && result == SQLITE_CANTOPEN;
            if (!wasSwept)
                return result;
        }
        return SQLITE_CANTOPEN;
    });
}

int ExecProductDatabase(sqlite3* database, const char* sql, RowCallback onRow, void* context, char** errorText) {
    return sqlite3_exec(database, sql, onRow, context, errorText);
}

void FreeProductDatabaseMemory(void* memory) {
    sqlite3_free(memory);
}

void CloseProductDatabase(sqlite3* database) {
    ForgetOpenCopy(database);
    sqlite3_close(database);
    if (!DeferSweep())
        Guarded([] { SweepCopies(); });
}
