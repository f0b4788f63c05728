// The least configuration DLL that a printer can be installed with: a public DEVMODE and no plug-in.

#include <windows.h>

#include "common/text.h"
#include "platform/driver_ui.h"

extern "C" LONG WINAPI DrvDocumentPropertySheets(PROPSHEETUI_INFO* sheet, LPARAM parameter) {
    // A sheet means that the caller wants property pages, and there are none. Without one, the
    // parameter is a DOCUMENTPROPERTYHEADER.
    if (sheet)
        return -1;
    auto& request = *reinterpret_cast<DOCUMENTPROPERTYHEADER*>(parameter);
    // With no mode or no output buffer the call asks for the size to allocate.
    if (request.fMode == 0 || !request.pdmOut)
        return request.cbOut = sizeof(DEVMODEW);

    DEVMODEW devmode = {};
    CopyText(devmode.dmDeviceName, request.pszPrinterName ? request.pszPrinterName : L"");
    devmode.dmSpecVersion = DM_SPECVERSION;
    devmode.dmSize = sizeof devmode;
    // Names just the three settings filled in below; a reader is to ignore the others.
    devmode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    devmode.dmOrientation = DMORIENT_PORTRAIT;
    devmode.dmPaperSize = DMPAPER_LETTER;
    devmode.dmCopies = 1;
    *request.pdmOut = devmode;
    return CPSUI_OK;
}

extern "C" DWORD WINAPI DrvDeviceCapabilities(HANDLE, wchar_t*, WORD, void*, DEVMODEW*) {
    return GDI_ERROR;
}
