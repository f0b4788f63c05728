#pragma once

#include <windows.h>

#include <cstdint>

#include "common/deleting_destructor.h"

// The string of the settings components and the printer helpers. Whatever fails in it is thrown as
// COrvoException. Searches answer a position or -1; an empty pattern is never found.
//
// Render modules and the settings helper library read the strings that the settings hand out by slot and
// by field, so both are fixed: slot 0 is the deleting destructor, spelled as an ordinary operation because
// GCC would give a virtual destructor two slots, and the fields are the text, its buffer's size and the
// narrow copy, as raw buffers.
class CWideString {
public:
    static constexpr DWORD kFreeMemory = 1;

    CWideString();
    CWideString(const char* text);
    CWideString(const wchar_t* text);
    explicit CWideString(wchar_t character);
    CWideString(const CWideString& other);
    CWideString(CWideString&& other) noexcept;
    CWideString& operator=(const CWideString& other) { return Assign(other); }
    CWideString& operator=(CWideString&& other) noexcept;
    ~CWideString();

    // Frees the text and the narrow copy, and the object itself with kFreeMemory.
    virtual void* Destroy(DWORD flags);
    virtual bool Equals(const CWideString& other) const;
    virtual bool EqualsNoCase(const CWideString& other) const;
    virtual bool IsGreater(const CWideString& other) const;
    virtual bool IsLess(const CWideString& other) const;
    // -1 for a string that has been moved from.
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

    const wchar_t* GetChars() const { return text_; }
    // The text in the ANSI code page, valid until the next call; null for an empty text.
    const char* GetNarrow();

private:
    // Takes a buffer from new[]; `size` counts characters and is never below the text's length.
    void Replace(wchar_t* text, int32_t size);

    wchar_t* text_ = nullptr;
    int32_t size_ = 0;
    char* narrow_ = nullptr;
};

// Searches forwards without regard to the case of ASCII letters.
class CNoCaseWideString final : public CWideString {
public:
    explicit CNoCaseWideString(const wchar_t* text) : CWideString(text) {}
    explicit CNoCaseWideString(const CWideString& text) : CWideString(text) { GetNarrow(); }

    void* Destroy(DWORD flags) override { return DestroyAs(this, flags); }
    int FindWide(const wchar_t* pattern, int start) const override;
};

static_assert(sizeof(CWideString) == 4 * sizeof(void*));
