#include "common/html_help.h"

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

void ShowHtmlHelp(HWND window, const wchar_t* file, UINT command, DWORD_PTR data) {
    static const HMODULE helpControl = LoadHelpControl();
    if (const auto htmlHelp = FindExport<decltype(HtmlHelpW)>(helpControl, "HtmlHelpW"))
        htmlHelp(window, file, command, data);
}
