// Stands in for the auto-configuration library. Its configuration file is an INI with a section for each
// feature, named by its group and the options that open it:
//
//     [printing/Duplex]
//     option=MANUAL
//     offers=FALSE,MANUAL
//     lock=true
//
//     [printing/Duplex(MANUAL)/DuplexEdge]
//     option=ShortEdge

#include <windows.h>

#include <string>
#include <vector>

#include "common/guarded.h"
#include "common/text.h"

namespace {

// Follows each token of a list, the last one too: FALSE and MANUAL are passed as
// FALSE]@[MANUAL]@[.
constexpr std::wstring_view kSeparator = L"]@[";
constexpr std::wstring_view kRoot = L"current/";

// Set by ZELStartConfig, cleared by ZELEndConfig and read by each lookup in between.
std::wstring configFile;

// Drops the path up to and including the root and turns square brackets, which would end an INI
// section header, into round ones: x/current/printing/Duplex[MANUAL]/DuplexEdge becomes
// printing/Duplex(MANUAL)/DuplexEdge. A path without the root gives an empty name.
std::wstring SectionOf(std::wstring path) {
    const size_t root = path.find(kRoot);
    path.erase(0, root == path.npos ? path.npos : root + kRoot.size());
    std::ranges::replace(path, L'[', L'(');
    std::ranges::replace(path, L']', L')');
    return path;
}

std::wstring ReadKey(const wchar_t* path, const wchar_t* key) {
    wchar_t value[1024];
    GetPrivateProfileStringW(SectionOf(path).c_str(), key, L"", value, std::size(value), configFile.c_str());
    return value;
}

// Finds the direct children of a context. For printing, the section printing/Duplex gives Duplex,
// while printing/Duplex(MANUAL)/DuplexEdge is passed over for its further slash.
std::vector<std::wstring> FeaturesIn(const wchar_t* context) {
    std::vector<wchar_t> sections(16384);
    GetPrivateProfileSectionNamesW(sections.data(), static_cast<DWORD>(sections.size()), configFile.c_str());
    const std::wstring prefix = SectionOf(context) + L'/';
    std::vector<std::wstring> names;
    // The names lie one after another, each with its null, and an empty one ends them.
    for (std::wstring_view name = sections.data(); !name.empty(); name = name.data() + name.size() + 1) {
        if (name.starts_with(prefix) && name.find(L'/', prefix.size()) == name.npos)
            names.emplace_back(name.substr(prefix.size()));
    }
    return names;
}

// The blanks that the caller's buffer comes with tell its size.
BOOL WriteList(wchar_t* list, const std::vector<std::wstring>& tokens) {
    // An empty list still gets one separator, so ZELEnumListToken first yields an empty token and
    // then FALSE.
    std::wstring text(tokens.empty() ? kSeparator : L"");
    for (const std::wstring& token : tokens)
        text.append(token).append(kSeparator);
    // A buffer of 99 blanks and a null counts as 100 characters. A list that holds no text would
    // leave room for the null alone.
    return CopyText({list, std::wcslen(list) + 1}, text);
}

}  // namespace

extern "C" {

HRESULT WINAPI DllRegisterServer() {
    return S_OK;
}

HRESULT WINAPI DllUnregisterServer() {
    return S_OK;
}

BOOL WINAPI ZELStartConfig(const wchar_t* file, int, const wchar_t*, int) {
    // The file has to exist; otherwise the earlier configuration stays in force.
    return GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES && Guarded([&] { configFile = file; });
}

BOOL WINAPI ZELEndConfig() {
    configFile.clear();
    return TRUE;
}

int WINAPI ZELCountChildElements(const wchar_t* context, const wchar_t*) {
    return Guarded(0, [&] { return static_cast<int>(FeaturesIn(context).size()); });
}

BOOL WINAPI ZELEnumFeatures(const wchar_t* context, wchar_t* list) {
    return Guarded(FALSE, [&] { return WriteList(list, FeaturesIn(context)); });
}

BOOL WINAPI ZELEnumOptions(const wchar_t* feature, wchar_t* list) {
    return Guarded(FALSE, [&] {
        std::vector<std::wstring> options;
        // With FALSE,MANUAL the first round takes FALSE and erases six characters. The last round
        // asks to erase one more than is left, which erase cuts to the length, and the loop ends.
        for (std::wstring rest = ReadKey(feature, L"offers"); !rest.empty(); rest.erase(0, options.back().size() + 1))
            options.push_back(rest.substr(0, rest.find(L',')));
        return WriteList(list, options);
    });
}

// Moves the first token out of the list, so a caller repeats the call until it returns FALSE. The
// token's buffer must hold MAX_PATH characters.
BOOL WINAPI ZELEnumListToken(wchar_t* token, wchar_t* list) {
    const std::wstring_view text = list;
    const size_t end = text.find(kSeparator);
    if (end == text.npos)
        return FALSE;
    CopyText({token, MAX_PATH}, text.substr(0, end));
    const std::wstring_view rest = text.substr(end + kSeparator.size());
    // Source and target overlap, hence the move. The extra character is the list's terminating
    // null.
    std::wmemmove(list, rest.data(), rest.size() + 1);
    return TRUE;
}

BOOL WINAPI ZELGetNamedFeatureAttribute(const wchar_t* feature, const wchar_t* name, wchar_t* value) {
    // A missing key reads as empty text, and an empty value is reported as FALSE.
    return Guarded([&] { CopyText({value, MAX_PATH}, ReadKey(feature, name)); }) && *value;
}

BOOL WINAPI ZELGetPRV(const wchar_t* feature, wchar_t* option) {
    return ZELGetNamedFeatureAttribute(feature, L"option", option);
}

BOOL WINAPI ZELSetContext() {
    return FALSE;
}
}
