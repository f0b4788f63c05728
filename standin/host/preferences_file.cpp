#include "standin/host/preferences_file.h"

#include "common/registry.h"
#include "common/user_settings.h"
#include "standin/host/command_line.h"

// The file is a row of counted fields: the DEVMODE, then key, name, type and data of each value.

namespace host {
namespace {

void AppendField(Bytes& file, ByteView field) {
    AppendBytes(file, BytesOf(static_cast<DWORD>(field.size())));
    AppendBytes(file, field);
}

void AppendField(Bytes& file, const std::wstring& text) {
    AppendField(file, ViewBytes(text.data(), text.size() * sizeof(wchar_t)));
}

void AppendTree(Bytes& file, HKEY root, const std::wstring& path) {
    const UniqueKey key = OpenKey(root, path, KEY_READ);
    wchar_t name[MAX_PATH];
    for (DWORD index = 0, length = MAX_PATH, type = 0;
         RegEnumValueW(key.get(), index, name, &length, nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS;
         ++index, length = MAX_PATH) {
        AppendField(file, path);
        AppendField(file, name);
        AppendField(file, BytesOf(type));
        AppendField(file, ReadValue(key.get(), name).value_or(Bytes{}));
    }
    for (DWORD index = 0; RegEnumKeyW(key.get(), index, name, MAX_PATH) == ERROR_SUCCESS; ++index)
        AppendTree(file, root, path.empty() ? name : path + L'\\' + name);
}

}  // namespace

PreferencesFile::PreferencesFile(const std::optional<std::wstring>& model) {
    if (const wchar_t* folder = _wgetenv(L"ORVO_PREFERENCES"))
        path_ = standin::Path(WindowsPath(folder)) / model.value_or(L"standard");
}

void PreferencesFile::Save(HANDLE printer, const standin::Devmode& devmode) const {
    if (path_.empty())
        return;
    Bytes file;
    AppendField(file, devmode.AllBytes());
    if (const UniqueKey root = OpenUserKey(printer, nullptr, KEY_READ))
        AppendTree(file, root.get(), L"");
    std::filesystem::create_directories(path_.parent_path());
    standin::WriteWholeFile(path_, file);
}

std::optional<standin::Devmode> PreferencesFile::Restore(HANDLE printer) const {
    if (path_.empty())
        return std::nullopt;
    // Without a GUID the driver would store the device's settings outside the tree that is kept.
    FindOrCreateUserGuid(printer);
    if (!std::filesystem::exists(path_))
        return std::nullopt;
    const Bytes file = standin::ReadWholeFile(path_);
    ByteView rest = file;
    const auto takeField = [&] {
        DWORD size = 0;
        std::memcpy(&size, rest.data(), std::min(sizeof(size), rest.size()));
        if (rest.size() < sizeof(size) || size > rest.size() - sizeof(size))
            Fail(path_.native() + L" is damaged; delete it");
        const ByteView field = rest.subspan(sizeof(size), size);
        rest = rest.subspan(sizeof(size) + size);
        return field;
    };

    const ByteView saved = takeField();
    standin::Devmode devmode(saved.size());
    std::memcpy(devmode.get(), saved.data(), saved.size());

    const UniqueKey root = CreateUserKey(printer, nullptr, KEY_ALL_ACCESS);
    while (!rest.empty()) {
        const UniqueKey key = CreateKey(root.get(), TextOfValue(takeField()), KEY_SET_VALUE);
        const std::wstring name = TextOfValue(takeField());
        const ByteView type = takeField();
        standin::Require(type.size() == sizeof(DWORD) && WriteValue(key.get(), name.c_str(), type[0], takeField()),
                         "restoring the preferences");
    }
    return devmode;
}

}  // namespace host
