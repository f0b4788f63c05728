#pragma once

// The binary keys that are lists from the capabilities database, for the render modules. Each is a
// count, that many records and one of zeros. All four throw COrvoException: ERROR_NO_DATA for a table without rows, and
// ERROR_INVALID_DATA for one that cannot be read.

#include "common/bytes.h"

struct sqlite3;

Bytes LoadModuleList(sqlite3* database);
Bytes LoadCommandList(sqlite3* database);
Bytes LoadJobUiEvents(sqlite3* database);
Bytes LoadJobUiDialogs(sqlite3* database);
