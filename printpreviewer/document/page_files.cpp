/*
 * Builds the paths of a job's page bitmaps and deletes those files. Deletion lists the bitmaps in
 * the folder, takes a number from each name, and rebuilds the full name from the job id and that
 * number to see whether the file belongs to the job.
 */
#include "printpreviewer/document/page_files.h"

#include <shlobj.h>

#include "common/owners.h"
#include "printpreviewer/document/sheet_order.h"

namespace {

std::wstring PathInPageFolder(const std::wstring& name) {
    wchar_t folder[MAX_PATH] = {};
    // S_FALSE, the answer for a folder that does not exist, counts as failure too.
    if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_DEFAULT, folder) != S_OK)
        return {};
    return folder + (L"\\" + name);
}

// The last run of digits in a name, or 0.
int LastNumberIn(std::wstring_view name) {
    constexpr wchar_t kDigits[] = L"0123456789";
    constexpr size_t kMostDigits = 9;
    // "a12_34.bmp" is cut to "a12_34", and the run after the underscore gives 34. Without a digit
    // npos + 1 is 0, which empties the name. Nine digits at most keep the number within an int.
    name = name.substr(0, name.find_last_of(kDigits) + 1);
    int number = 0;
    for (const wchar_t digit : name.substr(name.find_last_not_of(kDigits) + 1, kMostDigits))
        number = number * 10 + (digit - L'0');
    return number;
}

}  // namespace

std::wstring PageBitmapPath(const CPreviewDocument& document, int fileNumber) {
    return PathInPageFolder(PageBitmapFileName(document.Settings().jobId, fileNumber));
}

// Goes by the files that exist: a long job in many copies has millions of numbers.
void DeletePageBitmaps(const CPreviewDocument& document) {
    const int highest = HighestFileNumber(document);
    WIN32_FIND_DATAW found;
    const UniqueFind search(FindFirstFileW(PathInPageFolder(L"*.bmp").c_str(), &found));
    for (bool more = static_cast<bool>(search); more; more = FindNextFileW(search.get(), &found)) {
        const int number = LastNumberIn(found.cFileName);
        if (number >= 1 && number <= highest &&
            EqualsNoCase(found.cFileName, PageBitmapFileName(document.Settings().jobId, number)))
            DeleteFileW(PageBitmapPath(document, number).c_str());
    }
}
