#include "printpreviewer/window/outside_tools.h"

#include "common/driver_ini.h"
#include "common/spooler.h"
#include "printpreviewer/preview_texts.h"

namespace {

constexpr size_t kCommandLineSize = 256;

std::wstring PathBesideDriver(const std::wstring& printerName, ACCESS_MASK access, const wchar_t* fileName) {
    const UniquePrinter printer = OpenPrinterWithAccess(printerName.c_str(), access);
    return printer ? GetDriverFilePath(printer.get(), fileName) : std::wstring();
}

// The library is only looked for: no enhancement is defined for a preview's pages.
class CImageEnhancer {
public:
    bool Load(const std::wstring& path) {
        if (!path.empty())
            library_.reset(LoadLibraryW(path.c_str()));
        return library_ && GetProcAddress(library_.get(), "ZVApiCreate");
    }

    bool Process(const PreviewPage&) const { return false; }

private:
    UniqueModule library_;
};

}  // namespace

void StartColorUtility(const std::wstring& printerName, const std::wstring& argument) {
    const std::wstring path = PathBesideDriver(printerName, PRINTER_ALL_ACCESS, COLOR_UTILITY_FILE);
    if (path.empty())
        return;
    wchar_t commandLine[kCommandLineSize];
    CopyText(commandLine, L"\"" + path + L"\" " + argument);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (CreateProcessW(path.c_str(), commandLine, nullptr, nullptr, FALSE, INHERIT_CALLER_PRIORITY, nullptr, nullptr,
                       &startup, &started)) {
        const UniqueHandle process(started.hProcess);
        const UniqueHandle thread(started.hThread);
    }
}

bool RunImageEnhancement(const CPreviewDocument& document) {
    CImageEnhancer enhancer;
    if (!enhancer.Load(PathBesideDriver(document.Info().printerName, PRINTER_ACCESS_USE, IMAGE_ENHANCER_FILE))) {
        ShowErrorBox(ERROR_MOD_NOT_FOUND);
        return false;
    }
    bool changed = false;
    for (int page = 0; page < document.PageCount(); ++page)
        changed |= enhancer.Process(document.Page(page));
    return changed;
}
