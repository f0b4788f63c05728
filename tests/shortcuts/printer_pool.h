#pragma once

// The shared pool of a printer's shortcuts, as a test sets it up and finds it.

#include <algorithm>
#include <string>
#include <vector>

#include "common/registry.h"
#include "standin/system/installed_printer.h"
#include "tests/support/test.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

inline constexpr wchar_t kPrinterPoolKey[] = L"QKPresetRoot\\CustomShortcutPoolData";

inline void StoreInPrinterPool(const standin::InstalledPrinter& printer, const std::wstring& name, const Bytes& value) {
    REQUIRE(SetPrinterDataExW(printer.Handle(), kPrinterPoolKey, name.c_str(), REG_BINARY,
                              const_cast<BYTE*>(value.data()), static_cast<DWORD>(value.size())) == ERROR_SUCCESS);
}

inline void StoreInPrinterPool(const standin::InstalledPrinter& printer, const ShortcutRecord& record) {
    StoreInPrinterPool(printer, record.name, SerializeShortcut(record));
}

// The names of every value in the pool, in order.
inline std::vector<std::wstring> PrinterPoolValues(const wchar_t* printerName) {
    std::vector<std::wstring> names;
    const UniqueKey key = OpenKey(HKEY_LOCAL_MACHINE, PrinterKeyPath(printerName) + L"\\" + kPrinterPoolKey, KEY_READ);
    for (DWORD index = 0; key; ++index) {
        wchar_t name[MAX_PATH];
        DWORD size = MAX_PATH;
        if (RegEnumValueW(key.get(), index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

// Only these entries, each with a record that has no settings, and nothing else.
inline void StartPrinterPool(const standin::InstalledPrinter& printer, const ShortcutIndex& index) {
    for (const std::wstring& name : PrinterPoolValues(printer.Name()))
        REQUIRE(DeletePrinterDataExW(printer.Handle(), kPrinterPoolKey, name.c_str()) == ERROR_SUCCESS);
    for (const ShortcutIndexEntry& entry : index)
        StoreInPrinterPool(printer, {entry.id, entry.name, entry.baseId, L"", {}});
    StoreInPrinterPool(printer, kShortcutIndexName, SerializeShortcutIndex(index));
}

// Each entry as "{id name from base}", its record's id and base in brackets where they differ or it has none;
// then any value that no entry names.
inline std::string DescribePrinterPool(const wchar_t* printerName) {
    const ShortcutPool pool(printerName, /*isPerUser*/ false);
    std::string text;
    std::vector<std::wstring> unnamed = PrinterPoolValues(printerName);
    std::erase(unnamed, std::wstring(kShortcutIndexName));
    for (const ShortcutIndexEntry& entry : pool.ReadShortcutPool()) {
        text += "{" + std::to_string(entry.id) + " " + Narrow(entry.name, CP_UTF8) + " from " +
                std::to_string(entry.baseId);
        const auto record = pool.ReadOwnRecord(entry.name);
        if (!record)
            text += " [no record]";
        else if (record->id != entry.id || record->baseId != entry.baseId)
            text += " [" + std::to_string(record->id) + " from " + std::to_string(record->baseId) + "]";
        text += "}";
        std::erase_if(unnamed, [&](const std::wstring& name) {
            return CompareStringOrdinal(name.c_str(), -1, entry.name.c_str(), -1, TRUE) == CSTR_EQUAL;
        });
    }
    for (const std::wstring& name : unnamed)
        text += " and " + Narrow(name, CP_UTF8);
    return text;
}
