#include "common/string_dll.h"

#include "common/bytes.h"
#include "common/critical_section.h"
#include "common/module.h"
#include "common/system_info.h"
#include "common/text.h"

namespace {

constexpr DWORD kTextsPerBlock = 16;
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The spooler calls the plug-in on many threads at once.
CriticalSection loaderLock;
CStringDll* sharedLoader = nullptr;
int loaderReferences = 0;

struct LanguageSearch {
    LANGID wanted;
    LANGID found = kEnglish;
};

BOOL CALLBACK OnLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context) {
    auto& search = *reinterpret_cast<LanguageSearch*>(context);
    if (PRIMARYLANGID(language) != PRIMARYLANGID(search.wanted))
        return TRUE;
    search.found = language;
    return FALSE;
}

BOOL CALLBACK OnFirstBlock(HMODULE module, LPCWSTR type, LPWSTR block, LONG_PTR context) {
    EnumResourceLanguagesW(module, type, block, OnLanguage, context);
    return FALSE;
}

BOOL CALLBACK OnType(HMODULE module, LPWSTR type, LONG_PTR context) {
    if (IS_INTRESOURCE(type) ? type != RT_STRING : !EqualsNoCase(type, L"RT_STRING"))
        return TRUE;
    EnumResourceNamesW(module, type, OnFirstBlock, context);
    return FALSE;
}

// Another dialect of the user's language when the module's first block has one, else English.
LANGID FallbackLanguage(HMODULE module, LANGID uiLanguage) {
    LanguageSearch search{uiLanguage};
    EnumResourceTypesW(module, OnType, reinterpret_cast<LONG_PTR>(&search));
    return search.found;
}

// A block holds its texts one after the other, each behind its length and without a terminator.
std::wstring_view TextInBlock(ByteView block, DWORD entry) {
    ByteReader reader(block);
    while (const auto length = reader.Read<WORD>()) {
        const auto text = reader.ReadBytes(*length * sizeof(wchar_t));
        if (!text)
            break;
        if (entry-- == 0)
            return {reinterpret_cast<const wchar_t*>(text->data()), *length};
    }
    return {};
}

// Empty when there is no such text. Changes `language` when the module lacks it.
std::wstring_view FindText(HMODULE module, DWORD id, LANGID uiLanguage, LANGID& language) {
    const DWORD blockNumber = id / kTextsPerBlock + 1;
    if (!module || blockNumber > MAXWORD)
        return {};
    const auto findBlock = [&] { return FindResourceExW(module, RT_STRING, MakeIntResource(blockNumber), language); };
    HRSRC block = findBlock();
    if (!block && GetLastError() == ERROR_RESOURCE_LANG_NOT_FOUND) {
        language = FallbackLanguage(module, uiLanguage);
        block = findBlock();
    }
    const void* data = block ? LockResource(LoadResource(module, block)) : nullptr;
    return data ? TextInBlock(ViewBytes(data, SizeofResource(module, block)), id % kTextsPerBlock)
                : std::wstring_view();
}

}  // namespace

CStringDll::CStringDll(const wchar_t* path)
    : lookupLanguage_(GetUiLanguage()),
      uiLanguage_(lookupLanguage_),
      module_(path ? LoadLibraryExW(path, nullptr, DONT_RESOLVE_DLL_REFERENCES) : nullptr) {}

EngineStatus CStringDll::LoadString(DWORD id, wchar_t* buffer, DWORD size, DWORD* length) {
    if (id == 0) {
        if (buffer)
            CopyText({buffer, size}, L"");
        return kSuccess;
    }
    const EngineStatus status = LoadStringFromDll(id, buffer, size);
    if (status != kSuccess && length)
        *length = size;
    return status;
}

EngineStatus CStringDll::LoadStringFromDll(DWORD id, wchar_t* buffer, DWORD& size) {
    const std::wstring_view text = FindText(module_.get(), id, uiLanguage_, lookupLanguage_);
    if (text.empty())
        return kFailure;
    const DWORD room = std::exchange(size, static_cast<DWORD>(text.size()));
    return StatusOf(buffer && text.size() < room && CopyText({buffer, room}, text));
}

std::wstring CStringDll::GetText(DWORD id) {
    return std::wstring(FindText(module_.get(), id, uiLanguage_, lookupLanguage_));
}

CStringDll* AcquireStringDll(const wchar_t* path) {
    const std::lock_guard lock(loaderLock);
    if (!sharedLoader)
        sharedLoader = new (std::nothrow) CStringDll(path);
    if (sharedLoader)
        ++loaderReferences;
    return sharedLoader;
}

EngineStatus GetStringDll(CStringDll** loader) {
    const std::lock_guard lock(loaderLock);
    if (!loader || !sharedLoader)
        return kFailure;
    *loader = sharedLoader;
    return kSuccess;
}

void ReleaseStringDll() {
    const std::lock_guard lock(loaderLock);
    if (loaderReferences == 0 || --loaderReferences > 0)
        return;
    delete std::exchange(sharedLoader, nullptr);
    Trace(L"String Dll freed");
}

int LoadStringFromDll(HMODULE module, DWORD id, wchar_t* buffer, int size) {
    const LANGID uiLanguage = GetUiLanguage();
    LANGID language = uiLanguage;
    const std::wstring_view text = FindText(module, id, uiLanguage, language);
    if (text.empty() || !buffer || size <= 0)
        return 0;
    CopyText({buffer, static_cast<size_t>(size)}, text);
    return static_cast<int>(text.size());
}
