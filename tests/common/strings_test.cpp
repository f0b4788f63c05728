#include "common/bstr.h"
#include "common/exceptions.h"
#include "common/string_dll.h"
#include "common/wide_string.h"
#include "common/xd_string.h"
#include "tests/support/test.h"

using namespace standin;

namespace {

constexpr DWORD kCancel = 20002;

HRESULT Thrown(const std::function<void()>& work) {
    try {
        work();
    } catch (const CXDException& exception) {
        return exception;
    }
    return S_OK;
}

Path StringModule() {
    return BuiltDriverFolder() / L"orvostrings.dll";
}

}  // namespace

TEST_CASE("wide strings search with and without regard to case") {
    CHECK(CWideString(L"aab").FindWide(L"ab", 0) == 1);
    CHECK(CWideString(L"aab").FindWide(L"", 0) == -1);
    CHECK(CWideString(L"usb001").FindNarrow("USB", 0) == -1);
    CHECK(CWideString(L"\xE9").FindNarrow("\xE9", 0) == -1);
    CHECK(CNoCaseWideString(L"usb001").FindNarrow("USB", 0) == 0);
    CHECK(CNoCaseWideString(L"a usb").FindString(L"USB", 1) == 2);
    CHECK(CNoCaseWideString(L"abAB").ReverseFindNarrow("ab", 0) == 0);
    CHECK(FindSubstring(L"abc", L"c", 4) == -1);
    CHECK(CWideString::Concat("ab", L"cd").GetNarrow() == "abcd"s);
    CHECK(CWideString("").GetNarrow() == nullptr);
    CHECK(CompareWide(nullptr, L"") == E_INVALIDARG);
}

TEST_CASE("an exception carries its code and default texts through a copy") {
    const COrvoException thrown(ERROR_INVALID_PARAMETER);
    const COrvoException copy = thrown;
    for (const COrvoException* exception : {&thrown, &copy}) {
        CHECK((exception->GetCode() == 87 && exception->GetValue() == 0));
        CHECK(
            (exception->GetText1() == "NULL"s && exception->GetText2() == "NULL"s && exception->GetText3() == "NULL"s));
    }
}

TEST_CASE("schema strings grow by doubling and refuse ranges beyond their end") {
    for (const auto& [count, capacity] : {std::pair{127, 128}, {128, 256}, {300, 512}}) {
        CXDString text;
        text.Reserve(count);
        CHECK(text.GetCapacity() == capacity);
    }
    CXDString text = "abcdef";
    CHECK(text.Delete(2, 3) == 3);
    CHECK(text.Equals(L"abf"));
    CHECK(Thrown([&] { text.Delete(4, 3); }) == E_INVALIDARG);
    CHECK(Thrown([&] { text.Mid(1, INT_MAX); }) == E_INVALIDARG);
    CHECK(Thrown([&] { text.Assign(nullptr); }) == E_FAIL);

    wchar_t buffer[3];
    CHECK(Thrown([&] { CopyWideN(buffer, 2, L"abc", 3); }) == HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
    CHECK(Thrown([&] { CopyWideN(nullptr, 3, L"ab", 2); }) == E_INVALIDARG);
    CHECK(Thrown([&] { CopyNarrowToWideN(buffer, 2, "ab", 2); }) == E_FAIL);
    CHECK(Thrown([&] { CopyNarrowToWideN(buffer, 3, "ab", 2); }) == S_OK);
    CHECK(buffer == L"ab"s);

    const std::wstring longText(1000, L'x');
    text.Format(L"%s %.2f", longText.c_str(), 8.5);
    CHECK(text.GetChars() == longText + L" 8.50");
}

TEST_CASE("a text freed without an owner leaves no pointer behind") {
    BSTR text = MakeBstr(L"ab").release();
    FreeBstr(&text);
    CHECK(text == nullptr);
    FreeBstr(&text);
    FreeBstr(nullptr);
}

TEST_CASE("tokens are split at the whole delimiter") {
    const CXDString text = L", , a,b, , c";
    std::vector<std::wstring> tokens;
    for (int position = 0; position >= 0;)
        tokens.push_back(text.Tokenize(L", ", position).GetChars());
    CHECK(tokens == std::vector{L"a,b"s, L"c"s, L""s});
}

TEST_CASE("texts come in the user's language or a dialect of it or English") {
    const std::pair<LANGID, std::wstring> cases[] = {
        {1033, L"Cancel"}, {1031, L"Abbrechen"}, {2055, L"Abbrechen"}, {1041, L"Cancel"}};
    const UniqueModule module(LoadLibraryExW(StringModule().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    for (const auto& [language, expected] : cases) {
        const auto user = PretendUiLanguage(language);
        CHECK(CStringDll(StringModule().c_str()).GetText(kCancel) == expected);
        wchar_t cut[4] = {};
        CHECK(LoadStringFromDll(module.get(), kCancel, cut, 4) == expected.size());
        CHECK(cut == expected.substr(0, 3));
    }
}

TEST_CASE("the shared string loader copies only whole texts and lives until its last release") {
    StringDllReference first(AcquireStringDll(StringModule().c_str()));
    StringDllReference second(AcquireStringDll(L"ignored.dll"));
    first.reset();

    wchar_t text[7] = L"?";
    DWORD length = 0;
    CHECK(second->LoadString(kCancel, text, 6, &length) == kFailure);
    CHECK(length == 6);
    CHECK(second->LoadString(65000, text, 7) == kFailure);
    CHECK(text == L"?"s);
    CHECK(second->LoadString(kCancel, text, 7) == kSuccess);
    CHECK(text == L"Cancel"s);
    CHECK(second->LoadString(0, text, 7) == kSuccess);
    CHECK(text == L""s);

    second.reset();
    ReleaseStringDll();
    CStringDll* loader = nullptr;
    CHECK(GetStringDll(&loader) == kFailure);
}

TEST_CASE("the host program is named unless it is the spooler") {
    char name[16] = "unchanged";
    DWORD length = 0;
    {
        const auto host = PretendHostProgram(L"C:\\Windows\\SPOOLSV.exe");
        CHECK(GetHostExeName(name, sizeof name, &length) == kSuccess);
        CHECK(name == "unchanged"s);
        CHECK(length == 11);
    }
    const auto host = PretendHostProgram(L"C:\\Office\\notes,writer.exe");
    CHECK(GetHostExeName(name, sizeof name, &length) == kSuccess);
    CHECK(name == "writer.exe"s);
    CHECK(GetHostExePath(name, sizeof name, &length) == kInsufficientBuffer);
    CHECK(length == 26);
    CHECK(ExtractFileName("C:\\a\\bc\\\\", nullptr, 1, &length) == kInsufficientBuffer);
    CHECK(length == 2);
}
