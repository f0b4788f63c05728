/*
 * Installs a printer with its driver into Wine's spooler for as long as an object lives, and fills
 * in what that spooler lacks or does slowly. The first printer to stand clears the traces of
 * earlier runs and installs the driver; printers added beside it share that driver. Before
 * anything else the constructor sets overrides on the spooler's client calls. Those for opening
 * and closing keep a table of printer handles up to date, and those for printer data answer from
 * registry keys held open in that table, or pass the call on to Wine.
 */
#include "standin/system/installed_printer.h"

#include <map>
#include <vector>

#include "common/critical_section.h"
#include "common/driver_ini.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "common/system_info.h"
#include "common/text.h"
#include "common/user_settings.h"
#include "standin/loader/import_patcher.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kDriverName[] = L"Korvane Orvo";
constexpr wchar_t kIniFile[] = L"orvo.ini";
constexpr wchar_t kDriverDataKey[] = L"PrinterDriverData";

// How many printers stand at present. At zero the next constructor cleans the machine and installs
// the driver again.
int installedPrinters = 0;

// For the spooler's structures, whose fields are pointers to non-const text even where the text is
// just read.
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
    // With an error code, a folder that does not exist gives an empty loop instead of an
    // exception.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        // DeleteFileW refuses a read-only file, so the attribute goes first.
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(entry.path().c_str());
    }
}

void CleanMachine() {
    // A static's initializer runs once in a process, so later calls leave the temporary folder
    // alone, with whatever the process has put there since. The rest below is cleared on each
    // call.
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
    // The setup's own files come first, because the first file of a name wins in the copying
    // below.
    std::vector<Path> files = setup.ownFiles;
    for (const auto& entry : fs::directory_iterator(BuiltDriverFolder())) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }

    const Path folder = UploadFolder();
    fs::create_directories(folder);
    // Subfolders survive this, as DeleteFileW does not remove folders.
    DeleteFilesIn(folder);
    std::wstring names;
    for (const Path& file : files) {
        // TRUE makes the copy fail when the name is already there. A built file that shares its
        // name with one of the setup's own is thus skipped, and its name is not listed twice.
        if (CopyFileW(file.c_str(), (folder / file.filename()).c_str(), TRUE))
            names += file.filename().native() + L'\0';
        else
            Require(GetLastError() == ERROR_FILE_EXISTS, "copying " + Narrow(file.native(), CP_UTF8));
    }
    // With files a.dll and b.ini this holds "a.dll\0b.ini\0". The string's own terminator adds the
    // second zero that ends such a list.
    return names;
}

void InstallDriver(const PrinterSetup& setup) {
    // Must outlive the AddPrinterDriverExW call, since the record points into it.
    std::wstring dependentFiles = UploadFiles(setup);
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = Writable(kDriverName);
    // One module serves as both the rendering and the configuration part.
    driver.pDriverPath = driver.pConfigFile = Writable(setup.configFile.c_str());
    driver.pDataFile = Writable(kIniFile);
    driver.pDependentFiles = dependentFiles.data();
    driver.pDefaultDataType = Writable(L"RAW");
    Require(AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_ALL_FILES),
            "AddPrinterDriverExW");
}

// The printer's name from its level-4 record, which the spooler reads with the least work; `getPrinter`
// reads the record.
std::wstring PrinterNameOf(HANDLE printer, decltype(&GetPrinterW) getPrinter = GetPrinterW) {
    // Room for the record and its two names, the printer's and its server's.
    std::vector<BYTE> record(sizeof(PRINTER_INFO_4W) + 2 * MAX_PATH * sizeof(wchar_t));
    // Receives the size the record takes when the buffer is too small, for the one retry. Any
    // other failure, or a second one, gives an empty name.
    DWORD needed = 0;
    const auto read = [&] { return getPrinter(printer, 4, record.data(), static_cast<DWORD>(record.size()), &needed); };
    if (!read()) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return {};
        record.resize(needed);
        if (!read())
            return {};
    }
    // The name lies inside the buffer that the record came in, so it is answered as a string of
    // its own.
    const wchar_t* name = reinterpret_cast<const PRINTER_INFO_4W*>(record.data())->pPrinterName;
    return name ? name : L"";
}

