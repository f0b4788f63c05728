/*
 * Finds the compiled help file for a printer's driver in the UI language and keeps an extracted
 * copy in the temporary folder. GetPath looks for the cabinet among the driver's dependent files,
 * builds the help file's name from the cabinet's name and the language code, and extracts only
 * when the two files' times differ. Extraction ends by stamping the cabinet's time on the copy,
 * which the next call compares. One lock covers the check, the extraction and the set that owns
 * the returned paths.
 */
#include "uiplugin/shell/help_file.h"

#include <setupapi.h>

#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/spooler.h"
#include "common/system_info.h"
#include "common/text.h"

namespace {

// Must stay in upper case, because CabinetName searches a path that ToUpper has already converted.
constexpr wchar_t kCabinetMark[] = L"QKFHL";
constexpr WORD kAnyDialect = 0;

// Row order matters where a language has several rows. GetLanguageCode remembers the latest row
// whose primary language matches, so the last Chinese row, HT, decides for a Chinese dialect that
// is not listed.
constexpr struct {
    WORD primary;
    const wchar_t* code;
    WORD dialect = kAnyDialect;
} kHelpLanguages[] = {
    {LANG_NEUTRAL, L"EN"},
    {LANG_ARABIC, L"AR"},
    {LANG_CATALAN, L"CA"},
    {LANG_CHINESE, L"HC", SUBLANG_CHINESE_SIMPLIFIED},
    {LANG_CHINESE, L"HT", SUBLANG_CHINESE_HONGKONG},
    {LANG_CHINESE, L"HC", SUBLANG_CHINESE_SINGAPORE},
    {LANG_CHINESE, L"HT", SUBLANG_CHINESE_MACAU},
    {LANG_CHINESE, L"HT", SUBLANG_CHINESE_TRADITIONAL},
    {LANG_CZECH, L"CS"},
    {LANG_DANISH, L"DA"},
    {LANG_GERMAN, L"DE"},
    {LANG_GREEK, L"EL"},
    {LANG_ENGLISH, L"EN"},
    {LANG_SPANISH, L"ES"},
    {LANG_FINNISH, L"FI"},
    {LANG_FRENCH, L"FR"},
    {LANG_HEBREW, L"HE"},
    {LANG_HUNGARIAN, L"HU"},
    {LANG_ITALIAN, L"IT"},
    {LANG_JAPANESE, L"JA"},
    {LANG_KOREAN, L"KO"},
    {LANG_DUTCH, L"NL"},
    {LANG_NORWEGIAN, L"NO"},
    {LANG_POLISH, L"PL"},
    {LANG_PORTUGUESE, L"PT"},
    {LANG_RUSSIAN, L"RU"},
    {LANG_SLOVAK, L"SK"},
    {LANG_SWEDISH, L"SV"},
    {LANG_THAI, L"TH"},
    {LANG_TURKISH, L"TR"},
};

// In upper case; empty when the driver has none.
std::wstring CabinetName(HANDLE printer) {
    const auto driver = printer ? GetDriverInfo3(printer) : nullptr;
    // pDependentFiles is a run of null-terminated strings closed by an empty one, so each step
    // goes one past the terminator.
    for (const wchar_t* file = driver ? driver->pDependentFiles : nullptr; file && *file;
         file += std::wcslen(file) + 1) {
        if (const std::wstring path = ToUpper(file); path.find(kCabinetMark) != std::wstring::npos)
            return path.substr(path.rfind(L'\\') + 1);
    }
    return {};
}

// QKFHL01.CAB holds QKFEN01.CHM. Empty for a name that is not of this form.
std::wstring HelpFileName(const std::wstring& cabinet) {
    constexpr wchar_t kSeparators[] = L"L.";
    constexpr size_t kPrefixLength = 3;
    const auto pieceAt = [&](size_t start) {
        return cabinet.substr(start, cabinet.find_first_of(kSeparators, start) - start);
    };
    // For QKFHL01.CAB the first piece is QKFH, cut to QKF, and the second is 01; with the code EN
    // between them the result is QKFEN01.CHM. An empty name gives npos throughout and so returns
    // empty.
    const size_t first = cabinet.find_first_not_of(kSeparators);
    const size_t second = cabinet.find_first_not_of(kSeparators, cabinet.find_first_of(kSeparators, first));
    if (second == std::wstring::npos)
        return {};
    return pieceAt(first).substr(0, kPrefixLength) + CHelpFile::GetLanguageCode() + pieceAt(second) + L".CHM";
}

std::wstring InstalledPath(const std::wstring& name) {
    wchar_t folder[MAX_PATH];
    DWORD needed = 0;
    // The size is in bytes, not characters. On failure the path is empty, so no cabinet time can
    // be read and the copy does not count as current.
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed))
        return {};
    return folder + (L"\\3\\" + name);
}

