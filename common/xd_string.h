#pragma once

#include <string>

// The string of the print-schema layer and the feature handlers. Whatever fails in it is thrown as
// CXDException. A null text given to a constructor or to Append counts as empty.
class CXDString {
public:
    CXDString() = default;
    CXDString(const wchar_t* text) { InitFromWide(text); }
    CXDString(const char* text) { InitFromNarrow(text); }
    CXDString(const wchar_t* text, int count) { AssignN(text, count); }
    CXDString(const CXDString& other) { AssignCopy(other); }
    CXDString& operator=(const CXDString& other) {
        AssignCopy(other);
        return *this;
    }

    void InitFromWide(const wchar_t* text);
    void InitFromNarrow(const char* text);
    void Assign(const wchar_t* text);
    void AssignCopy(const CXDString& other);
    void AssignN(const wchar_t* text, int count);
    void AssignNarrow(const char* text);
    // Refuses a text with double-byte characters.
    void AssignNarrowN(const char* text, int count);
    void Append(const wchar_t* text);
    void Format(const wchar_t* format, ...);
    // Answers the new length.
    int Delete(int position, int count);
    // Makes room for `count` characters and the terminator.
    void Reserve(int count);

    bool Equals(const wchar_t* text) const;
    bool Equals(const char* text) const { return Equals(CXDString(text).GetChars()); }
    CXDString Mid(int start, int count) const;
    // The text from `position` to the next delimiter, leading delimiters skipped. Moves `position`
    // behind that delimiter, or to -1 when there is no token left.
    CXDString Tokenize(const wchar_t* delimiter, int& position) const;

    const wchar_t* GetChars() const { return text_.c_str(); }
    int GetLength() const { return static_cast<int>(text_.size()); }
    int GetCapacity() const { return capacity_; }

private:
    static constexpr int kFirstCapacity = 128;

    std::wstring text_;
    int capacity_ = kFirstCapacity;
};
