#include "bench/support/feature_load_floor.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/owners.h"
#include "common/printer_data.h"
#include "common/system_info.h"
#include "common/text.h"
#include "common/user_settings.h"
#include "standin/system/installed_printer.h"
#include "uiplugin/engine/capability_source.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

namespace {

using standin::Path;
using standin::Require;

// The columns of a statement, between its SELECT and its FROM.
std::string ColumnsOf(std::string_view select) {
    constexpr std::string_view kSelect = "SELECT ";
    return std::string(select.substr(kSelect.size(), select.find(" FROM ") - kSelect.size()));
}

// How the names of the driver's copies of its databases end.
constexpr wchar_t kCopyNameEnd[] = L".tmp.vdf";

// Where the statements of the options and of the tree have the ids of their texts.
constexpr int kOptionTextColumn = 5;
constexpr int kTreeViewTextColumn = 4;

// The capability source reads the table of features three times, for its records, its pages and its
// ticket names; one statement can read all of their columns.
const std::string kAllFeatureColumns = "SELECT " + ColumnsOf(CapabilitySql::Features) + ", " +
                                       ColumnsOf(CapabilitySql::UiInfo) + ", " + ColumnsOf(CapabilitySql::Vocabulary) +
                                       " FROM CAP_FEATURES_INFO";

// A statement, the column of its rows that holds the id of a text that the load looks up, if any, and
// whether its rows are options (CapabilitySql::AllOptions), each of which the load keeps a record of.
struct Statement {
    const char* sql;
    int textColumn = -1;
    bool keepsOptions = false;
};

// The memory of option records, kept from one load for the next up to the 2 MiB that the driver keeps of
// its own: memory that the heap maps afresh costs a page fault for every 4 KB of records, which a load need
// not pay where the one before left its records' memory.
class RecordMemory {
public:
    static void* Take() {
        if (kept_.empty())
            return ::operator new(sizeof(OptionInfo));
        void* block = kept_.back();
        kept_.pop_back();
        return block;
    }
    static void Give(void* block) {
        if ((kept_.size() + 1) * sizeof(OptionInfo) > kMostKeptBytes)
            return ::operator delete(block);
        kept_.push_back(block);
    }

private:
    static constexpr size_t kMostKeptBytes = 2 * 1024 * 1024;
    static inline std::vector<void*> kept_;
};

struct GiveRecord {
    void operator()(OptionInfo* record) const {
        record->~OptionInfo();
        RecordMemory::Give(record);
    }
};

// The options kept, and each found by its feature and its id, as the store answers an option by its id.
struct KeptOptions {
    std::vector<std::unique_ptr<OptionInfo, GiveRecord>> records;
    std::unordered_map<ULONGLONG, const OptionInfo*> byId;
};

// What the rows of a database come to. The records of the options are kept until the reading is over.
struct Reading {
    HMODULE strings;
    size_t rows = 0;
    int textColumn = -1;
    bool keepsOptions = false;
    std::wstring text = {};
    KeptOptions options = {};
};

// An option's record, empty, and filled with what its row says, as the driver hands it out. Which of the
// states a language reads costs the same; this reads the first.
void KeepOption(char** columns, KeptOptions& options) {
    constexpr int kIndexColumn = 0;
    constexpr int kIdColumn = 2;
    constexpr int kStateColumn = 7;
    constexpr int kFeatureColumn = 33;
    constexpr std::pair<wchar_t(OptionInfo::*)[kOptionTextSize], int> kTextColumns[] = {
        {&OptionInfo::OptionName, 1}, {&OptionInfo::VocabNamespace, 21}, {&OptionInfo::VocabMap, 22}};
    const auto number = [&](int column) { return columns[column] ? std::strtoul(columns[column], nullptr, 10) : 0; };
    OptionInfo& record = *options.records.emplace_back(new (RecordMemory::Take()) OptionInfo{});
    record.OptionIndex = static_cast<LONG>(number(kIndexColumn));
    record.FeatureId = number(kFeatureColumn);
    record.State = static_cast<OptionState>(number(kStateColumn));
    for (const auto& [field, column] : CapabilitySql::OptionNumberColumns)
        record.*field = number(static_cast<int>(column));
    for (const auto& [field, column] : kTextColumns) {
        if (columns[column])
            MultiByteToWideChar(CP_UTF8, 0, columns[column], -1, record.*field, kOptionTextSize - 1);
    }
    options.byId.emplace(ULONGLONG{record.FeatureId} << 32 | number(kIdColumn), &record);
}

// Opens a copy of a driver file and runs the statements on it. The copy is opened as the driver opens its
// own, as a file that nothing changes, read through a mapping, and is named as its copies end, so that the
// sweep that follows the load takes it (see SweepCopies).
void ReadCopy(const wchar_t* name, HMODULE strings, std::initializer_list<Statement> statements) {
    const Path copy = TemporaryFolder() + (L"floor-" + std::wstring(name) + kCopyNameEnd);
    CopyWhole(standin::InstalledPrinter::DriverFile(name).wstring(), copy);
    sqlite3* database = nullptr;
    const ScopeExit close([&] { sqlite3_close(database); });
    const std::string uri = "file:" + Narrow(copy.wstring(), CP_UTF8) + "?immutable=1";
    Require(sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK,
            "opening a database");
    Reading reading{.strings = strings};
    const auto read = [](void* context, int, char** columns, char**) {
        auto& reading = *static_cast<Reading*>(context);
        ++reading.rows;
        if (reading.keepsOptions)
            KeepOption(columns, reading.options);
        const char* column = reading.textColumn >= 0 ? columns[reading.textColumn] : nullptr;
        if (const UINT id = column ? std::strtoul(column, nullptr, 10) : 0; id != 0) {
            const wchar_t* text = nullptr;
            const int length = LoadStringW(reading.strings, id, reinterpret_cast<wchar_t*>(&text), 0);
            reading.text.assign(text ? text : L"", std::max(length, 0));
        }
        return 0;
    };
    constexpr char kPrepare[] = "PRAGMA mmap_size=67108864; PRAGMA schema_version";
    Require(sqlite3_exec(database, kPrepare, nullptr, nullptr, nullptr) == SQLITE_OK, kPrepare);
    for (const auto& [sql, textColumn, keepsOptions] : statements) {
        reading.textColumn = textColumn;
        reading.keepsOptions = keepsOptions;
        Require(sqlite3_exec(database, sql, read, &reading, nullptr) == SQLITE_OK, sql);
    }
    Require(reading.rows > 0, "reading a database");
}

// Every close of a product database sweeps the temporary folder of the copies that no connection holds: a
// search for their names, and the deletion of each found. The driver's closes of one load share a sweep, and
// so do the floor's.
void SweepCopies() {
    const std::wstring folder = TemporaryFolder();
    WIN32_FIND_DATAW found;
    const UniqueFind search(FindFirstFileW((folder + L'*' + kCopyNameEnd).c_str(), &found));
    Require(static_cast<bool>(search), "finding the copies");
    do {
        DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search.get(), &found));
}

