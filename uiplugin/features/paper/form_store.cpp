/*
 * Keeps the user's forms as binary values under a key of the user's for one printer. The
 * constructor opens that key; if the printer or the key cannot be had, key_ stays empty and Load,
 * Save and Delete report failure.
 */
#include "uiplugin/features/paper/form_store.h"

#include <climits>

#include "common/contracts/feature_records.h"
#include "common/printer_access.h"
#include "common/registry.h"
#include "common/user_settings.h"
#include "uiplugin/engine/named_printer.h"

namespace {

constexpr wchar_t kFormsKey[] = L"QKCustomForms";

std::optional<UserForm> ReadForm(HKEY key, DWORD index) {
    wchar_t name[kOptionTextSize] = {};
    DWORD nameLength = kOptionTextSize;
    CustomFormRecord record{};
    DWORD size = sizeof record;
    const bool isRead = RegEnumValueW(key, index, name, &nameLength, nullptr, nullptr, reinterpret_cast<BYTE*>(&record),
                                      &size) == ERROR_SUCCESS;
    // Registry data may have been written by others, so size, name, id and measures are checked
    // before use. A name too long for the buffer already fails the read.
    if (!isRead || size != sizeof record || !name[0] || !IsFormId(record.id, record.kind) || record.width <= 0 ||
        record.height <= 0)
        return std::nullopt;
    return UserForm{name, {record.width, record.height}, record.kind, record.id};
}

}  // namespace

// The two kinds have adjoining ranges: the borderless base itself is the last bordered id.
bool IsFormId(PaperId id, FormKind kind) {
    if (kind == FormKind::Bordered)
        return id > kBorderedFormBase && id <= kBorderlessFormBase;
    // The id has to fit dmPaperSize.
    return kind == FormKind::Borderless && id > kBorderlessFormBase && id <= SHRT_MAX;
}

CFormStore::CFormStore(IEngineServices& services, Guid guid) {
    const CNamedPrinter printer(&services, services.PrinterName());
    if (!printer.GetHandle())
        return;
    if (guid == Guid::CreateIfMissing)
        FindOrCreateUserGuid(printer.GetHandle());
    // Follows the guid step, so that a guid asked for exists before the user's key is created.
    key_ = CreateUserKey(printer.GetHandle(), kFormsKey, KEY_READ | KEY_SET_VALUE);
}

std::optional<UserFormMap> CFormStore::Load() const {
    DWORD count = 0;
    if (!key_ || RegQueryInfoKeyW(key_.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                                  nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    UserFormMap forms;
    for (DWORD index = 0; index < count; ++index) {
        // A value that cannot be read is skipped, and the others still load.
        if (const auto form = ReadForm(key_.get(), index))
            forms.Assign(*form);
    }
    return forms;
}

bool CFormStore::Save(const UserForm& form) const {
    const auto [width, height] = form.size;
    // The rectangle covers the full sheet for both kinds. A value of the same name is overwritten.
    const CustomFormRecord record{0, 0, width, height, 0, 0, width, height, form.kind, form.id};
    return key_ && WriteValue(key_.get(), form.name.c_str(), REG_BINARY, BytesOf(record));
}

bool CFormStore::Delete(const std::wstring& name) const {
    return key_ && RegDeleteValueW(key_.get(), name.c_str()) == ERROR_SUCCESS;
}
