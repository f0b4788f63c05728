#pragma once

#include "common/registry.h"
#include "common/spooler.h"
#include "common/user_settings.h"
#include "tests/support/test.h"
#include "uiplugin/features/environment/environment_ids.h"

inline constexpr FeatureId kHideMaxDpiNotice = 6110;
inline constexpr FeatureId kHidePhotoPaperNotice = 6111;

inline Bytes StoredFlag(HANDLE printer, FeatureId popup) {
    const UniqueKey key = OpenUserKey(printer, L"QKPopupSettings", KEY_READ);
    return ReadValue(key.get(), std::to_wstring(popup).c_str()).value_or(Bytes());
}

// What the toolbox's installation leaves in the registry.
class ToolboxRegistration : Pinned {
public:
    ToolboxRegistration(HANDLE printer, const std::wstring& path, REGSAM view = 0)
        : key_(CreateKey(HKEY_LOCAL_MACHINE,
                         L"SOFTWARE\\Korvane\\QKXT Printing System Config\\"s + GetDriverInfo3(printer)->pName,
                         KEY_ALL_ACCESS | view)) {
        REQUIRE(WriteTextValue(key_.get(), L"ToolboxPath", path));
    }
    ~ToolboxRegistration() { RegDeleteValueW(key_.get(), L"ToolboxPath"); }

private:
    UniqueKey key_;
};

// Calls `onStart` with the application name of every program that is started, and waits for the program.
inline standin::Override WatchPrograms(std::function<void(const wchar_t*)> onStart) {
    return STANDIN_OVERRIDE(CreateProcessW, [=](auto next, LPCWSTR application, auto... rest) -> BOOL {
        onStart(application);
        const BOOL started = next(application, rest...);
        if (started)
            WaitForSingleObject(std::get<sizeof...(rest) - 1>(std::tuple(rest...))->hProcess, INFINITE);
        return started;
    });
}
