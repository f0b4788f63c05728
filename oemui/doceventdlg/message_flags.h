#pragma once

#include <string>

#include "common/contracts/job_dialogs.h"
#include "common/owners.h"

// Keeps the answer to one warning in the hive of the user whom its record names: the process that shows
// it need not be that user's. Without the user's SID or the printer's GUID nothing is written, and
// what cannot be written is skipped.
class CMessageFlags {
public:
    explicit CMessageFlags(const JobUIRequest& request);

    void WriteShowPopUpFlag() const;
    // For OK with "do not show again" ticked, and without.
    void WriteCheckKeys() const;
    void WriteAckKeys() const;

    void RememberAcknowledgement() const;
    void RememberPostcardChoice() const;

private:
    UniqueKey CreateFlagKey(const std::wstring& subkey) const;
    std::wstring MessageKey(const wchar_t* group) const;

    const JobUIRequest& request_;
    // The printer's settings below HKEY_USERS.
    std::wstring root_;
};
