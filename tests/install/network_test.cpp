#include "common/com.h"
#include "common/user_settings.h"
#include "standin/device_servers/network_device.h"
#include "tests/install/printer_values.h"
#include "uiplugin/engine/device_query.h"
#include "uiplugin/shell/device/bidi_values.h"

namespace {

namespace Device = standin::NetworkDevice;

constexpr wchar_t kProviderKey[] = L"CLSID\\{5A5AA0AA-1DEB-4683-96B0-B43301E83971}";

std::vector<standin::Path> ServerFiles(const ScratchFolder& folder) {
    std::vector<standin::Path> files;
    for (const wchar_t* name :
         {L"bidiproxy.dll", L"bidiserver.exe", L"devicequery.dll", L"statusproxy.dll", L"statusserver.exe"}) {
        files.push_back(folder / name);
        REQUIRE(CopyFileW((standin::ProgramFolder() / L"deviceservers.dll").c_str(), files.back().c_str(), FALSE));
    }
    return files;
}

// A printer whose device has not been found yet.
class NetworkPrinter : ScratchFolder, public TestDriver {
public:
    NetworkPrinter() : TestDriver({.port = L"IP_10.0.0.7", .ownFiles = ServerFiles(*this)}) {}

    void SetReplying(bool replies) const { SetPrinterValue(*this, Device::Replies, BytesOf(replies), Device::Key); }
    void SetAnswer(const wchar_t* oid, std::string_view answer) const {
        SetPrinterValue(*this, oid, BytesIn(answer), Device::Key);
    }

    // Asks for the OIDs 9.1, 9.2 ..., under the names V1, V2 ...
    void AskFor(int count) const {
        std::wstring xml = L"<component><software><orvo><PmlOIDs>";
        for (int number = 1; number <= count; ++number)
            xml += Format(L"<pmldata><pmlname>V%d</pmlname><oidvalue>9.%d</oidvalue></pmldata>", number, number);
        standin::WriteWholeFile(DriverFile(L"oids.xml"), Narrow(xml + L"</PmlOIDs></orvo></software></component>"));
    }

    void Query() const { CreateDeviceQuery(Handle())->QueryDevice(Handle()); }

    bool HasDuplexUnit() const {
        bool supported = false;
        REQUIRE(CreateDeviceQuery(Handle())->IsFeatureSupported(Feature::DuplexUnit, supported));
        return supported;
    }

    std::optional<Bytes> Stored(const wchar_t* name) const {
        const UniqueKey key = OpenUserKey(Handle(), L"QKBIDIInfo", KEY_READ);
        return key ? ReadValue(key.get(), name) : std::nullopt;
    }
};

}  // namespace

TEST_CASE("a network printer's answers are stored for the user, through servers registered for the while") {
    const NetworkPrinter printer;
    CHECK(ReadUserGuid(printer.Handle()).size() == 36);
    CHECK(!printer.Stored(L"MODEL_NAME"));

    printer.SetReplying(true);
    printer.SetAnswer(L"1.3.6.1.2.1.25.2.2", "\x02\x00\x80\x00\x00"sv);
    printer.Query();
    CHECK(TextOfValue(printer.Stored(L"MODEL_NAME").value()) == L" ");
    CHECK(NumberIn(printer.Stored(L"hrMemorySize")) == 0x8000);
    CHECK(NumberIn(printer.Stored(L"prtMediaPathType2")) == 0x1900);
    CHECK(!printer.HasDuplexUnit());
    CHECK(!printer.Stored(L"DevSetUpdate"));

    printer.SetAnswer(L"1.3.6.1.2.1.25.3.2.1.3.1", "\x04Orvo 400");
    printer.SetAnswer(L"1.3.6.1.2.1.43.13.4.1.9.1.2", "\x02\x03\x00\x00\x00"sv);
    printer.Initialize();
    CHECK(TextOfValue(printer.Stored(L"MODEL_NAME").value()) == L"Orvo 400");
    CHECK(printer.HasDuplexUnit());
    CHECK(NumberIn(printer.Stored(L"DevSetUpdate")) == 1);
    CHECK(!OpenKey(HKEY_CLASSES_ROOT, kProviderKey, KEY_READ));
}

TEST_CASE("a network printer is asked in batches, and only a completed query counts as an update") {
    const ScopedCom callersApartment;
    const NetworkPrinter printer;
    printer.SetReplying(true);
    REQUIRE(DeleteFileW(printer.DriverFile(L"oids.xml").c_str()));
    printer.Query();
    CHECK(!printer.Stored(L"DevSetUpdate"));

    printer.AskFor(21);
    printer.SetReplying(false);
    printer.Query();
    CHECK(ReadPrinterData(printer.Handle(), Device::Batches, Device::Key).value() == Bytes{20, 1});
    CHECK(!printer.Stored(L"DevSetUpdate"));

    printer.SetReplying(true);
    printer.SetAnswer(L"9.21", "\x04last");
    printer.Query();
    CHECK(TextOfValue(printer.Stored(L"V1").value()) == L" ");
    CHECK(TextOfValue(printer.Stored(L"V21").value()) == L"last");
    CHECK(NumberIn(printer.Stored(L"DevSetUpdate")) == 1);

    // A server that cannot be registered takes those before it back.
    printer.SetComponent(L"ORVO_STATUS_PROXY", L"missing.dll");
    printer.SetAnswer(L"9.21", "\x04new");
    printer.Query();
    CHECK(TextOfValue(printer.Stored(L"V21").value()) == L"last");
    CHECK(!OpenKey(HKEY_CLASSES_ROOT, kProviderKey, KEY_READ));

    const auto restricted = standin::PretendRestrictedUser();
    printer.Query();
    CHECK(CoInitializeEx(nullptr, COINIT_MULTITHREADED) == RPC_E_CHANGED_MODE);
}

TEST_CASE("an answer's type and symbol set decide what is stored") {
    const auto text = BidiValue::Text;
    const auto binary = [](std::string_view data) { return BidiValue{REG_BINARY, BytesIn(data)}; };
    const struct {
        BYTE type;
        std::string_view data;
        std::optional<BidiValue> stored;
        bool replacesText = false;
        const wchar_t* name = L"NAME";
    } cases[] = {
        {4, "", text(L"")},
        {0, "\x01\x15Orvo", text(L"Orvo")},
        {5, "\x01\x0BOrvo", text(L"Orvo")},
        {4, "\x01\x15\x07", binary("\x01\x15\x07")},
        {4, "\x02\x4E\xAC\x20K\0?"sv, text(L"\u20ACK")},
        {4, "\xFD\xE8\xC3\xA9t\xC3\xA9", text(L"\u00E9t\u00E9")},
        {4, "\xE9", binary("\xE9")},
        {4, "\xE9", text(L"\u00E9"), true},
        {4, "Plain", binary("Plain"), true, L"media-names-available"},
        {8, "\x01\x02\x03\x04", BidiValue::Number(0x04030201)},
        {1, "\x01\x02", std::nullopt},
        {3, "text", std::nullopt},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        CHECK(DecodeBidiValue(row.name, row.type, BytesIn(row.data), row.replacesText) == row.stored);
    }
}
