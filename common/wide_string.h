#pragma once

#include <string>
#include <string_view>

// The string of the settings components and the printer helpers. Whatever fails in it is thrown as
// COrvoException. Searches answer a position or -1; an empty pattern is never found.
class CWideString {
public:
    CWideString() = default;
    CWideString(const char* text) { Assign(text); }
    CWideString(const wchar_t* text) { Assign(text); }
    explicit CWideString(wchar_t character);
    CWideString(const CWideString& other) { Assign(other); }
    CWideString& operator=(const CWideString& other) { return Assign(other); }
    virtual ~CWideString() = default;

    virtual bool Equals(const CWideString& other) const;
    virtual bool EqualsNoCase(const CWideString& other) const;
    virtual bool IsGreater(const CWideString& other) const;
    virtual bool IsLess(const CWideString& other) const;
    virtual int GetLength() const;
    virtual int FindWide(const wchar_t* pattern, int start) const;
    virtual int FindNarrow(const char* pattern, int start) const;
    virtual int FindString(const CWideString& pattern, int start) const;
    // The last occurrence that begins at or after `start`.
    virtual int ReverseFindWide(const wchar_t* pattern, int start) const;
    virtual int ReverseFindNarrow(const char* pattern, int start) const;
    virtual int ReverseFindString(const CWideString& pattern, int start) const;

    CWideString& Assign(const CWideString& other);
    CWideString& Assign(const char* text);
    CWideString& Assign(const wchar_t* text);
    CWideString& Append(const CWideString& other);
    static CWideString Concat(const CWideString& first, const CWideString& second);
    bool operator==(const CWideString& other) const { return Equals(other); }

    const wchar_t* GetChars() const { return text_.c_str(); }
    // The text in the ANSI code page, valid until the next call; null for an empty text.
    const char* GetNarrow();

private:
    std::wstring text_;
    std::string narrow_;
};

// Searches forwards without regard to the case of ASCII letters.
class CNoCaseWideString : public CWideString {
public:
    explicit CNoCaseWideString(const wchar_t* text) : CWideString(text) {}
    explicit CNoCaseWideString(const CWideString& text) : CWideString(text) { GetNarrow(); }

    int FindWide(const wchar_t* pattern, int start) const override;
};