// Wine's spooler opens the printers' key, the printer's and the asked one anew for every value it reads or
// writes; a spooler keeps them at hand. This keeps a printer's keys open for the life of its handle and
// answers as Wine's own calls do. Anything else, and a key that was removed under it, goes to Wine. It
// calls the registry as Wine's spooler does, past the overrides, so a test's failing registry call
// strikes no more often than before.
class PrinterKeys : Pinned {
public:
    // Never deleted, so handles can still be closed while the process's statics are being
    // destroyed.
    static PrinterKeys& Instance() {
        static auto* keys = new PrinterKeys;
        return *keys;
    }

    template <typename Next>
    DWORD Get(Next next, HANDLE printer, const wchar_t* key, const wchar_t* name, DWORD* type, BYTE* data, DWORD size,
              DWORD* needed) {
        // The size is passed in and out through this pointer, so a call without it is left to
        // Wine.
        if (!needed)
            return next();
        // The query may overwrite the size even when Wine has to answer after all; the caller's
        // value is then put back first.
        const DWORD before = *needed;
        const auto answer = WithKey(printer, key, false, [&](HKEY opened) {
            *needed = size;
            const LONG error = queryValue_(opened, name, nullptr, type, data, needed);
            // The registry reports success when asked for a size alone, but a printer data call
            // reports ERROR_MORE_DATA. For a 4-byte value and no buffer, the caller gets that
            // error and a needed size of 4.
            return error == ERROR_SUCCESS && !data ? LONG{ERROR_MORE_DATA} : error;
        });
        if (answer)
            return *answer;
        *needed = before;
        return next();
    }

    template <typename Next>
    DWORD Set(Next next, HANDLE printer, const wchar_t* key, const wchar_t* name, DWORD type, const BYTE* data,
              DWORD size) {
        // Writing creates a missing key, while reading and deleting leave it missing.
        const auto answer =
            WithKey(printer, key, true, [&](HKEY opened) { return setValue_(opened, name, 0, type, data, size); });
        return answer ? *answer : next();
    }

    // Nothing when the spooler's own way is to answer.
    std::optional<DWORD> Delete(HANDLE printer, const wchar_t* key, const wchar_t* name) {
        // Holds the value's own error too, such as that of a name which does not exist; that
        // counts as answered.
        return WithKey(printer, key, false, [&](HKEY opened) { return deleteValue_(opened, name); });
    }

    void Forget(HANDLE printer) {
        const std::lock_guard lock(lock_);
        if (const auto found = printers_.find(printer); found != printers_.end()) {
            Close(found->second);
            printers_.erase(found);
        }
    }

    // Only a handle of a printer named plainly is answered here: not the server's, a job's or a port's.
    void Remember(HANDLE printer, const wchar_t* name) {
        // "Office" is plain; "Office, Job 3" and "\\server\Office" are not.
        const bool plain = name && *name && !std::wcschr(name, L',') && name[0] != L'\\';
        const std::lock_guard lock(lock_);
        // Indexing makes an entry if there is none; closing that does nothing. If the handle's
        // number is in the table already, the keys held under it are released before the new name
        // takes over.
        Close(printers_[printer]);
        // An empty name is kept on purpose: it marks the handle as known and left to Wine, so Find
        // does not ask the spooler for its name.
        printers_[printer].name = plain ? name : L"";
    }

private:
    // The keys held for one handle. Both they and the subkeys are opened at their first use, and a
    // null key means not open.
    struct Printer {
        std::wstring name;
        HKEY key = nullptr;
        std::map<std::wstring, HKEY> subkeys;
    };

    template <typename Function>
    static Function System(const char* name) {
        return reinterpret_cast<Function>(FindSystemFunction(name));
    }

