#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "common/owners.h"
#include "common/printer_access.h"
#include "uiplugin/engine/engine_services.h"

// The printer of that name for one operation: the engine's own handle where it has the rights that an
// opening by the name gets, else a handle opened by the name (every right first, else for use) that
// closes with this object.
class CNamedPrinter : Pinned {
public:
    CNamedPrinter(IEngineServices* services, const std::wstring& name)
        : handle_(services ? services->GetHandleOpenedAs(name) : nullptr) {
        if (!handle_)
            handle_ = opened_.emplace(name.c_str()).GetHandle();
    }

    HANDLE GetHandle() const { return handle_; }

private:
    std::optional<CPrinterAccess> opened_;
    HANDLE handle_ = nullptr;
};
