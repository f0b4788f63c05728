#pragma once

// The user's own paper sizes, one registry value each, named after the form.

#include <optional>
#include <string>

#include "common/owners.h"
#include "uiplugin/features/paper/paper_notifications.h"

class IEngineServices;

// FORM_INFO_1 as a 32-bit program has it, and two fields more. Measures are in micrometres.
struct CustomFormRecord {
    DWORD flags;
    DWORD reserved;
    LONG width, height;
    LONG left, top, right, bottom;
    FormKind kind;
    PaperId id;
};
static_assert(sizeof(CustomFormRecord) == 40);

// Whether forms of the kind are given such an id.
bool IsFormId(PaperId id, FormKind kind);

class CFormStore {
public:
    enum class Guid { MustExist, CreateIfMissing };

    // Of the services' printer.
    explicit CFormStore(IEngineServices& services, Guid guid = Guid::MustExist);

    // Skips damaged values. Nothing when the user's key cannot be had.
    std::optional<UserFormMap> Load() const;
    bool Save(const UserForm& form) const;
    bool Delete(const std::wstring& name) const;

private:
    UniqueKey key_;
};
