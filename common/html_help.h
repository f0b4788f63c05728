#pragma once

#include <windows.h>

#include <htmlhelp.h>

// HtmlHelpW, bound at run time. Does nothing on a machine without the help control.
void ShowHtmlHelp(HWND window, const wchar_t* file, UINT command, DWORD_PTR data = 0);
