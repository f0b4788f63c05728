#include "common/printer_access.h"
#include "common/printer_data.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "common/user_settings.h"
#include "tests/support/test.h"

using namespace standin;

namespace {

void WriteData(const InstalledPrinter& printer, const wchar_t* name, const void* data, DWORD size) {
    REQUIRE(CPrinterDataStore(CScopedPrinter(printer.Handle()), name, REG_BINARY).Write(data, size));
}

}  // namespace

TEST_CASE("the first INI among the dependent files names the components") {
    const ScratchFolder folder;
    WriteWholeFile(folder / L"model.ini.old",
                   "[ComponentFiles]\r\nLong=" + std::string(60, 'x') + "\r\nShort=a.dll\r\n");
    const InstalledPrinter printer({.ownFiles = {folder / L"model.ini.old"}});

    CPrinterAccess access(printer.Handle());
    wchar_t value[kComponentSize] = L"untouched";
    CHECK_FALSE(access.ReadComponentFile(value, L"", L"Short"));
    REQUIRE(access.FindDriverIni());
    CHECK(access.GetDriverIni() == ToUpper(printer.DriverFile(L"model.ini.old").native()));
    CHECK_FALSE(access.ReadComponentFile(value, L"", L"Absent"));
    CHECK(value == L"untouched"s);
    CHECK(access.ReadComponentFile(value, L"", L"Long"));
    CHECK(value == std::wstring(49, L'x'));
    wchar_t path[MAX_PATH];
    CHECK(access.GetComponentPath(L"Short", path));
    CHECK(path == printer.DriverFile(L"a.dll").native());
    CHECK(EqualsNoCase(GetDriverFilePath(printer.Handle(), L"a.dll"), path));

    DriverIniLocator locator;
    wchar_t shortValue[kShortComponentSize];
    REQUIRE(FindDriverIni(locator, printer.Handle()));
    CHECK(ReadComponentFile30(locator, shortValue, L"default", L"Short"));
    CHECK(shortValue == L"a.dll"s);
    CHECK_FALSE(ReadComponentFile30(locator, shortValue, L"default", L"Long"));
    CHECK(shortValue == L"default"s);
}

TEST_CASE("a port's name tells its kind and whether the queue is local") {
    const struct {
        const wchar_t* port;
        PortKind kind;
        bool isLocal;
    } cases[] = {
        {L"usb001", PortKind::Usb, true},           {L"Dot4_001", PortKind::Dot4, true},
        {L"LPT3:,LPT2:", PortKind::Lpt2, true},     {L"FILE:", PortKind::File, true},
        {L"\\\\host\\queue", PortKind::Path, true}, {L"IP_10.0.0.5", PortKind::Network, true},
        {L"TS001", PortKind::Network, false},       {L"Client:1", PortKind::Network, false},
    };
    const InstalledPrinter first;
    for (const auto& [port, expectedKind, isLocal] : cases) {
        const InstalledPrinter printer({.name = L"Other", .port = port});
        const CPrinterAccess access(printer.Name());
        PortKind kind{};
        CHECK(access.GetPortKind(kind));
        CHECK(kind == expectedKind);
        CHECK(access.IsLocalQueue() == isLocal);
    }
}

