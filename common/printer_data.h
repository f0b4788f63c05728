#pragma once

// Single named values in a printer's data or in the registry.

#include <windows.h>

#include "common/owners.h"

// Values of "PrinterDriverData" that more than one part of the driver knows.
namespace PrinterValue {
inline constexpr wchar_t StatusText[] = L"QKSTSSTR";
inline constexpr wchar_t SerialNumber[] = L"SerialNumber";
inline constexpr wchar_t AutoConfigured[] = L"ZELExist";
inline constexpr wchar_t InstallDate[] = L"InstallDate";
inline constexpr wchar_t WriteProbe[] = L"QKDUMMY";
}  // namespace PrinterValue

// A printer handle that is closed only when this object opened it.
class CScopedPrinter {
public:
    // With `reopen`, tries for a handle of its own with every right.
    explicit CScopedPrinter(HANDLE printer, bool reopen = false);

    void Assign(HANDLE printer);
    HANDLE GetHandle() const { return printer_; }
    bool GetPrinterName(wchar_t* buffer, DWORD size) const;

private:
    HANDLE printer_;
    UniquePrinter owned_;
};

// A value of the registry key that `key` points to.
class CValueStore {
public:
    CValueStore(const HKEY* key, const wchar_t* name, DWORD type);
    virtual ~CValueStore() = default;

    // `size` goes out as the value's own. With `copy`, a failed read leaves the buffer as it was, and
    // a call without a buffer asks only for the size.
    virtual bool Read(void* buffer, DWORD& size, bool copy = false);
    virtual bool Write(const void* data, DWORD size);

    bool ReadDword(DWORD& value);
    bool WriteDword(DWORD value) { return Write(&value, sizeof value); }

protected:
    // Answers a Win32 error code.
    virtual DWORD Query(BYTE* buffer, DWORD& size);

    wchar_t name_[256] = {};
    DWORD type_;

private:
    const HKEY* key_;
};

// A value of the printer's "PrinterDriverData". It borrows the printer's handle.
class CPrinterDataStore : public CValueStore {
public:
    CPrinterDataStore(const CScopedPrinter& printer, const wchar_t* name, DWORD type);

    bool Write(const void* data, DWORD size) override;
    virtual bool Delete(const wchar_t* name);

private:
    DWORD Query(BYTE* buffer, DWORD& size) override;

    CScopedPrinter printer_;
};