std::optional<FILETIME> LastWriteTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA file;
    return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file) ? std::optional(file.ftLastWriteTime)
                                                                            : std::nullopt;
}

// An extracted copy is given the time of its cabinet.
bool IsExtractedCopyCurrent(const std::wstring& copy, const std::wstring& cabinet) {
    const auto copyTime = LastWriteTime(copy);
    const auto cabinetTime = LastWriteTime(cabinet);
    // Equality, not order: replacing the cabinet with an older one also forces a new extraction.
    return copyTime && cabinetTime && CompareFileTime(&*copyTime, &*cabinetTime) == 0;
}

struct Extraction {
    const std::wstring& name;
    const std::wstring& target;
    bool isDone = false;
};

UINT CALLBACK CabinetCallback(void* context, UINT notification, UINT_PTR parameter, UINT_PTR) {
    auto& extraction = *static_cast<Extraction*>(context);
    // What the parameter points to depends on the notification, so it is read as FILEPATHS_W only
    // here, and as FILE_IN_CABINET_INFO_W only after the test below. isDone stays false when no
    // name in the cabinet matches.
    if (notification == SPFILENOTIFY_FILEEXTRACTED)
        extraction.isDone = reinterpret_cast<FILEPATHS_W*>(parameter)->Win32Error == NO_ERROR;
    auto* file = reinterpret_cast<FILE_IN_CABINET_INFO_W*>(parameter);
    if (notification != SPFILENOTIFY_FILEINCABINET || !file || !file->NameInCabinet)
        return NO_ERROR;
    const bool isWanted = EqualsNoCase(file->NameInCabinet, extraction.name);
    return isWanted && CopyText(file->FullTargetName, extraction.target) ? FILEOP_DOIT : FILEOP_SKIP;
}

void ExtractFromCabinet(const std::wstring& name, const std::wstring& target, const std::wstring& cabinet) {
    // A copy that the help viewer has open stays, and serves until the next time.
    if (!DeleteFileW(target.c_str()) && LastWriteTime(target))
        return;
    Extraction extraction{name, target};
    SetupIterateCabinetW(cabinet.c_str(), 0, CabinetCallback, &extraction);
    const auto time = LastWriteTime(cabinet);
    // A failed extraction is removed, so that GetPath's last check does not find a partial file.
    if (!extraction.isDone || !time) {
        DeleteFileW(target.c_str());
        return;
    }
    const UniqueHandle copy(
        CreateFileW(target.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    SetFileTime(copy.get(), nullptr, nullptr, &*time);
}

}  // namespace

CHelpFile& CHelpFile::Instance() {
    static CHelpFile instance;
    return instance;
}

bool CHelpFile::GetPath(const wchar_t* printerName, const wchar_t*& path) {
    return Guarded(false, [&] {
        const std::wstring cabinetName = CabinetName(CPrinterAccess(printerName).GetHandle());
        const std::wstring name = HelpFileName(cabinetName);
        const std::wstring folder = TemporaryFolder();
        if (name.empty() || folder.empty())
            return false;
        const std::wstring cabinet = InstalledPath(cabinetName);
        const std::wstring copy = folder + name;

        const std::lock_guard lock(lock_);
        if (!IsExtractedCopyCurrent(copy, cabinet))
            ExtractFromCabinet(name, copy, cabinet);
        if (!LastWriteTime(copy))
            return false;
        // A std::set does not move its elements, and inserting a path already there returns the
        // existing one, so pointers handed out earlier stay good.
        path = paths_.insert(copy).first->c_str();
        return true;
    });
}

std::wstring CHelpFile::GetLanguageCode() {
    const LANGID language = GetUiLanguage();
    const wchar_t* nearest = L"";
    for (const auto& [primary, code, dialect] : kHelpLanguages) {
        if (primary != PRIMARYLANGID(language))
            continue;
        nearest = code;
        if (dialect == kAnyDialect || dialect == SUBLANGID(language))
            break;
    }
    return nearest;
}