TEST_CASE("printer data is read as text even when it has no terminator") {
    const InstalledPrinter printer({.attributes = PRINTER_ATTRIBUTE_DIRECT});
    const CPrinterAccess access(printer.Name());
    const std::pair<std::string, std::wstring> statuses[] = {
        {"MFG:X;SN:ABC123;MDL:Y", L"ABC123"}, {"MFG:X;SN:77", L"77"}, {"MFG:X;", L"<unavailable>"}};
    for (const auto& [status, expected] : statuses) {
        WriteData(printer, PrinterValue::StatusText, status.data(), status.size());
        access.UpdateSerialNumber();
        CHECK(TextOfValue(ReadPrinterData(printer.Handle(), PrinterValue::SerialNumber).value()) == expected);
    }

    bool flag = true;
    for (const auto& [text, expected] : {std::pair{L"TRUE"s, true}, {L"False", false}, {L"TrueTru", false}}) {
        WriteData(printer, PrinterValue::AutoConfigured, text.data(), text.size() * sizeof(wchar_t));
        CHECK(access.IsZelPresent(flag) == kSuccess);
        CHECK(flag == expected);
    }
    CHECK(CPrinterDataStore(CScopedPrinter(printer.Handle()), L"", REG_SZ).Delete(PrinterValue::AutoConfigured));
    CHECK(access.IsZelPresent(flag) == kFailure);

    access.IsDirectPrinting(flag);
    CHECK(flag);
    const auto spoolerDown = STANDIN_OVERRIDE(GetPrinterW, [](auto...) { return FailWith(RPC_S_SERVER_UNAVAILABLE); });
    access.IsDirectPrinting(flag);
    CHECK_FALSE(flag);
}

TEST_CASE("a printer value or record of any length is read whole, and an empty list is none") {
    const InstalledPrinter printer;
    for (const size_t size : {0, 1, 1024, 1025, 70000}) {
        Bytes value(size);
        for (size_t index = 0; index < size; ++index)
            value[index] = static_cast<BYTE>(index * 7);
        WriteData(printer, L"Probe", value.data(), static_cast<DWORD>(size));
        CHECK(ReadPrinterData(printer.Handle(), L"Probe") == value);
    }

    const std::wstring longComment(20000, L'c');
    auto info = GetPrinterInfo2(printer.Handle());
    REQUIRE(info);
    info->pComment = const_cast<wchar_t*>(longComment.c_str());
    REQUIRE(SetPrinterW(printer.Handle(), 2, reinterpret_cast<BYTE*>(info.get()), 0));
    const auto changed = GetPrinterInfo2(printer.Handle());
    REQUIRE(changed);
    CHECK(changed->pComment == longComment);

    const auto emptyList = [](BYTE*, DWORD, DWORD* needed) {
        *needed = 0;
        return TRUE;
    };
    CHECK_FALSE(QueryRecord<FORM_INFO_1W>(emptyList));
}

TEST_CASE("a restricted user can use the printer but not give it a settings tree") {
    const InstalledPrinter printer;
    {
        const auto user = PretendRestrictedUser();
        CHECK(CPrinterAccess(printer.Name()).FindDriverIni());
        CHECK(CPrinterAccess(printer.Handle()).GetHandle() == printer.Handle());
        CHECK(FindOrCreateUserGuid(printer.Handle()).empty());
        CHECK_FALSE(CreateUserKey(printer.Handle(), L"Forms", KEY_WRITE));
    }
    const std::wstring guid = FindOrCreateUserGuid(printer.Handle());
    CHECK((guid.size() == 36 && guid == ToUpper(guid) && guid.find_first_of(L"{}") == guid.npos));
    CHECK(FindOrCreateUserGuid(printer.Handle()) == guid);
    CHECK(UserSettingsPath(printer.Handle(), L"Forms") == L"Software\\Korvane\\" + guid + L"\\Forms");

    const UniqueKey root = OpenKey(HKEY_LOCAL_MACHINE, PrinterKeyPath(printer.Name()) + L"\\QKPresetRoot", KEY_WRITE);
    REQUIRE(WriteTextValue(root.get(), kUserGuidValue, L""));
    const std::wstring replacement = FindOrCreateUserGuid(printer.Handle());
    CHECK((replacement.size() == 36 && replacement != guid));
    REQUIRE(WriteTextValue(root.get(), kUserGuidValue, L"other\\tree"));
    CHECK(UserSettingsPath(printer.Handle()).empty());
}

TEST_CASE("account control is active for a split token from Windows 6 on") {
    const auto limited = PretendElevation(TokenElevationTypeLimited);
    CHECK(CPrinterAccess::IsUacActive());
    {
        const auto version = PretendWindowsVersion(kWindowsXp);
        CHECK_FALSE(CPrinterAccess::IsUacActive());
    }
    const auto whole = PretendElevation(TokenElevationTypeDefault);
    CHECK_FALSE(CPrinterAccess::IsUacActive());
}

