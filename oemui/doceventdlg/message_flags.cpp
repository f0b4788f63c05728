/*
 * Writes one-byte flags below the registry hive of the user named in the request, reached through
 * HKEY_USERS, so the account that runs this code does not decide where they go. The constructor
 * works out root_ once; the other public methods build a subkey, have CreateFlagKey create it and
 * write into it. Without a root or a key, nothing is written and no error is reported.
 */
#include "oemui/doceventdlg/message_flags.h"

#include <ranges>

#include "common/account.h"
#include "common/registry.h"
#include "common/text.h"
#include "common/user_settings.h"
#include "oemui/doceventdlg/printers.h"

namespace {

constexpr REGSAM kAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
constexpr wchar_t kFlagValue[] = L"Values";
constexpr size_t kLongestItem = 15;
constexpr BYTE kPostcardChosen = 2;

void WriteFlag(const UniqueKey& key, const wchar_t* name, BYTE value) {
    if (key)
        WriteValue(key.get(), name, REG_BINARY, BytesOf(value));
}

void WriteItems(const UniqueKey& parent, std::wstring_view items) {
    if (!parent)
        return;
    // Items that are empty, too long or contain a backslash, which would create nested keys, are
    // skipped whole: "12,,a\b,7" creates only 12 and 7.
    for (const auto part : std::views::split(items, L',')) {
        const std::wstring item(part.begin(), part.end());
        if (!item.empty() && item.size() <= kLongestItem && item.find(L'\\') == std::wstring::npos)
            WriteFlag(CreateKey(parent.get(), item, kAccess), kFlagValue, 0);
    }
}

}  // namespace

CMessageFlags::CMessageFlags(const JobUIRequest& request) : request_(request) {
    const UniquePrinter printer = OpenNamedPrinter(request.PrinterName);
    const std::wstring settings = printer ? UserSettingsPath(printer.get()) : L"";
    const std::wstring hive = AccountSidText(request.UserName);
    if (!settings.empty() && !hive.empty())
        root_ = hive + L'\\' + settings;
}

void CMessageFlags::WriteShowPopUpFlag() const {
    WriteFlag(CreateFlagKey(Format(L"%s\\ShowPopUp", request_.PrinterName)), kFlagValue, 1);
}

void CMessageFlags::WriteCheckKeys() const {
    // An empty list still leaves one item, TEMP. WriteAckKeys has no such substitute and then
    // creates only the message's key.
    WriteItems(CreateFlagKey(MessageKey(L"CHECK\\")), *request_.FlagItems ? request_.FlagItems : L"TEMP");
}

void CMessageFlags::WriteAckKeys() const {
    WriteItems(CreateFlagKey(MessageKey(L"ACK\\")), request_.FlagItems);
}

void CMessageFlags::RememberAcknowledgement() const {
    // Here the user name is the name of the value, not of a key.
    WriteFlag(CreateFlagKey(MessageKey(L"")), request_.UserName, 0);
}

void CMessageFlags::RememberPostcardChoice() const {
    WriteFlag(CreateFlagKey(L"HagakiMedia"), request_.UserName, kPostcardChosen);
}

// A path that was cut to fit would name another flag's key.
UniqueKey CMessageFlags::CreateFlagKey(const std::wstring& subkey) const {
    const std::wstring path = root_ + L'\\' + subkey;
    return root_.empty() || path.size() >= MAX_PATH ? UniqueKey() : CreateKey(HKEY_USERS, path, kAccess);
}

std::wstring CMessageFlags::MessageKey(const wchar_t* group) const {
    // For printer P and message 12 this gives "P\ACK\12", or "P\12" with an empty group.
    return Format(L"%s\\%s%d", request_.PrinterName, group, request_.MessageId);
}
