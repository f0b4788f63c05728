#include "common/module.h"

#include <sqlite3.h>

#include "common/driver_ini.h"
#include "common/product_database.h"
#include "common/system_info.h"
#include "standin/strain/resources_in_use.h"
#include "tests/common/probe/probe.h"
#include "tests/support/test.h"

using namespace standin;

namespace {

constexpr char kPapers[] = "CREATE TABLE PAPERS(Kind); INSERT INTO PAPERS VALUES ('plain'), ('photo'), ('plain')";

UniqueModule LoadProbe() {
    return UniqueModule(LoadLibraryW((ProgramFolder() / L"probe.dll").c_str()));
}

int TemporaryFiles() {
    return std::ranges::count_if(std::filesystem::directory_iterator(TemporaryFolder()),
                                 [](const auto& entry) { return entry.is_regular_file(); });
}

struct ProductFile {
    ProductFile() { RunSql(path, kPapers); }

    InstalledPrinter printer;
    ScratchFolder folder;
    Path path = folder / L"papers.db";
};

}  // namespace

TEST_CASE("an override reaches a module before it runs and by GetProcAddress and ends with its scope") {
    auto pretended = PretendWindowsVersion(kWindows2000);
    const UniqueModule probe = LoadProbe();
    REQUIRE(probe);
    const auto boundLate = FindExport<decltype(MajorVersionBoundLate)>(probe.get(), "MajorVersionBoundLate");
    CHECK(FindExport<decltype(MajorVersionAtLoad)>(probe.get(), "MajorVersionAtLoad")() == 5);
    {
        const auto newer = PretendWindowsVersion({10, 0});
        CHECK(boundLate() == 10);
    }
    CHECK(boundLate() == 5);
    pretended.reset();
    CHECK(boundLate() == 6);
}

TEST_CASE("a module reads a read-only database of an installed printer and leaves no copy") {
    const InstalledPrinter printer;
    const UniqueModule probe = LoadProbe();
    const auto countPapers = FindExport<decltype(CountPapers)>(probe.get(), "CountPapers");
    const Path file = printer.DriverFile(L"papers.db");
    printer.SetComponent(Component::CapabilityDatabase, L"papers.db");
    CHECK(countPapers(printer.Name()) == -1);

    WriteWholeFile(file, "This is a letter, and a long one, but certainly not a database.");
    CHECK(countPapers(printer.Name()) == -1);

    DeleteFileW(file.c_str());
    RunSql(file, kPapers);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    CHECK(countPapers(printer.Name()) == 2);
    CHECK(countPapers(L"No such printer") == -1);
    CHECK(TemporaryFiles() == 0);
}

TEST_CASE_FIXTURE(ProductFile, "a copy that is open survives the sweep of another, which does not try to take it") {
    UniqueDatabase first, second;
    REQUIRE(OpenProductDatabase(path.c_str(), first.put()) == SQLITE_OK);
    REQUIRE(OpenProductDatabase(path.c_str(), second.put()) == SQLITE_OK);
    CHECK(TemporaryFiles() == 2);
    int deletions = 0;
    const auto counted = STANDIN_OVERRIDE(DeleteFileW, [&](auto next, LPCWSTR file) {
        ++deletions;
        return next(file);
    });
    first.reset();
    CHECK(TemporaryFiles() == 1);
    CHECK(deletions == 1);
    CHECK(ExecProductDatabase(second.get(), "SELECT * FROM PAPERS", nullptr, nullptr, nullptr) == SQLITE_OK);
}

TEST_CASE_FIXTURE(ProductFile, "a database opens although its first name is taken or its copy is swept") {
    int copies = 0;
    bool wasSwept = false;
    const auto interfere = STANDIN_OVERRIDE(CreateFileW, [&](auto next, LPCWSTR name, DWORD access, DWORD sharing,
                                                             auto security, DWORD disposition, auto... rest) {
        const bool isCopy = std::wstring_view(name).ends_with(L".tmp.vdf");
        if (isCopy && disposition == CREATE_NEW && ++copies == 1)
            WriteWholeFile(name, "planted");
        if (isCopy && disposition == OPEN_EXISTING && !std::exchange(wasSwept, true))
            DeleteFileW(name);
        return next(name, access, sharing, security, disposition, rest...);
    });
    UniqueDatabase database;
    REQUIRE(OpenProductDatabase(path.c_str(), database.put()) == SQLITE_OK);
    CHECK(ExecProductDatabase(database.get(), "SELECT * FROM PAPERS", nullptr, nullptr, nullptr) == SQLITE_OK);
    CHECK(copies == 3);
}

TEST_CASE_FIXTURE(ProductFile, "without a source, a temporary folder or a table no database is made") {
    UniqueDatabase database;
    CHECK(OpenProductDatabase((folder / L"absent.db").c_str(), database.put()) == SQLITE_CANTOPEN);
    WriteWholeFile(folder / L"empty.db", "");
    RunSql(folder / L"tableless.db", "PRAGMA user_version = 7");
    for (const Path& empty : {folder / L"empty.db", folder / L"NUL", folder / L"tableless.db"}) {
        INFO(empty.string());
        CHECK(OpenProductDatabase(empty.c_str(), database.put()) == SQLITE_NOTADB);
    }
    {
        const auto noFolder = STANDIN_OVERRIDE(GetTempPathW, [](auto...) { return 0ul; });
        CHECK(OpenProductDatabase(path.c_str(), database.put()) == SQLITE_CANTOPEN);
    }
    CHECK_FALSE(database);
    CHECK(TemporaryFiles() == 0);
}

TEST_CASE_FIXTURE(ProductFile, "a copy opens in a temporary folder whose name has the marks of an address") {
    const Path marked = folder / L"50% #1 \u00e9t\u00e9";
    std::filesystem::create_directory(marked);
    const std::wstring temporary = marked.wstring() + L"\\";
    const auto elsewhere = STANDIN_OVERRIDE(GetTempPathW, [&](auto, DWORD size, LPWSTR buffer) {
        return CopyText({buffer, size}, temporary) ? static_cast<DWORD>(temporary.size()) : 0;
    });
    UniqueDatabase database;
    REQUIRE(OpenProductDatabase(path.c_str(), database.put()) == SQLITE_OK);
    int rows = 0;
    const auto count = [](void* context, int, char**, char**) { return ++*static_cast<int*>(context), 0; };
    CHECK(ExecProductDatabase(database.get(), "SELECT * FROM PAPERS", count, &rows, nullptr) == SQLITE_OK);
    CHECK(rows == 3);
    database.reset();
    CHECK(std::filesystem::is_empty(marked));
}

TEST_CASE("a module that has thrown leaves nothing behind when it is unloaded") {
    const auto loadAndThrow = [] {
        const UniqueModule probe = LoadProbe();
        REQUIRE(FindExport<decltype(CountPapers)>(probe.get(), "CountPapers")(nullptr) == -1);
    };
    CHECK(FindLeaks(20, loadAndThrow) == "");
}