    // Nothing when Wine is to answer. A key removed under the handle is forgotten and left to Wine.
    template <typename Use>
    std::optional<DWORD> WithKey(HANDLE printer, const wchar_t* key, bool create, Use use) {
        if (!key)
            return std::nullopt;
        // Held until the use is over, so that another thread's Forget cannot close a key in the
        // middle of a query. A caller's fallback to Wine runs after it is released.
        const std::lock_guard lock(lock_);
        Printer* known = Find(printer);
        if (known->name.empty())
            return std::nullopt;
        // Reached at the first use, and again after Close has dropped the keys of a removed
        // printer.
        if (!known->key && openKey_(HKEY_LOCAL_MACHINE, PrinterKeyPath(known->name).c_str(), 0, KEY_ALL_ACCESS,
                                    &known->key) != ERROR_SUCCESS) {
            known->key = nullptr;
            return std::nullopt;
        }
        LONG error = ERROR_SUCCESS;
        // A reference into the map, which adds a null entry for a new name. It is invalid once
        // Close clears the map or the entry is erased, so both paths below return without touching
        // it again.
        HKEY& subkey = known->subkeys[key];
        if (!subkey) {
            // Relative to the printer's key, so just the last step of the path is opened.
            error = create ? createKey_(known->key, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &subkey, nullptr)
                           : openKey_(known->key, key, 0, KEY_ALL_ACCESS, &subkey);
            if (error != ERROR_SUCCESS)
                subkey = nullptr;
        }
        if (subkey)
            error = use(subkey);
        // May come from opening the subkey or from using it. All of the handle's keys are dropped,
        // and the next call opens them afresh, by which time the printer's key may exist again.
        if (error == ERROR_KEY_DELETED) {
            Close(*known);
            return std::nullopt;
        }
        if (!subkey) {
            // Takes out the null entry, so a key that is created later is looked for again.
            known->subkeys.erase(key);
            // A missing key is Wine's answer too; another failure of ours may not be.
            return error == ERROR_FILE_NOT_FOUND ? std::optional<DWORD>(error) : std::nullopt;
        }
        // With an open key, the error of the use itself is the answer, for instance
        // ERROR_MORE_DATA for a buffer that is too small.
        return static_cast<DWORD>(error);
    }

    // A handle that was opened before this began, or by AddPrinterW, is named by the spooler, once.
    Printer* Find(HANDLE printer) {
        if (const auto found = printers_.find(printer); found != printers_.end())
            return &found->second;
        // A failed lookup leaves the name empty, and the handle then stays with Wine until it is
        // closed or opened anew. Entries in a map do not move, so the pointer holds when others
        // are added.
        Printer& entry = printers_[printer];
        entry.name = PrinterNameOf(printer, getPrinter_);
        return &entry;
    }

    // Keeps the name, so the entry can open its keys again. Callers hold the lock.
    void Close(Printer& printer) {
        for (const auto& [name, subkey] : printer.subkeys)
            closeKey_(subkey);
        printer.subkeys.clear();
        if (printer.key)
            closeKey_(std::exchange(printer.key, nullptr));
    }

    const decltype(&RegOpenKeyExW) openKey_ = System<decltype(&RegOpenKeyExW)>("advapi32.dll!RegOpenKeyExW");
    const decltype(&RegCreateKeyExW) createKey_ = System<decltype(&RegCreateKeyExW)>("advapi32.dll!RegCreateKeyExW");
    const decltype(&RegQueryValueExW) queryValue_ =
        System<decltype(&RegQueryValueExW)>("advapi32.dll!RegQueryValueExW");
    const decltype(&RegSetValueExW) setValue_ = System<decltype(&RegSetValueExW)>("advapi32.dll!RegSetValueExW");
    const decltype(&RegDeleteValueW) deleteValue_ = System<decltype(&RegDeleteValueW)>("advapi32.dll!RegDeleteValueW");
    const decltype(&RegCloseKey) closeKey_ = System<decltype(&RegCloseKey)>("advapi32.dll!RegCloseKey");
    const decltype(&GetPrinterW) getPrinter_ = System<decltype(&GetPrinterW)>("winspool.drv!GetPrinterW");
    CriticalSection lock_;
    // Guarded by the lock, as are the keys inside. An entry comes from Remember or from Find, and
    // goes with Forget.
    std::map<HANDLE, Printer> printers_;
};

// Answers in full and never passes the call on. When the held keys cannot serve, as for a handle
// opened with a name that is not plain, it asks the spooler for the printer's name and opens the
// key just for this deletion.
DWORD DeleteData(HANDLE printer, const wchar_t* key, const wchar_t* name) {
    if (const auto deleted = PrinterKeys::Instance().Delete(printer, key, name))
        return *deleted;
    const std::wstring printerName = PrinterNameOf(printer);
    if (printerName.empty())
        return ERROR_INVALID_HANDLE;
    const UniqueKey data = OpenKey(HKEY_LOCAL_MACHINE, PrinterKeyPath(printerName) + L'\\' + key, KEY_SET_VALUE);
    return data ? RegDeleteValueW(data.get(), name) : ERROR_FILE_NOT_FOUND;
}

}  // namespace

