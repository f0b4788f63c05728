#include "common/spooler.h"

#include "common/text.h"

namespace {

template <typename Info>
LocalPtr<Info> GetPrinterInfo(HANDLE printer, DWORD level) {
    if (!printer)
        return nullptr;
    return QueryRecord<Info>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return GetPrinterW(printer, level, buffer, size, needed); });
}

}  // namespace

UniquePrinter OpenPrinterWithAccess(const wchar_t* name, ACCESS_MASK access, const DEVMODEW* devmode) {
    PRINTER_DEFAULTSW defaults = {nullptr, const_cast<DEVMODEW*>(devmode), access};
    HANDLE printer = nullptr;
    // Without a name the spooler would open the print server.
    return UniquePrinter(name && OpenPrinterW(const_cast<wchar_t*>(name), &printer, &defaults) ? printer : nullptr);
}

LocalPtr<PRINTER_INFO_1W> GetPrinterInfo1(HANDLE printer) {
    return GetPrinterInfo<PRINTER_INFO_1W>(printer, 1);
}

LocalPtr<PRINTER_INFO_2W> GetPrinterInfo2(HANDLE printer) {
    return GetPrinterInfo<PRINTER_INFO_2W>(printer, 2);
}

LocalPtr<DRIVER_INFO_3W> GetDriverInfo3(HANDLE printer, const wchar_t* name, const DEVMODEW* devmode) {
    UniquePrinter opened;
    if (!printer) {
        opened = OpenPrinterWithAccess(name, PRINTER_ALL_ACCESS, devmode);
        printer = opened.get();
    }
    if (!printer)
        return nullptr;
    return QueryRecord<DRIVER_INFO_3W>([&](BYTE* buffer, DWORD size, DWORD* needed) {
        return GetPrinterDriverW(printer, nullptr, 3, buffer, size, needed);
    });
}

bool CopyPrinterName(HANDLE printer, wchar_t* buffer, DWORD size) {
    if (!buffer || size == 0)
        return false;
    const auto info = GetPrinterInfo2(printer);
    if (info && info->pPrinterName && std::wcslen(info->pPrinterName) < MAX_PATH &&
        CopyText({buffer, size}, info->pPrinterName))
        return true;
    *buffer = 0;
    return false;
}

PrinterIdentity PrinterIdentity::Of(HANDLE printer) {
    const auto info = GetPrinterInfo<PRINTER_INFO_4W>(printer, 4);
    return {.handle = printer, .name = info && info->pPrinterName ? info->pPrinterName : L""};
}

std::optional<Bytes> ReadPrinterData(HANDLE printer, const wchar_t* name, const wchar_t* key, DWORD* error) {
    // Most values fit, which spares the spooler a call that only asks for the size.
    constexpr size_t kFirstGuess = 1024;
    Bytes data(kFirstGuess);
    DWORD answer = ERROR_INVALID_HANDLE;
    const ScopeExit tell([&] {
        if (error)
            *error = answer;
    });
    while (printer) {
        const DWORD size = static_cast<DWORD>(data.size());
        DWORD type = 0;
        DWORD needed = 0;
        answer = key ? GetPrinterDataExW(printer, key, name, &type, data.data(), size, &needed)
                     : GetPrinterDataW(printer, const_cast<wchar_t*>(name), &type, data.data(), size, &needed);
        const bool needsRoom = needed > size && (answer == ERROR_MORE_DATA || answer == ERROR_SUCCESS);
        if (!needsRoom && answer != ERROR_SUCCESS)
            break;
        data.resize(needed);
        if (!needsRoom)
            return data;
    }
    return std::nullopt;
}

bool WritePrinterText(HANDLE printer, const wchar_t* name, const std::wstring& text) {
    auto* data = reinterpret_cast<BYTE*>(const_cast<wchar_t*>(text.c_str()));
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return printer && SetPrinterDataW(printer, const_cast<wchar_t*>(name), REG_SZ, data, size) == ERROR_SUCCESS;
}

bool WritePrinterTime(HANDLE printer, const wchar_t* name) {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return WritePrinterText(
        printer, name,
        Format(L"%02d/%02d/%04d:%02d:%02d:%02d", now.wMonth, now.wDay, now.wYear, now.wHour, now.wMinute, now.wSecond));
}
