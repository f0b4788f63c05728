#include "common/printer_data.h"

#include "common/spooler.h"
#include "common/text.h"

CScopedPrinter::CScopedPrinter(HANDLE printer, bool reopen) : printer_(printer) {
    wchar_t name[MAX_PATH];
    if (reopen && GetPrinterName(name, MAX_PATH))
        owned_ = OpenPrinterWithAccess(name, PRINTER_ALL_ACCESS);
    if (owned_)
        printer_ = owned_.get();
}

void CScopedPrinter::Assign(HANDLE printer) {
    owned_.reset();
    printer_ = printer;
}

bool CScopedPrinter::GetPrinterName(wchar_t* buffer, DWORD size) const {
    return CopyPrinterName(printer_, buffer, size);
}

CValueStore::CValueStore(const HKEY* key, const wchar_t* name, DWORD type) : type_(type), key_(key) {
    if (name && std::wcslen(name) < MAX_PATH)
        CopyText(name_, name);
}

bool CValueStore::Read(void* buffer, DWORD& size, bool copy) {
    if (!copy)
        return Query(static_cast<BYTE*>(buffer), size) == ERROR_SUCCESS;
    if (!buffer) {
        size = 0;
        const DWORD error = Query(nullptr, size);
        return error == ERROR_SUCCESS || error == ERROR_MORE_DATA;
    }
    const DWORD room = size;
    const auto scratch = AllocLocal<BYTE>(room);
    if (!scratch || Query(scratch.get(), size) != ERROR_SUCCESS)
        return false;
    std::memcpy(buffer, scratch.get(), std::min(size, room));
    return true;
}

bool CValueStore::Write(const void* data, DWORD size) {
    return key_ && RegSetValueExW(*key_, name_, 0, type_, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool CValueStore::ReadDword(DWORD& value) {
    DWORD size = sizeof value;
    return Read(&value, size);
}

DWORD CValueStore::Query(BYTE* buffer, DWORD& size) {
    return key_ ? RegQueryValueExW(*key_, name_, nullptr, nullptr, buffer, &size) : ERROR_INVALID_HANDLE;
}

CPrinterDataStore::CPrinterDataStore(const CScopedPrinter& printer, const wchar_t* name, DWORD type)
    : CValueStore(nullptr, name, type), printer_(printer.GetHandle()) {}

bool CPrinterDataStore::Write(const void* data, DWORD size) {
    auto* bytes = static_cast<BYTE*>(const_cast<void*>(data));
    return SetPrinterDataW(printer_.GetHandle(), name_, type_, bytes, size) == ERROR_SUCCESS;
}

bool CPrinterDataStore::Delete(const wchar_t* name) {
    return name && DeletePrinterDataW(printer_.GetHandle(), const_cast<wchar_t*>(name)) == ERROR_SUCCESS;
}

DWORD CPrinterDataStore::Query(BYTE* buffer, DWORD& size) {
    DWORD type = 0;
    return GetPrinterDataW(printer_.GetHandle(), name_, &type, buffer, size, &size);
}
