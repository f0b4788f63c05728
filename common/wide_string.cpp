#include "common/wide_string.h"

#include "common/exceptions.h"
#include "common/text.h"

namespace {

template <typename Work>
decltype(auto) Wrapped(Work&& work) {
    return RethrowAs<COrvoException>(ERROR_INVALID_DATA, work);
}

template <typename Char>
const Char* Required(const Char* text) {
    if (!text)
        throw COrvoException(ERROR_INVALID_DATA);
    return text;
}

// Only 7-bit bytes match a wide character; a pattern with any other becomes one that matches nothing.
std::wstring WidePattern(const char* pattern) {
    const std::string_view bytes = Required(pattern);
    if (std::ranges::any_of(bytes, [](unsigned char byte) { return byte >= 0x80; }))
        return {};
    return Wrapped([&] { return std::wstring(bytes.begin(), bytes.end()); });
}

}  // namespace

CWideString::CWideString(wchar_t character) {
    const wchar_t text[] = {character, 0};
    Assign(text);
}

bool CWideString::Equals(const CWideString& other) const {
    return text_ == other.text_;
}

bool CWideString::EqualsNoCase(const CWideString& other) const {
    return CompareWideNoCase(GetChars(), other.GetChars()) == 0;
}

bool CWideString::IsGreater(const CWideString& other) const {
    return text_ > other.text_;
}

bool CWideString::IsLess(const CWideString& other) const {
    return text_ < other.text_;
}

int CWideString::GetLength() const {
    return static_cast<int>(text_.size());
}

int CWideString::FindWide(const wchar_t* pattern, int start) const {
    return *Required(pattern) ? FindSubstring(GetChars(), pattern, start) : -1;
}

int CWideString::FindNarrow(const char* pattern, int start) const {
    return FindWide(WidePattern(pattern).c_str(), start);
}

int CWideString::FindString(const CWideString& pattern, int start) const {
    return FindWide(pattern.GetChars(), start);
}

int CWideString::ReverseFindWide(const wchar_t* pattern, int start) const {
    const size_t position = *Required(pattern) ? text_.rfind(pattern) : std::wstring::npos;
    return position != std::wstring::npos && static_cast<int>(position) >= start ? static_cast<int>(position) : -1;
}

int CWideString::ReverseFindNarrow(const char* pattern, int start) const {
    return ReverseFindWide(WidePattern(pattern).c_str(), start);
}

int CWideString::ReverseFindString(const CWideString& pattern, int start) const {
    return ReverseFindWide(pattern.GetChars(), start);
}

CWideString& CWideString::Assign(const CWideString& other) {
    return Assign(other.GetChars());
}

CWideString& CWideString::Assign(const char* text) {
    std::wstring wide;
    if (!ConvertToWide(wide, text, CP_ACP))
        throw COrvoException(ERROR_INVALID_DATA);
    text_ = std::move(wide);
    return *this;
}

CWideString& CWideString::Assign(const wchar_t* text) {
    Wrapped([&] { text_ = Required(text); });
    return *this;
}

CWideString& CWideString::Append(const CWideString& other) {
    Wrapped([&] { text_ += other.text_; });
    return *this;
}

CWideString CWideString::Concat(const CWideString& first, const CWideString& second) {
    return CWideString(first).Append(second);
}

const char* CWideString::GetNarrow() {
    narrow_ = Narrow(text_);
    if (narrow_.empty() && !text_.empty())
        throw COrvoException(GetLastError());
    return narrow_.empty() ? nullptr : narrow_.c_str();
}

int CNoCaseWideString::FindWide(const wchar_t* pattern, int start) const {
    if (!*Required(pattern))
        return -1;
    return Wrapped([&] { return FindSubstring(ToUpper(GetChars()).c_str(), ToUpper(pattern).c_str(), start); });
}
