#include "printpreviewer/preview_texts.h"

#include "common/critical_section.h"
#include "common/module.h"
#include "common/string_dll.h"
#include "common/text.h"
#include "printpreviewer/resources/ids.h"

namespace {

constexpr int kTextSize = 520;

CriticalSection stringModuleLock;
UniqueModule stringModule;

}  // namespace

void LoadStringModule(const wchar_t* path) {
    const std::lock_guard lock(stringModuleLock);
    if (!stringModule && *path)
        stringModule.reset(LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE));
}

std::wstring LocalizedText(PreviewText id, const std::wstring& whenMissing) {
    const std::lock_guard lock(stringModuleLock);
    wchar_t text[kTextSize];
    return LoadStringFromDll(stringModule.get(), static_cast<DWORD>(id), text, kTextSize) > 0 ? text : whenMissing;
}

std::wstring OwnText(UINT id) {
    wchar_t text[MAX_PATH] = {};
    LoadStringW(ThisModule(), id, text, MAX_PATH);
    return text;
}

std::wstring FillNumbers(std::wstring pattern, std::initializer_list<int> numbers) {
    constexpr std::wstring_view kMark = L"%d";
    for (const int number : numbers) {
        if (const size_t mark = pattern.find(kMark); mark != std::wstring::npos)
            pattern.replace(mark, kMark.size(), Format(L"%d", number));
    }
    return pattern;
}

void ShowErrorBox(DWORD error) {
    constexpr DWORD kFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    wchar_t text[kTextSize] = {};
    // Windows need not have its messages in the language of the user's locale.
    if (!FormatMessageW(kFlags, nullptr, error, LANGIDFROMLCID(GetThreadLocale()), text, kTextSize, nullptr))
        FormatMessageW(kFlags, nullptr, error, 0, text, kTextSize, nullptr);
    MessageBoxW(nullptr, text, OwnText(IDS_ERROR_CAPTION).c_str(), MB_ICONERROR);
}
