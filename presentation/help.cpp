#include "presentation/help.h"

#include "common/html_help.h"
#include "common/text.h"

COrvoHelp::COrvoHelp(const wchar_t* helpFile) : helpFile_(helpFile) {}

void COrvoHelp::ShowHelp(HWND window, DWORD topic, DWORD, Kind) const {
    const std::wstring address = Format(L"%s::/%d.html", helpFile_.c_str(), topic);
    if (address.size() < MAX_PATH)
        ShowHtmlHelp(window, address.c_str(), HH_DISPLAY_TOPIC);
}

COrvoHelp& GetHelpObject(const wchar_t* helpFile) {
    static COrvoHelp help(helpFile);
    return help;
}
