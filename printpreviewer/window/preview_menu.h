#pragma once

#include <windows.h>

#include <string>

HMENU ZoomMenuOf(HMENU menuBar);
// `item` is a position or a command, as `byPosition` says.
std::wstring MenuItemText(HMENU menu, UINT item, bool byPosition);
// An item for which the string module has no text keeps its English one.
void LocalizeMenu(HMENU menuBar, const std::wstring& printerName);
void CheckZoomItem(HMENU menuBar, int command);
