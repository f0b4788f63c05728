#include "presentation/help.h"

#include <htmlhelp.h>

#include "common/module.h"
#include "common/text.h"

namespace {

// Never unloaded: the help window runs its code for as long as the user keeps it open.
HMODULE LoadHelpControl() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? LoadLibraryW(Format(L"%s\\hhctrl.ocx", folder).c_str()) : nullptr;
}

}  // namespace

COrvoHelp::COrvoHelp(const wchar_t* helpFile) : helpFile_(helpFile) {}

void COrvoHelp::ShowHelp(HWND window, DWORD topic, DWORD, Kind) const {
    const std::wstring address = Format(L"%s::/%d.html", helpFile_.c_str(), topic);
    if (address.size() >= MAX_PATH)
        return;
    static const HMODULE helpControl = LoadHelpControl();
    if (const auto htmlHelp = FindExport<decltype(HtmlHelpW)>(helpControl, "HtmlHelpW"))
        htmlHelp(window, address.c_str(), HH_DISPLAY_TOPIC, 0);
}

COrvoHelp& GetHelpObject(const wchar_t* helpFile) {
    static COrvoHelp help(helpFile);
    return help;
}
