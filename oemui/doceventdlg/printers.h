/*
 * Opens a printer queue by name and reads its level 4 record, handing both back in owner types.
 */
#pragma once

#include <string>

#include "common/spooler.h"

// With the access that every user has.
inline UniquePrinter OpenNamedPrinter(const wchar_t* name) {
    HANDLE printer = nullptr;
    // A failed open gives an empty owner, so callers test it before use.
    return UniquePrinter(OpenPrinterW(const_cast<wchar_t*>(name), &printer, nullptr) ? printer : nullptr);
}

inline LocalPtr<PRINTER_INFO_4W> GetQueueInfo(HANDLE printer) {
    return QueryRecord<PRINTER_INFO_4W>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return GetPrinterW(printer, 4, buffer, size, needed); });
}
