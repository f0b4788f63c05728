#include "standin/system/installed_printer.h"

#include <vector>

#include "common/driver_ini.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "common/system_info.h"
#include "common/text.h"
#include "common/user_settings.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kDriverName[] = L"Korvane Orvo";
constexpr wchar_t kIniFile[] = L"orvo.ini";
constexpr wchar_t kDriverDataKey[] = L"PrinterDriverData";

int installedPrinters = 0;

wchar_t* Writable(const wchar_t* text) {
    return const_cast<wchar_t*>(text);
}

// Where a driver's files are put for AddPrinterDriverW, which copies them to the subfolder "3".
Path UploadFolder() {
    wchar_t folder[MAX_PATH];
    DWORD needed = 0;
    Require(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed),
            "GetPrinterDriverDirectoryW");
    return folder;
}

// Files that are in use stay.
void DeleteFilesIn(const Path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(entry.path().c_str());
    }
}

void CleanMachine() {
    static const bool isTemporaryFolderClean = (DeleteFilesIn(TemporaryFolder()), true);
    static_cast<void>(isTemporaryFolderClean);
    DeleteFilesIn(UploadFolder() / L"3");
    DeleteRegistryTree(HKEY_CURRENT_USER, kMakerKey);
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, kMakerKey);
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, PrinterKeyPath(L""));
    DeleteRegistryTree(HKEY_CURRENT_USER, PrinterKeyPath(L""));
}

// Uploads the files and answers the list of their names, each with its terminator.
std::wstring UploadFiles(const PrinterSetup& setup) {
    std::vector<Path> files = setup.ownFiles;
    for (const auto& entry : fs::directory_iterator(BuiltDriverFolder())) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }

    const Path folder = UploadFolder();
    fs::create_directories(folder);
    DeleteFilesIn(folder);
    std::wstring names;
    for (const Path& file : files) {
        if (CopyFileW(file.c_str(), (folder / file.filename()).c_str(), TRUE))
            names += file.filename().native() + L'\0';
        else
            Require(GetLastError() == ERROR_FILE_EXISTS, "copying " + Narrow(file.native(), CP_UTF8));
    }
    return names;
}

void InstallDriver(const PrinterSetup& setup) {
    std::wstring dependentFiles = UploadFiles(setup);
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = Writable(kDriverName);
    driver.pDriverPath = driver.pConfigFile = Writable(setup.configFile.c_str());
    driver.pDataFile = Writable(kIniFile);
    driver.pDependentFiles = dependentFiles.data();
    driver.pDefaultDataType = Writable(L"RAW");
    Require(AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_ALL_FILES),
            "AddPrinterDriverExW");
}

// The printer's name from its level-4 record, which the spooler reads with the least work.
std::wstring PrinterNameOf(HANDLE printer) {
    std::vector<BYTE> record(sizeof(PRINTER_INFO_4W) + 2 * MAX_PATH * sizeof(wchar_t));
    DWORD needed = 0;
    const auto read = [&] {
        return GetPrinterW(printer, 4, record.data(), static_cast<DWORD>(record.size()), &needed);
    };
    if (!read()) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return {};
        record.resize(needed);
        if (!read())
            return {};
    }
    const wchar_t* name = reinterpret_cast<const PRINTER_INFO_4W*>(record.data())->pPrinterName;
    return name ? name : L"";
}

DWORD DeleteData(HANDLE printer, const wchar_t* key, const wchar_t* name) {
    const std::wstring printerName = PrinterNameOf(printer);
    if (printerName.empty())
        return ERROR_INVALID_HANDLE;
    const UniqueKey data = OpenKey(HKEY_LOCAL_MACHINE, PrinterKeyPath(printerName) + L'\\' + key, KEY_SET_VALUE);
    return data ? RegDeleteValueW(data.get(), name) : ERROR_FILE_NOT_FOUND;
}

}  // namespace

InstalledPrinter::InstalledPrinter(PrinterSetup setup) : setup_(std::move(setup)) {
    CompleteSpooler();
    if (installedPrinters == 0) {
        CleanMachine();
        InstallDriver(setup_);
    }
    PRINTER_INFO_2W info = {};
    info.pPrinterName = setup_.name.data();
    info.pPortName = setup_.port.data();
    info.pDriverName = Writable(kDriverName);
    info.pPrintProcessor = Writable(L"WinPrint");
    info.pDatatype = Writable(L"RAW");
    info.Attributes = setup_.attributes;
    printer_.reset(AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info)));
    Require(static_cast<bool>(printer_), "AddPrinterW");
    // Windows gives every printer this key.
    CreateKey(HKEY_LOCAL_MACHINE, PrinterKeyPath(setup_.name) + L'\\' + kDriverDataKey, KEY_READ);
    ++installedPrinters;
}

InstalledPrinter::~InstalledPrinter() {
    DeletePrinter(printer_.get());
    --installedPrinters;
}

Path InstalledPrinter::DriverFile(const std::wstring& name) {
    return UploadFolder() / L"3" / name;
}

UniqueModule InstalledPrinter::LoadModule(const std::wstring& name) {
    UniqueModule module(LoadLibraryW(DriverFile(name).c_str()));
    Require(static_cast<bool>(module), "loading " + Narrow(name, CP_UTF8));
    return module;
}

void InstalledPrinter::SetComponent(const wchar_t* key, const wchar_t* value) {
    Require(WritePrivateProfileStringW(kComponentSection, key, value, DriverFile(kIniFile).c_str()),
            "changing the INI");
}

void CompleteSpooler() {
    static const auto* const overrides = new Overrides{
        STANDIN_OVERRIDE(DeletePrinterDataW,
                         [](auto, HANDLE printer, LPWSTR name) { return DeleteData(printer, kDriverDataKey, name); }),
        STANDIN_OVERRIDE(DeletePrinterDataExW, [](auto, HANDLE printer, LPCWSTR key,
                                                  LPCWSTR name) { return DeleteData(printer, key, name); }),
    };
    static_cast<void>(overrides);
}

}  // namespace standin
