/*
 * Keeps one show-or-skip flag per pop-up in the registry tree of the user and printer, in a value
 * named by the pop-up's feature number in decimal. The readers answer nothing when there is no
 * value, so a caller can tell "not stored yet" from "show". ReadPopupFlags opens the key once for
 * the whole list.
 */
#include "uiplugin/features/environment/popup_flags.h"

#include "common/registry.h"
#include "common/user_settings.h"

namespace {

constexpr wchar_t kPopupSettingsKey[] = L"QKPopupSettings";

// A flag is stored as one byte, its decimal digit.
constexpr BYTE DigitOf(OptionId flag) {
    return static_cast<BYTE>('0' + flag);
}

std::optional<OptionId> FlagIn(HKEY flags, FeatureId popup) {
    const auto value = flags ? ReadValue(flags, std::to_wstring(popup).c_str()) : std::nullopt;
    if (!value)
        return std::nullopt;
    // An empty value or any other first byte reads as show, so a damaged flag does not hide a
    // message.
    return !value->empty() && value->front() == DigitOf(kSkipPopup) ? kSkipPopup : kShowPopup;
}

}  // namespace

std::optional<OptionId> ReadPopupFlag(HANDLE printer, FeatureId popup) {
    // The temporary key stays open until the full expression ends, which is after FlagIn has read
    // from it.
    return FlagIn(OpenUserKey(printer, kPopupSettingsKey, KEY_QUERY_VALUE).get(), popup);
}

std::vector<std::optional<OptionId>> ReadPopupFlags(HANDLE printer, std::span<const FeatureId> popups) {
    const UniqueKey flags = OpenUserKey(printer, kPopupSettingsKey, KEY_QUERY_VALUE);
    std::vector<std::optional<OptionId>> found;
    for (const FeatureId popup : popups)
        found.push_back(FlagIn(flags.get(), popup));
    return found;
}

EngineStatus WritePopupFlag(HANDLE printer, FeatureId popup, OptionId flag) {
    if (flag != kShowPopup && flag != kSkipPopup)
        return kFailure;
    const UniqueKey key = CreateUserKey(printer, kPopupSettingsKey, KEY_SET_VALUE);
    return StatusOf(key && WriteValue(key.get(), std::to_wstring(popup).c_str(), REG_BINARY, BytesOf(DigitOf(flag))));
}