// A record of the printer or its driver, asked for in one call with room enough for the sample's.
class SpoolerRecord {
public:
    template <typename Ask>
    SpoolerRecord(Ask ask, const char* what) {
        DWORD needed = 0;
        Require(ask(reinterpret_cast<BYTE*>(buffer_.data()), static_cast<DWORD>(sizeof buffer_), &needed), what);
    }
    template <typename Record>
    const Record& As() const {
        return *reinterpret_cast<const Record*>(buffer_.data());
    }

private:
    std::array<DWORD_PTR, 2048> buffer_{};
};

// A value of the printer's data, or of its key; one that is not there is an answer too. There is room
// for the largest value that the sample printer can hold.
void ReadValue(HANDLE printer, const wchar_t* key, const wchar_t* name, std::wstring* text = nullptr) {
    std::array<wchar_t, 32768> buffer;
    const auto bytes = reinterpret_cast<BYTE*>(buffer.data());
    constexpr DWORD kSize = sizeof buffer;
    DWORD type = 0;
    DWORD needed = 0;
    const DWORD error = key ? GetPrinterDataExW(printer, key, name, &type, bytes, kSize, &needed)
                            : GetPrinterDataW(printer, const_cast<wchar_t*>(name), &type, bytes, kSize, &needed);
    Require(error != ERROR_MORE_DATA, "reading a printer's value");
    if (error == ERROR_SUCCESS && text)
        text->assign(buffer.data(), wcsnlen(buffer.data(), needed / sizeof(wchar_t)));
}

// A key of the user's that a load reads whole when it is there: its values, then its subkeys' names.
void ReadUserKey(const std::wstring& path) {
    UniqueKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return;
    wchar_t name[256];
    DWORD length = static_cast<DWORD>(std::size(name));
    for (DWORD index = 0;
         RegEnumValueW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++index)
        length = static_cast<DWORD>(std::size(name));
    DWORD subkey = 0;
    while (RegEnumKeyW(key.get(), subkey, name, static_cast<DWORD>(std::size(name))) == ERROR_SUCCESS)
        ++subkey;
}