TEST_CASE("a program whose path has blanks is started by its whole name") {
    const ScratchFolder folder;
    const Path program = folder / L"add paper.exe";
    WriteWholeFile(program, "");
    std::wstring application;
    const auto start = STANDIN_OVERRIDE(CreateProcessW, [&](auto, LPCWSTR name, auto...) {
        application = name ? name : L"";
        return FailWith(ERROR_BAD_EXE_FORMAT);
    });
    MessageBoxes boxes;
    CHECK_FALSE(CPrinterAccess::LaunchProgram(program.c_str()));
    CHECK(application == program.native());
    CHECK(boxes.All().at(0).caption == L"Launching of PU has Failed");
}

TEST_CASE("a printer's values read alike through each of its handles, also after their key was removed under them") {
    const InstalledPrinter printer;
    const UniquePrinter opened = OpenPrinterWithAccess(printer.Name(), PRINTER_ALL_ACCESS);
    REQUIRE(opened);
    const HANDLE handles[] = {printer.Handle(), opened.get()};
    const auto read = [](HANDLE handle, const wchar_t* key, const wchar_t* name, DWORD size = 64) {
        struct Answer {
            DWORD error, type, needed;
            std::wstring text;
        } answer{0, 0, 0, {}};
        wchar_t data[32] = {};
        answer.error =
            GetPrinterDataExW(handle, key, name, &answer.type, reinterpret_cast<BYTE*>(data), size, &answer.needed);
        answer.text = data;
        return answer;
    };
    const auto write = [](HANDLE handle, const wchar_t* key, const wchar_t* text) {
        return SetPrinterDataExW(handle, key, L"Value", REG_SZ, reinterpret_cast<BYTE*>(const_cast<wchar_t*>(text)),
                                 static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t)));
    };
    const auto removeKey = [&] {
        REQUIRE(RegDeleteKeyW(HKEY_LOCAL_MACHINE, (PrinterKeyPath(printer.Name()) + L"\\Kept\\Inner").c_str()) ==
                ERROR_SUCCESS);
    };

    for (const HANDLE handle : handles) {
        CAPTURE(handle == opened.get());
        REQUIRE(write(handles[0], L"Kept\\Inner", L"first") == ERROR_SUCCESS);
        const auto whole = read(handle, L"Kept\\Inner", L"Value");
        CHECK((whole.error == ERROR_SUCCESS && whole.type == REG_SZ && whole.needed == 12 && whole.text == L"first"));
        const auto cut = read(handle, L"Kept\\Inner", L"Value", 4);
        CHECK((cut.error == ERROR_MORE_DATA && cut.needed == 12 && cut.text.empty()));
        CHECK(read(handle, L"Kept\\Inner", L"Absent").error == ERROR_FILE_NOT_FOUND);
        CHECK(read(handle, L"Absent", L"Value").error == ERROR_FILE_NOT_FOUND);

        removeKey();
        CHECK(read(handle, L"Kept\\Inner", L"Value").error == ERROR_FILE_NOT_FOUND);
        REQUIRE(write(handle, L"Kept\\Inner", L"second") == ERROR_SUCCESS);
        for (const HANDLE other : handles)
            CHECK(read(other, L"Kept\\Inner", L"Value").text == L"second");
        CHECK(DeletePrinterDataExW(handle, L"Kept\\Inner", L"Value") == ERROR_SUCCESS);
        CHECK(DeletePrinterDataExW(handle, L"Kept\\Inner", L"Value") == ERROR_FILE_NOT_FOUND);
        CHECK(read(handles[0], L"Kept\\Inner", L"Value").error == ERROR_FILE_NOT_FOUND);
        removeKey();
        CHECK(DeletePrinterDataExW(handle, L"Kept\\Inner", L"Value") == ERROR_FILE_NOT_FOUND);
    }
}
