#pragma once

#include <windows.h>

#include <array>

// A failure inside a component, with its Win32 error code. Making or copying one cannot fail.
class COrvoException {
public:
    explicit COrvoException(DWORD code) noexcept : code_(static_cast<LONG>(code)) {}

    LONG GetCode() const { return code_; }
    LONG GetValue() const { return value_; }
    const char* GetText1() const { return text1_.data(); }
    const char* GetText2() const { return text2_.data(); }
    const char* GetText3() const { return text3_.data(); }

private:
    using Text = std::array<char, MAX_PATH>;

    LONG code_;
    Text text1_{"NULL"};
    Text text2_{"NULL"};
    LONG value_ = 0;
    Text text3_{"NULL"};
};

// A failure in the print-schema layer or its strings.
class CXDException {
public:
    explicit CXDException(HRESULT result) noexcept : result_(result) {}

    operator HRESULT() const { return result_; }

private:
    HRESULT result_;
};

// Runs `work` and turns whatever it throws into `Exception(code)`.
template <typename Exception, typename Code, typename Work>
decltype(auto) RethrowAs(Code code, Work&& work) {
    try {
        return work();
    } catch (...) {
        throw Exception(code);
    }
}
