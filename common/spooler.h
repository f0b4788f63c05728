#pragma once

// The spooler's calls in a shape that owns its results. Each answers null or nothing on failure.

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "common/owners.h"

// Asks query(buffer, size, &needed) for a record of variable length. Most records fit a first guess,
// which spares the spooler a call that only asks for the size.
template <typename Record, typename Query>
LocalPtr<Record> QueryRecord(Query&& query) {
    constexpr DWORD kFirstGuess = 16 * 1024;
    // The record can grow between two calls.
    constexpr int kMostAttempts = 4;
    DWORD size = std::max<DWORD>(kFirstGuess, sizeof(Record));
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        auto record = AllocLocal<Record>(size);
        DWORD needed = 0;
        if (!record)
            return nullptr;
        // An answer that holds not even one record, such as an empty list, is none.
        if (query(reinterpret_cast<BYTE*>(record.get()), size, &needed))
            return needed >= sizeof(Record) ? std::move(record) : nullptr;
        if (needed <= size)
            break;
        size = needed;
    }
    return nullptr;
}

UniquePrinter OpenPrinterWithAccess(const wchar_t* name, ACCESS_MASK access, const DEVMODEW* devmode = nullptr);

LocalPtr<PRINTER_INFO_1W> GetPrinterInfo1(HANDLE printer);
LocalPtr<PRINTER_INFO_2W> GetPrinterInfo2(HANDLE printer);
// Without a handle the printer is opened by name for the call.
LocalPtr<DRIVER_INFO_3W> GetDriverInfo3(HANDLE printer, const wchar_t* name = nullptr,
                                        const DEVMODEW* devmode = nullptr);

// Leaves the buffer empty when the name cannot be read or has 260 characters or more.
bool CopyPrinterName(HANDLE printer, wchar_t* buffer, DWORD size);

// The printer that a handle names. Its value alone does not tell: once the handle is closed, the same
// value can come back for another printer.
struct PrinterIdentity {
    // Read from the printer's smallest record, which the spooler reads with the least work.
    static PrinterIdentity Of(HANDLE printer);
    // Never for a printer whose name could not be read.
    bool IsSame(const PrinterIdentity& other) const {
        return handle == other.handle && !name.empty() && name == other.name;
    }

    HANDLE handle = nullptr;
    std::wstring name;
};

// A whole value of the printer's data: of `key`, or of "PrinterDriverData" without one. `error` gets the
// spooler's answer to the last call.
std::optional<Bytes> ReadPrinterData(HANDLE printer, const wchar_t* name, const wchar_t* key = nullptr,
                                     DWORD* error = nullptr);
// Writes a REG_SZ value of "PrinterDriverData".
bool WritePrinterText(HANDLE printer, const wchar_t* name, const std::wstring& text);
// The same with the time now, in UTC: "12/31/2007:23:59:00".
bool WritePrinterTime(HANDLE printer, const wchar_t* name);
