#include "common/account.h"

#include <sddl.h>

#include "common/text.h"

LocalPtr<SID> GetAccountSid(const wchar_t* accountName, bool& isEveryone, const wchar_t* systemName) {
    isEveryone = false;
    // For an empty name the system would answer with a domain.
    auto sid = accountName && *accountName ? AllocLocal<SID>(SECURITY_MAX_SID_SIZE) : nullptr;
    if (!sid)
        return nullptr;
    DWORD size = SECURITY_MAX_SID_SIZE;
    wchar_t domain[MAX_PATH];
    DWORD domainSize = MAX_PATH;
    SID_NAME_USE use;
    if (LookupAccountNameW(systemName, accountName, sid.get(), &size, domain, &domainSize, &use))
        return sid;
    if (CompareWide(accountName, L"Everyone") != 0)
        return nullptr;
    *sid = {SID_REVISION, 1, SECURITY_WORLD_SID_AUTHORITY, {SECURITY_WORLD_RID}};
    isEveryone = true;
    return sid;
}

std::wstring AccountSidText(const wchar_t* accountName) {
    bool isEveryone = false;
    const auto sid = GetAccountSid(accountName, isEveryone);
    wchar_t* text = nullptr;
    if (!sid || !ConvertSidToStringSidW(sid.get(), &text))
        return {};
    return LocalPtr<wchar_t>(text).get();
}
