#pragma once

// GDI's calls for playing a spooled EMF job, and the print processor's side of the spooler.

#include <windows.h>

#include <winsplp.h>

inline constexpr DWORD BOOKLET_PRINT = 2;
inline constexpr DWORD EMF_PP_COLOR_OPTIMIZATION = 1;

extern "C" {
HANDLE WINAPI GdiGetSpoolFileHandle(LPWSTR printerName, DEVMODEW* devmode, LPWSTR documentName);
BOOL WINAPI GdiDeleteSpoolFileHandle(HANDLE spool);
HDC WINAPI GdiGetDC(HANDLE spool);
BOOL WINAPI GdiStartDocEMF(HANDLE spool, DOCINFOW* document);
BOOL WINAPI GdiEndDocEMF(HANDLE spool);
// Waits until the whole job is spooled.
DWORD WINAPI GdiGetPageCount(HANDLE spool);
// Fails with ERROR_NO_MORE_ITEMS past the last page.
HANDLE WINAPI GdiGetPageHandle(HANDLE spool, DWORD page, DWORD* pageType);
BOOL WINAPI GdiGetDevmodeForPage(HANDLE spool, DWORD page, DEVMODEW** current, DEVMODEW** previous);
BOOL WINAPI GdiResetDCEMF(HANDLE spool, DEVMODEW* devmode);
BOOL WINAPI GdiStartPageEMF(HANDLE spool);
BOOL WINAPI GdiPlayPageEMF(HANDLE spool, HANDLE page, RECT* destination, RECT* border, RECT* clip);
BOOL WINAPI GdiEndPageEMF(HANDLE spool, DWORD optimization);
}
