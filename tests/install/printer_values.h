#pragma once

// What installation leaves in a printer's data.

#include "common/registry.h"
#include "common/spooler.h"
#include "tests/driver/test_driver.h"

inline constexpr LONG kAbsent = -1;

inline LONG NumberIn(const std::optional<Bytes>& value) {
    return value ? ByteReader(*value).Read<LONG>().value_or(kAbsent) : kAbsent;
}

inline LONG PrinterNumber(const TestDriver& printer, const wchar_t* name) {
    return NumberIn(ReadPrinterData(printer.Handle(), name));
}

inline std::wstring PrinterText(const TestDriver& printer, const wchar_t* name) {
    return TextOfValue(ReadPrinterData(printer.Handle(), name).value_or(Bytes()));
}

inline void SetPrinterValue(const TestDriver& printer, const wchar_t* name, ByteView data,
                            const wchar_t* key = L"PrinterDriverData") {
    REQUIRE(SetPrinterDataExW(printer.Handle(), key, name, REG_BINARY, const_cast<BYTE*>(data.data()),
                              static_cast<DWORD>(data.size())) == ERROR_SUCCESS);
}

inline Bytes BytesIn(std::string_view text) {
    return {text.begin(), text.end()};
}
