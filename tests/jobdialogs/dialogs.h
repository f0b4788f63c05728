#pragma once

#include "oemui/doceventdlg/resources/ids.h"
#include "standin/async_ui_host/async_ui_host.h"
#include "standin/render_dialogs/job_dialogs_module.h"
#include "standin/user/dialog_user.h"
#include "tests/support/test.h"

using namespace standin;
using Texts = std::vector<std::wstring>;

struct Dialogs {
    // Calls an entry point as the host does, with a record that is not aligned.
    std::wstring Enter(const std::string& name, ByteView record) const {
        Bytes payload(2);
        AppendBytes(payload, record);
        const auto entry =
            FindExport<AsyncUIEntryFunction>(dialogs.module.get(), ("EvtDlgAsyncUIEntryPoint" + name).c_str());
        const std::unique_ptr<wchar_t, decltype(&std::free)> reply(entry(&payload[2]), std::free);
        return reply ? reply.get() : L"none";
    }

    InstalledPrinter printer;
    JobDialogsModule dialogs;
    const std::wstring strings = printer.DriverFile(L"orvostrings.dll");
};

inline RECT AreaOf(Window window) {
    RECT area = {};
    GetWindowRect(window.Handle(), &area);
    return area;
}

inline bool ShowsAPicture(Window control) {
    const Picture picture = control.Screenshot();
    return picture.At(picture.Width() / 2, 30) != GetSysColor(COLOR_BTNFACE);
}
