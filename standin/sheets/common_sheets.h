#pragma once

// Stands in for the Common Property Sheet UI, of which Wine has too little. Library: standin_sheets.

#include <windows.h>

#include <compstui.h>
#include <prsht.h>

namespace standin {

// PFNPROPSHEETUI with the calling convention that it has on Windows, which the header leaves out.
using SheetCallback = LONG(WINAPI*)(PROPSHEETUI_INFO* info, LPARAM parameter);

// As CommonPropertySheetUIW: collects the pages that `callback` adds, shows them as a modal sheet and
// answers CPSUI_OK with the callback's Result in `result`, or a negative ERR_CPSUI value.
//
// A callback is told INIT, (the outermost) GET_INFO_HEADER, SET_RESULT and DESTROY, and succeeds by
// answering more than 0; a result travels outwards for as long as they succeed. It may add or insert
// pages, tree pages and further callbacks, and choose the start page. The sheet is mirrored when the
// UI language is Arabic or Hebrew.
LONG ShowCommonPropertySheets(HWND owner, SheetCallback callback, LPARAM parameter, DWORD* result);

// The controls of a tree page: a line for each item, and the choices of the selected one.
constexpr int kOptionTree = 100;
constexpr int kOptionChoices = 102;

}  // namespace standin
