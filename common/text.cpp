#include "common/text.h"

#include <strsafe.h>

#include <cstring>

#include "common/exceptions.h"
#include "common/guarded.h"

namespace {

template <typename Char>
bool CopyInto(std::span<Char> buffer, std::basic_string_view<Char> text) {
    if (buffer.empty())
        return false;
    const size_t length = std::min(text.size(), buffer.size() - 1);
    std::char_traits<Char>::move(buffer.data(), text.data(), length);
    buffer[length] = 0;
    return length == text.size();
}

wchar_t UpperCase(wchar_t character) {
    return character >= L'a' && character <= L'z' ? character - L'a' + L'A' : character;
}

// UTF-8 refuses every flag.
DWORD ConversionFlags(UINT codePage) {
    return codePage == CP_UTF8 ? 0 : MB_PRECOMPOSED;
}

void CheckDestination(const wchar_t* destination, size_t size, size_t count) {
    if (size < count)
        throw CXDException(STRSAFE_E_INSUFFICIENT_BUFFER);
    if (!destination)
        throw CXDException(E_INVALIDARG);
}

}  // namespace

bool CopyText(std::span<wchar_t> buffer, std::wstring_view text) {
    return CopyInto(buffer, text);
}

bool CopyText(std::span<char> buffer, std::string_view text) {
    return CopyInto(buffer, text);
}

std::wstring Format(const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::wstring text = FormatList(format, arguments);
    va_end(arguments);
    return text;
}

std::wstring FormatList(const wchar_t* format, va_list arguments) {
    constexpr size_t kLongestText = 1 << 24;
    for (size_t size = MAX_PATH; format && size <= kLongestText; size *= 4) {
        std::wstring text(size, L'\0');
        va_list copy;
        va_copy(copy, arguments);
        const HRESULT result = StringCchVPrintfW(text.data(), size, format, copy);
        va_end(copy);
        if (SUCCEEDED(result))
            return text.c_str();
    }
    throw COrvoException(ERROR_INVALID_PARAMETER);
}

void Trace(const wchar_t* text) {
    const DWORD error = GetLastError();
    OutputDebugStringW(text);
    SetLastError(error);
}

std::wstring Widen(std::string_view text, UINT codePage) {
    // No code page makes more than one UTF-16 unit of a byte.
    std::wstring wide(text.size(), L'\0');
    const int size = static_cast<int>(text.size());
    if (size > 0)
        wide.resize(MultiByteToWideChar(codePage, ConversionFlags(codePage), text.data(), size, wide.data(), size));
    return wide;
}

std::string Narrow(std::wstring_view text, UINT codePage) {
    if (text.empty())
        return {};
    const auto convert = [&](char* buffer, int size) {
        return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), buffer, size, nullptr,
                                   nullptr);
    };
    std::string narrow(convert(nullptr, 0), '\0');
    narrow.resize(convert(narrow.data(), static_cast<int>(narrow.size())));
    return narrow;
}

std::wstring ToUpper(std::wstring_view text) {
    std::wstring upper(text);
    std::ranges::transform(upper, upper.begin(), UpperCase);
    return upper;
}

bool EqualsNoCase(std::wstring_view first, std::wstring_view second) {
    return std::ranges::equal(first, second, {}, UpperCase, UpperCase);
}

bool ContainsNoCase(std::wstring_view text, std::wstring_view part) {
    return !std::ranges::search(text, part, {}, UpperCase, UpperCase).empty();
}

bool ConvertToNarrow(const wchar_t* text, std::string& narrow, UINT codePage) {
    return text && Guarded([&] { narrow = Narrow(text, codePage); }) && narrow.empty() == (*text == 0);
}

bool ConvertToWide(std::wstring& wide, const char* text, UINT codePage) {
    return text && Guarded([&] { wide = Widen(text, codePage); }) && wide.empty() == (*text == 0);
}

int FindSubstring(const wchar_t* text, const wchar_t* pattern, int start) {
    if (!text || !pattern || start < 0)
        return -1;
    const size_t position = std::wstring_view(text).find(pattern, start);
    return position == std::wstring_view::npos ? -1 : static_cast<int>(position);
}

void CopyWideN(wchar_t* destination, size_t size, const wchar_t* source, size_t count) {
    CheckDestination(destination, size, count);
    const HRESULT result = source ? StringCchCopyNW(destination, size, source, count) : E_INVALIDARG;
    if (FAILED(result))
        throw CXDException(result);
}

void CopyNarrowToWideN(wchar_t* destination, size_t size, const char* source, size_t count) {
    CheckDestination(destination, size, count);
    if (!source)
        throw CXDException(E_INVALIDARG);
    const std::wstring wide = RethrowAs<CXDException>(E_OUTOFMEMORY, [&] { return Widen({source, count}); });
    if (wide.size() != count || !CopyText({destination, size}, wide))
        throw CXDException(E_FAIL);
}

int CompareNarrow(const char* first, const char* second) {
    return first && second ? std::strcmp(first, second) : E_INVALIDARG;
}

int CompareWide(const wchar_t* first, const wchar_t* second) {
    return first && second ? std::wcscmp(first, second) : E_INVALIDARG;
}

int CompareNarrowNoCase(const char* first, const char* second) {
    return first && second ? _stricmp(first, second) : E_INVALIDARG;
}

int CompareWideNoCase(const wchar_t* first, const wchar_t* second) {
    return first && second ? _wcsicmp(first, second) : E_INVALIDARG;
}
