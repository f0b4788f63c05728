#include "common/registry.h"

UniqueKey OpenKey(HKEY parent, const std::wstring& path, REGSAM access) {
    HKEY key = nullptr;
    return UniqueKey(RegOpenKeyExW(parent, path.c_str(), 0, access, &key) == ERROR_SUCCESS ? key : nullptr);
}

UniqueKey CreateKey(HKEY parent, const std::wstring& path, REGSAM access) {
    HKEY key = nullptr;
    const LONG error = RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, access, nullptr, &key, nullptr);
    return UniqueKey(error == ERROR_SUCCESS ? key : nullptr);
}

std::optional<Bytes> ReadValue(HKEY key, const wchar_t* name) {
    Bytes data(MAX_PATH);
    while (true) {
        DWORD size = static_cast<DWORD>(data.size());
        const LONG error = RegQueryValueExW(key, name, nullptr, nullptr, data.data(), &size);
        if (error != ERROR_SUCCESS && (error != ERROR_MORE_DATA || size <= data.size()))
            return std::nullopt;
        data.resize(size);
        if (error == ERROR_SUCCESS)
            return data;
    }
}

std::optional<DWORD> ReadDwordValue(HKEY key, const wchar_t* name) {
    const auto data = ReadValue(key, name);
    return data && data->size() == sizeof(DWORD) ? ByteReader(*data).Read<DWORD>() : std::nullopt;
}

std::optional<std::wstring> ReadTextValue(HKEY key, const wchar_t* name) {
    const auto data = ReadValue(key, name);
    return data ? std::optional(TextOfValue(*data)) : std::nullopt;
}

bool WriteValue(HKEY key, const wchar_t* name, DWORD type, ByteView data) {
    return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

bool WriteDwordValue(HKEY key, const wchar_t* name, DWORD value) {
    return WriteValue(key, name, REG_DWORD, BytesOf(value));
}

bool WriteTextValue(HKEY key, const wchar_t* name, const std::wstring& text) {
    return WriteValue(key, name, REG_SZ, ViewBytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
}

std::wstring TextOfValue(ByteView data) {
    ByteReader reader(data);
    std::wstring text;
    while (const wchar_t character = reader.Read<wchar_t>().value_or(0))
        text += character;
    return text;
}

bool DeleteRegistryTree(HKEY parent, const std::wstring& path) {
    if (path.empty())
        return false;
    if (RegDeleteKeyW(parent, path.c_str()) == ERROR_SUCCESS)
        return true;
    UniqueKey key;
    if (const LONG error = RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, key.put()); error != ERROR_SUCCESS)
        return error == ERROR_FILE_NOT_FOUND;
    // Each deletion moves the next subkey to the front.
    wchar_t child[MAX_PATH];
    while (RegEnumKeyW(key.get(), 0, child, MAX_PATH) == ERROR_SUCCESS) {
        if (!DeleteRegistryTree(key.get(), child))
            return false;
    }
    key.reset();
    return RegDeleteKeyW(parent, path.c_str()) == ERROR_SUCCESS;
}

std::wstring PrinterKeyPath(const std::wstring& printerName) {
    return L"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\" + printerName;
}
