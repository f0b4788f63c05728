#include "common/xd_string.h"

#include <climits>
#include <cstring>

#include "common/exceptions.h"
#include "common/owners.h"
#include "common/text.h"

namespace {

void RequireArgument(bool isValid) {
    if (!isValid)
        throw CXDException(E_INVALIDARG);
}

int LengthOf(const wchar_t* text) {
    return static_cast<int>(std::wcslen(text));
}

}  // namespace

void CXDString::InitFromWide(const wchar_t* text) {
    Assign(text ? text : L"");
}

void CXDString::InitFromNarrow(const char* text) {
    AssignNarrow(text);
}

void CXDString::Assign(const wchar_t* text) {
    if (!Equals(text))
        AssignN(text, LengthOf(text));
}

void CXDString::AssignCopy(const CXDString& other) {
    Assign(other.GetChars());
}

void CXDString::AssignN(const wchar_t* text, int count) {
    RequireArgument(text && count >= 0);
    Reserve(count);
    text_.assign(text, std::find(text, text + count, L'\0'));
}

void CXDString::AssignNarrow(const char* text) {
    if (text && *text)
        AssignNarrowN(text, static_cast<int>(std::strlen(text)));
    else
        text_.clear();
}

void CXDString::AssignNarrowN(const char* text, int count) {
    RequireArgument(count >= 0);
    Reserve(count);
    text_.clear();
    auto wide = RethrowAs<CXDException>(E_OUTOFMEMORY, [&] { return std::wstring(count, L'\0'); });
    CopyNarrowToWideN(wide.data(), wide.size() + 1, text, count);
    text_ = wide.c_str();
}

void CXDString::Append(const wchar_t* text) {
    // Appended before reserving: the text may be our own.
    RethrowAs<CXDException>(E_OUTOFMEMORY, [&] { text_ += text ? text : L""; });
    Reserve(GetLength());
}

void CXDString::Format(const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const ScopeExit endArguments([&] { va_end(arguments); });
    try {
        Assign(FormatList(format, arguments).c_str());
    } catch (const COrvoException&) {
        throw CXDException(E_INVALIDARG);
    } catch (const std::bad_alloc&) {
        throw CXDException(E_OUTOFMEMORY);
    }
}

int CXDString::Delete(int position, int count) {
    position = std::max(position, 0);
    count = std::max(count, 0);
    RequireArgument(count <= GetLength() - position);
    text_.erase(position, count);
    return GetLength();
}

void CXDString::Reserve(int count) {
    if (count > INT_MAX / 4)
        throw CXDException(E_OUTOFMEMORY);
    int capacity = capacity_;
    while (count >= capacity)
        capacity *= 2;
    RethrowAs<CXDException>(E_OUTOFMEMORY, [&] { text_.reserve(capacity - 1); });
    capacity_ = capacity;
}

bool CXDString::Equals(const wchar_t* text) const {
    if (!text)
        throw CXDException(E_FAIL);
    return text_ == text;
}

CXDString CXDString::Mid(int start, int count) const {
    RequireArgument(start >= 0 && count >= 0 && count <= GetLength() - start);
    return {GetChars() + start, count};
}

CXDString CXDString::Tokenize(const wchar_t* delimiter, int& position) const {
    RequireArgument(delimiter && position >= 0);
    const int step = LengthOf(delimiter);
    const auto next = [&](int from) { return step > 0 ? FindSubstring(GetChars(), delimiter, from) : -1; };

    int start = position;
    while (next(start) == start)
        start += step;
    if (start >= GetLength()) {
        position = -1;
        return {};
    }
    const int end = next(start) >= 0 ? next(start) : GetLength();
    position = end + step;
    return Mid(start, end - start);
}
