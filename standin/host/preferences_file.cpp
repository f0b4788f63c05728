/*
 * Carries the accepted DEVMODE and the printer's user registry tree from one run to the next in a
 * single file. Save writes the DEVMODE first and then four fields for each registry value, and
 * Restore reads them in the same order, so the two must change together. An empty path_ means that
 * nothing is kept, and both then return at once.
 */
#include "standin/host/preferences_file.h"

#include "common/bytes.h"
#include "common/registry.h"
#include "common/user_settings.h"
#include "standin/host/command_line.h"

// The file is a row of counted fields: the DEVMODE, then key, name, type and data of each value.

namespace host {
namespace {

// The count is a DWORD of bytes: a type field is stored as 4, 0, 0, 0 and then its own four bytes.
void AppendField(Bytes& file, ByteView field) {
    AppendBytes(file, BytesOf(static_cast<DWORD>(field.size())));
    AppendBytes(file, field);
}

void AppendField(Bytes& file, const std::wstring& text) {
    AppendField(file, ViewBytes(text.data(), text.size() * sizeof(wchar_t)));
}

// The path is relative to the root and empty for the root itself. A key without values leaves no
// record of its own.
void AppendTree(Bytes& file, HKEY root, const std::wstring& path) {
    const UniqueKey key = OpenKey(root, path, KEY_READ);
    wchar_t name[MAX_PATH];
    // RegEnumValueW replaces length with the length of the name it found. Without the reset a
    // longer next name would not fit, and the loop would end early.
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

// Reads the counted fields back, and stops the command at one that overruns the file.
class FieldReader {
public:
    // The shown name is kept by reference, so the caller's string must outlive the reader.
    FieldReader(ByteView file, const std::wstring& shown) : reader_(file), shown_(shown) {}

    bool AtEnd() const { return reader_.Remaining() == 0; }

    ByteView Next() {
        const std::optional<DWORD> size = reader_.Read<DWORD>();
        const std::optional<ByteView> field = size ? reader_.ReadBytes(*size) : std::nullopt;
        if (!field)
            Fail(shown_ + L" is damaged; delete it");
        return *field;
    }

private:
    ByteReader reader_;
    const std::wstring& shown_;
};

void RestoreValues(HANDLE printer, FieldReader& fields) {
    const UniqueKey root = CreateUserKey(printer, nullptr, KEY_ALL_ACCESS);
    // The end is looked for only between records, so a file cut within one stops the command in
    // Next, after the values before it were written.
    while (!fields.AtEnd()) {
        const UniqueKey key = CreateKey(root.get(), TextOfValue(fields.Next()), KEY_SET_VALUE);
        const std::wstring name = TextOfValue(fields.Next());
        const ByteView type = fields.Next();
        // The registry's standard types run from 0 to 11, so the first byte of the little-endian
        // DWORD holds the whole type.
        standin::Require(type.size() == sizeof(DWORD) && WriteValue(key.get(), name.c_str(), type[0], fields.Next()),
                         "restoring the preferences");
    }
}

}  // namespace

PreferencesFile::PreferencesFile(const std::optional<std::wstring>& model) {
    if (const wchar_t* folder = _wgetenv(L"ORVO_PREFERENCES")) {
        path_ = standin::Path(WindowsPath(folder)) / model.value_or(L"standard");
        shown_ = folder + (L'/' + model.value_or(L"standard"));
    }
}

void PreferencesFile::Save(HANDLE printer, const standin::Devmode& devmode) const {
    if (path_.empty())
        return;
    Bytes file;
    AppendField(file, devmode.AllBytes());
    // Without a tree the file holds the DEVMODE alone, and RestoreValues later finds nothing to
    // read.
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
    // Tested after the GUID is made, so that a first run, which has no file yet, has one too.
    if (!std::filesystem::exists(path_))
        return std::nullopt;
    const Bytes file = standin::ReadWholeFile(path_);
    FieldReader fields(file, shown_);
    const ByteView saved = fields.Next();
    standin::Devmode devmode(saved.size());
    std::memcpy(devmode.get(), saved.data(), saved.size());
    RestoreValues(printer, fields);
    return devmode;
}

}  // namespace host
