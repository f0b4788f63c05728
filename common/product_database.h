#pragma once

// The product's SQLite files are installed read-only and never opened in place: each connection works
// on a copy of its own in the user's temporary folder. Results are SQLite's, 0 for success.

#include "common/owners.h"

struct sqlite3;

using RowCallback = int (*)(void* context, int columnCount, char** columns, char** columnNames);

// Leaves `database` null when the file is missing or is no database.
int OpenProductDatabase(const wchar_t* path, sqlite3** database);
// The caller frees an error text with FreeProductDatabaseMemory.
int ExecProductDatabase(sqlite3* database, const char* sql, RowCallback onRow, void* context, char** errorText);
void FreeProductDatabaseMemory(void* memory);
// Also sweeps the temporary folder of copies that nobody holds open.
void CloseProductDatabase(sqlite3* database);

// While one lives, the closes on this thread leave their sweeps to its end, where one sweep does the work of
// them all: for an owner that closes its databases one after another.
class SweepAfterCloses : Pinned {
public:
    SweepAfterCloses();
    ~SweepAfterCloses();
};

DECLARE_OWNER(UniqueDatabase, sqlite3*, CloseProductDatabase);
DECLARE_OWNER(UniqueDatabaseText, char*, FreeProductDatabaseMemory);

// The record of one query. Whoever opened the database closes it.
struct CBufferSet {
    struct Result {
        DWORD values[2];
    };

    void Free() {
        result.reset();
        databasePath.reset();
        errorText.reset();
    }

    // Keeps the result of the last query.
    void Clear() {
        Free();
        database = nullptr;
        onRow = nullptr;
        context = nullptr;
        flags = 0;
    }

    LocalPtr<wchar_t[]> databasePath;
    sqlite3* database = nullptr;
    RowCallback onRow = nullptr;
    void* context = nullptr;
    UniqueDatabaseText errorText;
    int queryResult = 0;
    LocalPtr<Result> result;
    DWORD flags = 0;
};