InstalledPrinter::InstalledPrinter(PrinterSetup setup) : setup_(std::move(setup)) {
    // Comes before the first spooler call here, so the overrides are in place for what follows.
    CompleteSpooler();
    // Cleaning beside a standing printer would remove its files and registry keys. A printer added
    // later therefore uses the driver already there, and its own setup's files are not uploaded.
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
    // Counted last: if a step above throws, the destructor does not run, and the count stays
    // right.
    ++installedPrinters;
}

InstalledPrinter::~InstalledPrinter() {
    // Deleting needs the handle still open; the member closes it after this body.
    DeletePrinter(printer_.get());
    --installedPrinters;
}

// Names the copy the spooler made, not the uploaded file or the built one.
Path InstalledPrinter::DriverFile(const std::wstring& name) {
    return UploadFolder() / L"3" / name;
}

UniqueModule InstalledPrinter::LoadModule(const std::wstring& name) {
    UniqueModule module(LoadLibraryW(DriverFile(name).c_str()));
    Require(static_cast<bool>(module), "loading " + Narrow(name, CP_UTF8));
    return module;
}

void InstalledPrinter::SetComponent(const wchar_t* key, const wchar_t* value) {
    // Changes the installed INI, so the built one keeps its content for the next installation.
    Require(WritePrivateProfileStringW(kComponentSection, key, value, DriverFile(kIniFile).c_str()),
            "changing the INI");
}

void CompleteSpooler() {
    // Made on the first call and never freed, so the overrides last as long as the process and
    // further calls do nothing.
    static const auto* const overrides = new Overrides{
        STANDIN_OVERRIDE(DeletePrinterDataW,
                         [](auto, HANDLE printer, LPWSTR name) { return DeleteData(printer, kDriverDataKey, name); }),
        STANDIN_OVERRIDE(DeletePrinterDataExW, [](auto, HANDLE printer, LPCWSTR key,
                                                  LPCWSTR name) { return DeleteData(printer, key, name); }),
        STANDIN_OVERRIDE(OpenPrinterW,
                         [](auto next, LPWSTR name, HANDLE* printer, PRINTER_DEFAULTSW* defaults) {
                             const BOOL opened = next(name, printer, defaults);
                             // A failed open leaves no handle to remember.
                             if (opened && printer)
                                 PrinterKeys::Instance().Remember(*printer, name);
                             return opened;
                         }),
        STANDIN_OVERRIDE(ClosePrinter,
                         [](auto next, HANDLE printer) {
                             // Before the real close: afterwards another thread could be given the
                             // same handle value, and forgetting would drop that thread's entry.
                             PrinterKeys::Instance().Forget(printer);
                             return next(printer);
                         }),
        STANDIN_OVERRIDE(GetPrinterDataExW,
                         [](auto next, HANDLE printer, LPCWSTR key, LPCWSTR name, DWORD* type, BYTE* data, DWORD size,
                            DWORD* needed) {
                             // The lambda holds Wine's own call back until it proves to be needed.
                             return PrinterKeys::Instance().Get(
                                 [&] { return next(printer, key, name, type, data, size, needed); }, printer, key, name,
                                 type, data, size, needed);
                         }),
        STANDIN_OVERRIDE(
            GetPrinterDataW,
            [](auto next, HANDLE printer, LPWSTR name, DWORD* type, BYTE* data, DWORD size, DWORD* needed) {
                // The call without a key means the driver data key, so both forms share one held
                // key.
                return PrinterKeys::Instance().Get([&] { return next(printer, name, type, data, size, needed); },
                                                   printer, kDriverDataKey, name, type, data, size, needed);
            }),
        STANDIN_OVERRIDE(SetPrinterDataExW,
                         [](auto next, HANDLE printer, LPCWSTR key, LPCWSTR name, DWORD type, BYTE* data, DWORD size) {
                             return PrinterKeys::Instance().Set(
                                 [&] { return next(printer, key, name, type, data, size); }, printer, key, name, type,
                                 data, size);
                         }),
        STANDIN_OVERRIDE(SetPrinterDataW,
                         [](auto next, HANDLE printer, LPWSTR name, DWORD type, BYTE* data, DWORD size) {
                             // Also under the driver data key, which is created if it is missing.
                             return PrinterKeys::Instance().Set([&] { return next(printer, name, type, data, size); },
                                                                printer, kDriverDataKey, name, type, data, size);
                         }),
    };
    static_cast<void>(overrides);
}

}  // namespace standin
