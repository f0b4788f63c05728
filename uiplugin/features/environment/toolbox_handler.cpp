/*
 * Looks up the toolbox path registered for the printer's driver and starts the program with the
 * printer's name as its argument. Each notification about its presence and each command searches
 * the registry anew, and a miss removes the button. LaunchToolbox uses the path that Initialize
 * kept, not the one just found, so Initialize has to come first for a registered path to take
 * effect.
 */
#include "uiplugin/features/environment/toolbox_handler.h"

#include "common/printer_access.h"
#include "common/process.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "common/text.h"
#include "uiplugin/features/environment/environment_ids.h"

namespace {

constexpr wchar_t kRegistrationKey[] = L"SOFTWARE\\Korvane\\QKXT Printing System Config\\";
constexpr wchar_t kPathValue[] = L"ToolboxPath";
constexpr wchar_t kDefaultToolbox[] = TOOLBOX_FILE;
// What OnNotify answers when it has looked for the toolbox.
constexpr EngineStatus kAnswered = 1;

// A 32-bit toolbox registers in its own view of the registry.
std::optional<std::wstring> ReadRegisteredPath(const wchar_t* driverName) {
    // The value 0 keeps the view of the running process, which is tried first; a key that lacks
    // the path value does not end the search.
    for (const REGSAM view : {0, KEY_WOW64_32KEY}) {
        const UniqueKey key = OpenKey(HKEY_LOCAL_MACHINE, kRegistrationKey + std::wstring(driverName), KEY_READ | view);
        if (auto path = key ? ReadTextValue(key.get(), kPathValue) : std::nullopt)
            return path;
    }
    return std::nullopt;
}

}  // namespace

EngineStatus CToolboxHandler::Initialize() {
    toolboxPath_ = LocateToolbox().value_or(L"");
    return kSuccess;
}

EngineStatus CToolboxHandler::OnNotify(FeatureId, Notification code, void*, void* reply) {
    if (code != Notification::IsToolboxPresent)
        return kSuccess;
    const bool isPresent = LocateToolbox().has_value();
    if (reply)
        *static_cast<LONG*>(reply) = isPresent;
    return kAnswered;
}

EngineStatus CToolboxHandler::OnControlCommand(FeatureId) {
    if (LocateToolbox())
        LaunchToolbox();
    return kSuccess;
}

std::optional<std::wstring> CToolboxHandler::LocateToolbox() {
    if (!services_)
        return std::nullopt;
    const auto printer = services_->PrinterInfo2();
    auto path = printer && printer->pDriverName ? ReadRegisteredPath(printer->pDriverName) : std::nullopt;
    if (!path) {
        services_->SetFeatureState(HandlerClass::Toolbox, Feature::Toolbox, WidgetState::Removed);
        services_->SetDefaultDisplayState(HandlerClass::Toolbox, Feature::Toolbox, WidgetState::Removed);
    }
    return path;
}

void CToolboxHandler::LaunchToolbox() {
    const std::wstring printer = services_->PrinterName();
    std::wstring program = toolboxPath_;
    // A path without a colon names no drive, and neither does the empty one kept after a failed
    // lookup. Both are replaced by the default program's path among the driver's files.
    if (program.find(L':') == program.npos)
        program = GetDriverFilePath(CPrinterAccess(printer.c_str()).GetHandle(), kDefaultToolbox);
    if (program.empty())
        return;
    // "C:\Tools\box" becomes "C:\Tools\box.exe"; a path that has ".exe" anywhere stays as it is.
    if (!ContainsNoCase(program, L".exe"))
        program += L".exe";
    StartProgram(program, QuoteArgument(printer) + L' ');
}