// What decides a load's result besides the databases, each read once in one call. The driver record
// lists the driver's files, among them the INI that names the databases: a load that kept their paths
// from an earlier one still looks at the INI's stamp to know they hold. The printer's smallest record that
// has them gives the name under which the user's own papers are kept, and with the port tells a queue of
// this machine from a shared one (the name of a shared one begins with its server's). The printer's
// data holds the mark of an automatically configured printer, the shared shortcuts and the GUID of the
// user's tree, which holds the user's saved settings and forms.
void ReadPrinterFacts(HANDLE printer) {
    const SpoolerRecord driver(
        [&](BYTE* buffer, DWORD size, DWORD* needed) {
            return GetPrinterDriverW(printer, nullptr, 3, buffer, size, needed);
        },
        "reading the driver record");
    const wchar_t* ini = driver.As<DRIVER_INFO_3W>().pDependentFiles;
    while (*ini && !ContainsNoCase(ini, L".ini"))
        ini += wcslen(ini) + 1;
    WIN32_FILE_ATTRIBUTE_DATA stamp;
    Require(*ini && GetFileAttributesExW(ini, GetFileExInfoStandard, &stamp), "finding the driver's INI");

    const SpoolerRecord info(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return GetPrinterW(printer, 5, buffer, size, needed); },
        "reading the printer's record");
    const std::wstring name = info.As<PRINTER_INFO_5W>().pPrinterName;
    ReadValue(printer, nullptr, PrinterValue::AutoConfigured);
    ReadValue(printer, L"QKPresetRoot\\CustomShortcutPoolData", kShortcutIndexName);
    std::wstring guid;
    ReadValue(printer, kPresetRootKey, kUserGuidValue, &guid);
    ReadUserKey(L"SOFTWARE\\Korvane\\AddNewPaper\\" + name + L"\\MediaList");
    if (guid.empty())
        return;
    const std::wstring tree = std::wstring(kMakerKey) + L'\\' + guid + L'\\';
    ReadUserKey(tree + L"RegFeatureDataStore");
    ReadUserKey(tree + L"QKCustomForms");
}

// Each option and each row of the tree that has a text of its own shows it in the user's language. The
// driver's texts module is loaded as an image whose imports are left alone, and freed with the last state
// that uses it.
UniqueModule LoadTexts() {
    UniqueModule strings(LoadLibraryExW(standin::InstalledPrinter::DriverFile(L"orvostrings.dll").c_str(), nullptr,
                                        DONT_RESOLVE_DLL_REFERENCES));
    Require(strings.get() != nullptr, "loading the texts");
    return strings;
}

}  // namespace

void CopyWhole(const std::wstring& source, const Path& copy) {
    const UniqueHandle from(
        CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    Require(from.get() != INVALID_HANDLE_VALUE && GetFileSizeEx(from.get(), &size), "opening a database");
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    Require(
        ReadFile(from.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size(),
        "reading a database");
    const UniqueHandle to(
        CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr));
    DWORD written = 0;
    Require(to.get() != INVALID_HANDLE_VALUE && WriteFile(to.get(), bytes.data(), read, &written, nullptr) &&
                written == read,
            "copying a database");
}

void LoadFeaturesFloor(const standin::InstalledPrinter& printer) {
    ReadPrinterFacts(printer.Handle());
    // Every load takes out the options that a rule withdraws, and finds the rules that can from the actions
    // that their conditions start, which reads the conditions of every rule: their rows, with the columns
    // that tell which feature of which rule each looks at, are the triggers too.
    ReadCopy(L"constraints.db", nullptr,
             {{"SELECT ConstraintID,Priority FROM CONSTRAINT_INFO ORDER BY ConstraintID"},
              {"SELECT ConstraintID,PreConditionID,FeatureID,State,OptionID,ConditionType,Operator,ActionID,Priority"
               " FROM CONSTRAINT_PRECOND_TRIGGERS"},
              {"SELECT ActionID,FeatureID,State,ActionType,OptionID,LinkedActionID,ActionData1,ActionData2,"
               "ActionData3,ByForce,Priority FROM CONSTRAINT_ACTION_INFO"}});
    const UniqueModule strings = LoadTexts();
    ReadCopy(L"capabilities.db", strings.get(),
             {{kAllFeatureColumns.c_str()},
              {.sql = CapabilitySql::AllOptions.c_str(), .textColumn = kOptionTextColumn, .keepsOptions = true},
              {CapabilitySql::TreeView, kTreeViewTextColumn}});
    SweepCopies();
}

void LoadOptionsFloor() {
    const UniqueModule strings = LoadTexts();
    ReadCopy(L"capabilities.db", strings.get(),
             {{.sql = CapabilitySql::AllOptions.c_str(), .textColumn = kOptionTextColumn, .keepsOptions = true}});
    SweepCopies();
}
