#include "uiplugin/shell/device/bidi_task_factory.h"

#include <cstdlib>

#include "common/guarded.h"
#include "common/spooler.h"
#include "uiplugin/shell/device/device_update_task.h"
#include "uiplugin/shell/device/serial_number_task.h"

namespace {

constexpr char kBidiInfoQuery[] = "SELECT EAC,DS FROM UI_BIDI_INFO";
constexpr int kSerialNumberColumn = 0;
constexpr int kDeviceUpdateColumn = 1;
constexpr DWORD kAllowsSerialNumber = 1;
constexpr DWORD kAllowsDeviceUpdate = 2;

// The last row counts.
int OnBidiInfoRow(void* context, int count, char** columns, char**) {
    auto& values = static_cast<CBufferSet::Result*>(context)->values;
    for (const int column : {kSerialNumberColumn, kDeviceUpdateColumn})
        values[column] = column < count && columns[column] ? std::atoi(columns[column]) : 0;
    return 0;
}

}  // namespace

std::unique_ptr<IBidiTask> CBidiTaskFactory::CreateTask(HANDLE printer, bool& created, const PRINTER_INFO_2W* info) {
    created = false;
    // The port comes first, for opening the printer again and the database costs more.
    const auto read = info ? nullptr : GetPrinterInfo2(printer);
    if (!info)
        info = read.get();
    const auto port = info ? PortKindOf(info->pPortName) : std::nullopt;
    if (port != PortKind::Usb && port != PortKind::Network)
        return nullptr;
    CPrinterAccess access(printer);
    if (ReadBidiInfo(access) != kSuccess || ReadFlags() != kSuccess)
        return nullptr;

    created = query_.flags & (port == PortKind::Usb ? kAllowsSerialNumber : kAllowsDeviceUpdate);
    std::unique_ptr<IBidiTask> task;
    Guarded([&] {
        if (created && port == PortKind::Usb)
            task = std::make_unique<CSerialNumberTask>(printer);
        else if (created)
            task = std::make_unique<CDeviceUpdateTask>(printer);
    });
    return task;
}

EngineStatus CBidiTaskFactory::ReadBidiInfo(CPrinterAccess& printer) {
    wchar_t path[MAX_PATH];
    query_.result = AllocLocal<CBufferSet::Result>();
    if (!query_.result || !printer.GetComponentPath(Component::CapabilityDatabase, path) || !OpenDatabase(path))
        return kFailure;
    const ScopeExit close([&] { CloseDatabase(); });
    SetRowCallback(OnBidiInfoRow, query_.result.get());
    return Query(kBidiInfoQuery);
}

bool CBidiTaskFactory::OpenDatabase(const wchar_t* path) {
    OpenProductDatabase(path, &query_.database);
    return query_.database != nullptr;
}

void CBidiTaskFactory::SetRowCallback(RowCallback onRow, void* context) {
    query_.onRow = onRow;
    query_.context = context;
}

EngineStatus CBidiTaskFactory::Query(const char* sql) {
    query_.queryResult =
        ExecProductDatabase(query_.database, sql, query_.onRow, query_.context, query_.errorText.put());
    return StatusOf(query_.queryResult == 0);
}

EngineStatus CBidiTaskFactory::ReadFlags() {
    if (!query_.result)
        return kFailure;
    const auto& values = query_.result->values;
    query_.flags = (values[kSerialNumberColumn] == 1 ? kAllowsSerialNumber : 0) |
                   (values[kDeviceUpdateColumn] == 1 ? kAllowsDeviceUpdate : 0);
    return kSuccess;
}

void CBidiTaskFactory::CloseDatabase() {
    CloseProductDatabase(std::exchange(query_.database, nullptr));
}
