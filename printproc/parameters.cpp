/*
 * Looks up a number in a job's parameter string, entry by entry, and reports the outcome as a
 * Win32 error code. The pointers and the room at `value` are checked before the string is read;
 * then the first closed entry with a matching name and a leading number ends the search. `value`
 * is written only on success.
 */
#include "printproc/parameters.h"

#include <optional>

#include "common/text.h"

namespace {

constexpr wchar_t kBlanks[] = L" \t";
constexpr size_t kNowhere = std::wstring_view::npos;

std::wstring_view WithoutLeadingBlanks(std::wstring_view text) {
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

std::optional<DWORD> LeadingNumber(std::wstring_view text) {
    // Digits up to the end give npos, which substr takes as the whole text. "12ab" yields 12 and
    // "ab" nothing; clamping after each digit turns 4294967296 into MAXDWORD instead of letting it
    // wrap.
    const std::wstring_view digits = text.substr(0, text.find_first_not_of(L"0123456789"));
    ULONGLONG number = 0;
    for (const wchar_t digit : digits)
        number = std::min<ULONGLONG>(number * 10 + (digit - L'0'), MAXDWORD);
    return digits.empty() ? std::nullopt : std::optional(static_cast<DWORD>(number));
}

std::optional<DWORD> NumberInEntry(std::wstring_view entry, std::wstring_view key) {
    const size_t equals = entry.find(L'=');
    if (equals == kNowhere)
        return std::nullopt;
    const std::wstring_view name = WithoutLeadingBlanks(entry.substr(0, equals));
    const std::wstring_view value = WithoutLeadingBlanks(entry.substr(equals + 1));
    // Leading blanks are dropped, later ones spoil the entry: " A=5" counts, "A =5" and "A=5 " do
    // not.
    const bool isWellFormed = name.find_first_of(kBlanks) == kNowhere && value.find_first_of(kBlanks) == kNowhere;
    return isWellFormed && EqualsNoCase(name.substr(0, key.size()), key) ? LeadingNumber(value) : std::nullopt;
}

DWORD FindNumber(std::wstring_view parameters, std::wstring_view key, DWORD& value) {
    // An entry counts only when its semicolon closes it.
    for (size_t end; (end = parameters.find(L';')) != kNowhere; parameters.remove_prefix(end + 1)) {
        if (const auto number = NumberInEntry(parameters.substr(0, end), key)) {
            value = *number;
            return ERROR_SUCCESS;
        }
    }
    return ERROR_NO_DATA;
}

}  // namespace

DWORD ParseParameterValue(const wchar_t* parameters, const wchar_t* key, WORD* length, DWORD* value) {
    DWORD error = ERROR_INVALID_PARAMETER;
    if (parameters && key && length && value)
        error = *length < sizeof *value ? ERROR_INSUFFICIENT_BUFFER : FindNumber(parameters, key, *value);
    if (error != ERROR_SUCCESS && length)
        *length = 0;
    return error;
}
