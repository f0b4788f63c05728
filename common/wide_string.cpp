#include "common/wide_string.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>

#include "common/exceptions.h"
#include "common/text.h"

namespace {

constexpr int32_t kDefaultSize = 260;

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

// A buffer of `size` characters, at least one more than the text, holding the text and zeros.
wchar_t* NewBuffer(std::wstring_view text, size_t size) {
    return Wrapped([&] {
        wchar_t* buffer = new wchar_t[std::max(size, text.size() + 1)]();
        std::copy(text.begin(), text.end(), buffer);
        return buffer;
    });
}

int32_t SizeOf(size_t characters) {
    if (characters > static_cast<size_t>(INT32_MAX))
        throw COrvoException(ERROR_INVALID_DATA);
    return static_cast<int32_t>(characters);
}

std::wstring_view View(const wchar_t* text) {
    return text ? std::wstring_view(text) : std::wstring_view();
}

// Only 7-bit bytes match a wide character; a pattern with any other becomes one that matches nothing.
std::wstring WidePattern(const char* pattern) {
    const std::string_view bytes = Required(pattern);
    if (std::ranges::any_of(bytes, [](unsigned char byte) { return byte >= 0x80; }))
        return {};
    return Wrapped([&] { return std::wstring(bytes.begin(), bytes.end()); });
}

}  // namespace

CWideString::CWideString() : text_(NewBuffer({}, kDefaultSize)), size_(kDefaultSize) {}

CWideString::CWideString(const char* text) {
    std::wstring wide;
    if (!ConvertToWide(wide, text, CP_ACP))
        throw COrvoException(ERROR_INVALID_DATA);
    // An empty text still has room for its terminator.
    Replace(NewBuffer(wide, 0), SizeOf(std::max<size_t>(wide.size(), 1)));
}

CWideString::CWideString(const wchar_t* text) {
    const std::wstring_view view = Required(text);
    Replace(NewBuffer(view, 0), SizeOf(view.size()));
}

CWideString::CWideString(wchar_t character) {
    const wchar_t text[] = {character, 0};
    Replace(NewBuffer(text, 2), 2);
}

CWideString::CWideString(const CWideString& other) {
    if (other.text_)
        Assign(other);
    else
        Replace(NewBuffer({}, kDefaultSize), kDefaultSize);
}

CWideString::CWideString(CWideString&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      narrow_(std::exchange(other.narrow_, nullptr)) {}

CWideString& CWideString::operator=(CWideString&& other) noexcept {
    if (this != &other) {
        delete[] text_;
        delete[] narrow_;
        text_ = std::exchange(other.text_, nullptr);
        size_ = std::exchange(other.size_, 0);
        narrow_ = std::exchange(other.narrow_, nullptr);
    }
    return *this;
}

CWideString::~CWideString() {
    delete[] text_;
    delete[] narrow_;
}

void* CWideString::Destroy(DWORD flags) {
    void* const address = this;
    this->~CWideString();
    if (flags & kFreeMemory)
        ::operator delete(address);
    return address;
}

void CWideString::Replace(wchar_t* text, int32_t size) {
    delete[] text_;
    text_ = text;
    size_ = size;
}

bool CWideString::Equals(const CWideString& other) const {
    return View(text_) == View(other.text_);
}

bool CWideString::EqualsNoCase(const CWideString& other) const {
    return CompareWideNoCase(text_, other.text_) == 0;
}

bool CWideString::IsGreater(const CWideString& other) const {
    return View(text_) > View(other.text_);
}

bool CWideString::IsLess(const CWideString& other) const {
    return View(text_) < View(other.text_);
}

int CWideString::GetLength() const {
    return text_ ? static_cast<int>(std::wcslen(text_)) : -1;
}

int CWideString::FindWide(const wchar_t* pattern, int start) const {
    return *Required(pattern) ? FindSubstring(text_, pattern, start) : -1;
}

int CWideString::FindNarrow(const char* pattern, int start) const {
    return FindWide(WidePattern(pattern).c_str(), start);
}

int CWideString::FindString(const CWideString& pattern, int start) const {
    return FindWide(Required(pattern.text_), start);
}

int CWideString::ReverseFindWide(const wchar_t* pattern, int start) const {
    const size_t position = *Required(pattern) ? View(text_).rfind(pattern) : std::wstring_view::npos;
    return position != std::wstring_view::npos && static_cast<int>(position) >= start ? static_cast<int>(position) : -1;
}

int CWideString::ReverseFindNarrow(const char* pattern, int start) const {
    return ReverseFindWide(WidePattern(pattern).c_str(), start);
}

int CWideString::ReverseFindString(const CWideString& pattern, int start) const {
    return ReverseFindWide(Required(pattern.text_), start);
}

CWideString& CWideString::Assign(const CWideString& other) {
    if (other.text_ && &other != this) {
        const std::wstring_view text = other.text_;
        Replace(NewBuffer(text, text.size() + 1), SizeOf(text.size() + 1));
    }
    return *this;
}

CWideString& CWideString::Assign(const char* text) {
    return Assign(CWideString(text));
}

CWideString& CWideString::Assign(const wchar_t* text) {
    return Assign(CWideString(text));
}

CWideString& CWideString::Append(const CWideString& other) {
    const std::wstring_view own = View(text_);
    const std::wstring_view added = View(other.text_);
    const int32_t size = SizeOf(static_cast<size_t>(std::max(size_, 0)) + added.size() + 1);
    wchar_t* const buffer = NewBuffer({}, std::max<size_t>(size, own.size() + added.size() + 1));
    std::copy(added.begin(), added.end(), std::copy(own.begin(), own.end(), buffer));
    Replace(buffer, size);
    return *this;
}

CWideString CWideString::Concat(const CWideString& first, const CWideString& second) {
    return CWideString(first).Append(second);
}

const char* CWideString::GetNarrow() {
    delete[] narrow_;
    narrow_ = nullptr;
    const std::wstring_view text = View(text_);
    if (text.empty())
        return nullptr;
    const size_t bytes = 2 * text.size() + 1;
    char* const narrow = new char[bytes]();
    const int written = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow,
                                            static_cast<int>(bytes - 1), nullptr, nullptr);
    if (written <= 0) {
        const DWORD error = GetLastError();
        delete[] narrow;
        throw COrvoException(error);
    }
    narrow_ = narrow;
    return narrow_;
}

int CNoCaseWideString::FindWide(const wchar_t* pattern, int start) const {
    if (!*Required(pattern))
        return -1;
    return Wrapped([&] { return FindSubstring(ToUpper(View(GetChars())).c_str(), ToUpper(pattern).c_str(), start); });
}
