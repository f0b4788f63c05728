#pragma once

// Copying, formatting, converting and comparing plain texts.

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <span>
#include <string>
#include <string_view>

// Copies the text and a terminator. A text that does not fit is cut, and the answer is false.
bool CopyText(std::span<wchar_t> buffer, std::wstring_view text);
bool CopyText(std::span<char> buffer, std::string_view text);

// The text in a fixed field, which outside input may have left without a terminator.
template <typename Char, size_t Size>
std::basic_string_view<Char> FieldText(const Char (&field)[Size]) {
    return {field, std::find(field, field + Size, Char{})};
}

// printf as Windows does it: %s is a wide text in a wide format. Throws COrvoException for a bad format.
std::wstring Format(const wchar_t* format, ...);
std::wstring FormatList(const wchar_t* format, va_list arguments);

// Writes to the debugger's output.
void Trace(const wchar_t* text);

// Both give the empty text for one that cannot be converted.
std::wstring Widen(std::string_view text, UINT codePage = CP_ACP);
std::string Narrow(std::wstring_view text, UINT codePage = CP_ACP);

// Case is that of ASCII letters, whatever locale the host program has chosen.
std::wstring ToUpper(std::wstring_view text);
bool EqualsNoCase(std::wstring_view first, std::wstring_view second);
bool ContainsNoCase(std::wstring_view text, std::wstring_view part);

bool ConvertToNarrow(const wchar_t* text, std::string& narrow, UINT codePage);
bool ConvertToWide(std::wstring& wide, const char* text, UINT codePage);

// The position of `pattern` at or after `start`, or -1.
int FindSubstring(const wchar_t* text, const wchar_t* pattern, int start);

// Copy at most `count` characters and a terminator; throw CXDException when they do not fit.
void CopyWideN(wchar_t* destination, size_t size, const wchar_t* source, size_t count);
void CopyNarrowToWideN(wchar_t* destination, size_t size, const char* source, size_t count);

// As strcmp. A null text gives E_INVALIDARG, which is a difference.
int CompareNarrow(const char* first, const char* second);
int CompareWide(const wchar_t* first, const wchar_t* second);
int CompareNarrowNoCase(const char* first, const char* second);
int CompareWideNoCase(const wchar_t* first, const wchar_t* second);

// Deletes the elements and then the array.
template <typename Element, typename Count>
bool FreePointerArray(Element** array, const Count* count) {
    for (Count index = 0; array && count && index < *count; ++index)
        delete array[index];
    delete[] array;
    return true;
}
