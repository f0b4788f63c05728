#include "common/product_database.h"

#include <sqlite3.h>

#include <string>

#include "common/guarded.h"
#include "common/system_info.h"
#include "common/text.h"

namespace {

constexpr wchar_t kCopyPrefix[] = L"QKVDF";
constexpr wchar_t kCopySuffix[] = L".vdf";
constexpr wchar_t kCopyPattern[] = L"*.tmp.vdf";
constexpr int kMostDeletionsPerSweep = 101;
constexpr int kMostAttempts = 100;

// The path of a new, writable copy; empty when none can be made.
std::wstring MakeTemporaryCopy(const wchar_t* source) {
    const std::wstring folder = TemporaryFolder();
    // A name that is taken keeps its placeholder until the end, or the system might offer it again.
    std::vector<std::wstring> placeholders;
    const ScopeExit deletePlaceholders([&] {
        for (const std::wstring& placeholder : placeholders)
            DeleteFileW(placeholder.c_str());
    });

    for (int attempt = 0; attempt < kMostAttempts && !folder.empty(); ++attempt) {
        wchar_t name[MAX_PATH];
        if (!GetTempFileNameW(folder.c_str(), kCopyPrefix, 0, name))
            break;
        std::wstring copy = placeholders.emplace_back(name) + kCopySuffix;
        if (CopyFileW(source, copy.c_str(), TRUE)) {
            SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_TEMPORARY);
            return copy;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return {};
}

int OpenCopy(const std::wstring& copy, sqlite3** database) {
    sqlite3* opened = nullptr;
    int result = sqlite3_open_v2(Narrow(copy, CP_UTF8).c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // Nobody shares the copy, so one lock serves all statements. Reading the header shows up a file
    // that is no database.
    if (result == SQLITE_OK)
        result =
            sqlite3_exec(opened, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK)
        *database = opened;
    else
        sqlite3_close(opened);
    return result;
}

void SweepCopies() {
    const std::wstring folder = TemporaryFolder();
    if (folder.empty())
        return;
    WIN32_FIND_DATAW found;
    const UniqueFind search(FindFirstFileW((folder + kCopyPattern).c_str(), &found));
    for (int count = 0; search && count < kMostDeletionsPerSweep; ++count) {
        DeleteFileW((folder + found.cFileName).c_str());
        if (!FindNextFileW(search.get(), &found))
            break;
    }
}

}  // namespace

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
            if (result == SQLITE_OK)
                return result;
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
    sqlite3_close(database);
    Guarded(SweepCopies);
}
