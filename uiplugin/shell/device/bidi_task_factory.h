#pragma once

#include <memory>

#include "common/printer_access.h"
#include "common/product_database.h"
#include "uiplugin/shell/device/bidi_task.h"

// Chooses the task that the printer's port calls for, if the product allows it. It is asked once.
class CBidiTaskFactory {
public:
    // `created` tells that a task was chosen, even when it could not be made. The record, where given, is
    // the printer's, read by the caller.
    std::unique_ptr<IBidiTask> CreateTask(HANDLE printer, bool& created, const PRINTER_INFO_2W* info = nullptr);

private:
    EngineStatus ReadBidiInfo(CPrinterAccess& printer);
    bool OpenDatabase(const wchar_t* path);
    void SetRowCallback(RowCallback onRow, void* context);
    EngineStatus Query(const char* sql);
    EngineStatus ReadFlags();
    void CloseDatabase();

    CBufferSet query_;
};
