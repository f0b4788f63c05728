/*
 * Loads the plug-in module and drives it through its COM exports, through winspool and through the
 * UniversalDriver helper, then checks object lifetimes, DEVMODE contents and returned codes. The
 * cases after the first start from a TestDriver, alter its database, a DEVMODE, the port or the
 * pretended host program, and look at what a conversion or merge gives back. Direct DevMode calls
 * take their parameters from MergeOf, whose pointers lead into the two Devmodes handed to it, so
 * it has to be called after those have received their contents.
 */
#include "common/module.h"
#include "common/spooler.h"
#include "tests/shell/sample_options.h"

namespace {

// Releases what the pointer held before handing out its address, so a pointer used for several
// calls does not keep an old reference, which would upset the DllCanUnloadNow checks.
template <typename Interface>
void** Into(ComPtr<Interface>& pointer) {
    return reinterpret_cast<void**>(pointer.ReleaseAndGetAddressOf());
}

// The values follow the field order of OEMDMPARAM: public input and output, private input and
// output, then the size of the private buffer. The structure owns nothing, so both Devmodes must
// outlive it.
OEMDMPARAM MergeOf(HANDLE printer, Devmode& input, Devmode& output) {
    return {sizeof(OEMDMPARAM),    nullptr,      printer,        nullptr,
            input.get(),           output.get(), &input.Block(), &output.Block(),
            sizeof(PrivateDevmode)};
}

}  // namespace

TEST_CASE("the module makes plug-in objects and stays while any is alive") {
    const standin::InstalledPrinter printer;
    const UniqueModule module = printer.LoadModule(L"orvoplug.dll");
    const auto getClassObject = FindExport<decltype(DllGetClassObject)>(module.get(), "DllGetClassObject");
    const auto canUnload = FindExport<decltype(DllCanUnloadNow)>(module.get(), "DllCanUnloadNow");
    ComPtr<IClassFactory> factory;
    ComPtr<IPrintOemUI2> plugin;
    ComPtr<IPrintOemPrintTicketProvider> provider;
    CHECK(getClassObject(IID_IUnknown, IID_IClassFactory, Into(factory)) == CLASS_E_CLASSNOTAVAILABLE);
    REQUIRE(getClassObject(CLSID_OEMPTPROVIDER, IID_IClassFactory, Into(factory)) == S_OK);
    // The factory is the one object alive here, and it alone must hold the module.
    CHECK(canUnload() == S_FALSE);
    CHECK(factory->CreateInstance(factory.Get(), IID_IUnknown, Into(plugin)) == CLASS_E_NOAGGREGATION);
    CHECK(factory->CreateInstance(nullptr, IID_IClassFactory, Into(plugin)) == E_NOINTERFACE);
    REQUIRE(factory->CreateInstance(nullptr, IID_IPrintOemPrintTicketProvider, Into(provider)) == S_OK);
    // Dropping the factory and then the provider leaves the reference in plugin as the last one,
    // so the S_FALSE below shows that an object outlives its factory and still holds the module.
    factory.Reset();
    REQUIRE(provider->QueryInterface(IID_IUnknown, Into(plugin)) == S_OK);
    provider.Reset();
    CHECK(canUnload() == S_FALSE);

    DWORD answer = 0;
    DWORD needed = 0;
    // The helper interfaces are the plug-in object's own answer, which leaves the size alone.
    constexpr DWORD kUntouched = 77;
    const struct {
        DWORD mode;
        DWORD answer;
        DWORD neededOnSuccess;
    } kAnswers[] = {{OEMGI_GETSIGNATURE, 0x514B5549, 4},
                    {OEMGI_GETVERSION, 0x00120001, 4},
                    {OEMGI_GETREQUESTEDHELPERINTERFACES, 1, kUntouched}};
    for (const auto& [mode, expected, neededOnSuccess] : kAnswers) {
        // The assignment inside the argument resets needed before the call. Three bytes are one
        // short of a DWORD, so the call fails but must still report 4.
        CHECK(plugin->GetInfo(mode, &answer, 3, &(needed = 0)) == E_FAIL);
        CHECK(needed == 4);
        // Seeding needed with 77 tells a size that was written from one left alone: the first two
        // modes turn it into 4, the helper interfaces leave 77.
        CHECK(plugin->GetInfo(mode, &answer, 4, &(needed = kUntouched)) == S_OK);
        CHECK(answer == expected);
        CHECK(needed == neededOnSuccess);
    }
    CHECK(plugin->GetInfo(OEMGI_GETINTERFACEVERSION, &answer, 4, &needed) == E_NOTIMPL);
    CHECK(plugin->DriverEvent(DRIVER_EVENT_INITIALIZE, 3, nullptr, 0) == E_FAIL);
    PROPSHEETUI_INFO sheet = {};
    CHECK(plugin->DocumentPropertySheets(&sheet, 0) == E_FAIL);

    OPTITEM items[2] = {};
    OEMCUIPPARAM parameters = {};
    parameters.pDrvOptItems = items;
    parameters.cDrvOptItems = 2;
    CHECK(plugin->CommonUIProp(OEMCUIP_DOCPROP, &parameters) == S_OK);
    CHECK(items[1].Flags == 0);
    // Without pOEMOptItems the call above is the counting pass and must not touch the driver's
    // items. With the array supplied, the second item gets both flags.
    parameters.pOEMOptItems = items;
    CHECK(plugin->CommonUIProp(OEMCUIP_DOCPROP, &parameters) == S_OK);
    CHECK(items[1].Flags == (OPTIF_COLLAPSE | OPTIF_HIDE));

    plugin.Reset();
    CHECK(canUnload() == S_OK);
}

TEST_CASE("a program that knows only winspool gets the product's defaults in a block that loads") {
    const TestDriver driver;
    // Option 2 of feature 4118 is Landscape, so the default DEVMODE must show the database's
    // choice in its public part too.
    driver.ChangeDatabase(L"capabilities.db", "UPDATE CAP_FEATURES_INFO SET DefaultOption = 2 WHERE Featureid = 4118");
    Devmode devmode = driver.DefaultDevmode();
    REQUIRE(VerifyDevmodeBlobChecksum(FindPrivateDevmode(devmode.get())));
    CHECK(devmode->dmOrientation == DMORIENT_LANDSCAPE);
    CHECK(LONG{devmode.Block().PublicPaperSize} == devmode->dmPaperSize);
    CHECK(FieldText(devmode.Block().HostPath).ends_with("shell_tests.exe"));
    CHECK(driver.Capability(DC_EXTRA) == devmode->dmDriverExtra);

    // The database default is Portrait again, but the DEVMODE made earlier must still read as
    // Landscape, because its own block carries the setting.
    driver.ChangeDatabase(L"capabilities.db", "UPDATE CAP_FEATURES_INFO SET DefaultOption = 1 WHERE Featureid = 4118");
    CHECK(driver.OptionIn(devmode, Feature::Orientation) == Sample::Landscape);

    // With the stored default gone, the driver can still supply a private block, but one whose
    // blob length is zero.
    DeletePrinterDataW(driver.Handle(), const_cast<wchar_t*>(L"OrvoDefaultDM"));
    Devmode bare = UniversalDriver(driver.Name()).DriverDefault();
    CHECK(FindPrivateDevmode(bare.get()));
    CHECK(DWORD{bare.Block().BlobLength} == 0);
}

TEST_CASE("one plug-in object converts with the capabilities database as it is installed at each conversion") {
    const TestDriver driver;
    UniversalDriver universal(driver.Name());
    const Devmode devmode = driver.DefaultDevmode();
    // Sends the DEVMODE to a ticket and back through the same UniversalDriver, so a change in the
    // result can come only from the database.
    const auto horizontalDpi = [&] {
        return DWORD{universal.TicketToDevmode(universal.DevmodeToTicket(devmode), devmode).Block().Page.ResolutionX};
    };
    CHECK(horizontalDpi() == 600);
    CHECK(horizontalDpi() == 600);

    driver.ChangeDatabase(L"capabilities.db", "UPDATE FDT4116 SET EKeyDword_PmReportedHorzDpi = 300");
    // Within the file system's clock tick a change need not move the time of writing.
    const auto installed = driver.DriverFile(L"capabilities.db");
    std::filesystem::last_write_time(installed, std::filesystem::last_write_time(installed) + std::chrono::seconds(2));
    CHECK(horizontalDpi() == 300);
}

TEST_CASE("merging carries paper, duplex and medium, and refuses what is not our block") {
    const TestDriver driver;
    UniversalDriver universal(driver.Name());
    const Devmode original = driver.DefaultDevmode();
    Devmode input = original;
    Devmode output = original;
    input->dmPaperSize = DMPAPER_LEGAL;
    input->dmDuplex = DMDUP_HORIZONTAL;
    input->dmMediaType = 13;
    // The input's second checksum no longer fits its block. The convert must succeed all the same
    // and leave an output block that verifies.
    ++input.Block().Checksum2;
    // Starting from no field bits makes the later comparison exact: the three bits it names are
    // those the convert set.
    output->dmFields = 0;
    {
        const auto host = standin::PretendHostProgram(L"C:\\windows\\SPLWOW64.EXE");
        OEMDMPARAM parameters = MergeOf(driver.Handle(), input, output);
        REQUIRE(universal.Plugin().DevMode(OEMDM_CONVERT, &parameters) == S_OK);
    }
    CHECK(output->dmFields == (DM_PAPERSIZE | DM_DUPLEX | DM_MEDIATYPE));
    CHECK(output->dmPaperSize == DMPAPER_LEGAL);
    CHECK(output->dmMediaType == 13);
    CHECK(LONG{output.Block().PublicDuplex} == DMDUP_HORIZONTAL);
    CHECK(VerifyDevmodeBlobChecksum(&output.Block()));
    {
        // The block was written under SPLWOW64.EXE. A merge made while the host is spoolsv.exe
        // must keep that path instead of recording the spooler's own.
        const auto host = standin::PretendHostProgram(L"C:\\windows\\spoolsv.exe");
        CHECK(FieldText(universal.Merged(output.get()).Block().HostPath).ends_with("SPLWOW64.EXE"));
    }

    using Spoil = void (*)(OEMDMPARAM&, PrivateDevmode&);
    const Spoil spoils[] = {
        [](OEMDMPARAM& call, PrivateDevmode&) { call.hPrinter = nullptr; },
        [](OEMDMPARAM& call, PrivateDevmode&) { call.pPublicDMIn = nullptr; },
        [](OEMDMPARAM& call, PrivateDevmode&) { call.pOEMDMIn = nullptr; },
        [](OEMDMPARAM& call, PrivateDevmode&) { --call.cbBufSize; },
        [](OEMDMPARAM&, PrivateDevmode& block) { block.Size = 100; },
        [](OEMDMPARAM&, PrivateDevmode& block) { block.BlockGuid.Data1 = 0x11111111; },
    };
    for (const Spoil spoil : spoils) {
        // Both Devmodes are restored before MergeOf takes their addresses, so one spoiled call
        // cannot influence the next and the pointers fit the current contents.
        input = output = original;
        OEMDMPARAM parameters = MergeOf(driver.Handle(), input, output);
        spoil(parameters, input.Block());
        CHECK(universal.Plugin().DevMode(OEMDM_MERGE, &parameters) == E_FAIL);
        // A refused merge must leave the output exactly as it was, not partly filled.
        CHECK(output.AllBytes() == original.AllBytes());
    }
}

TEST_CASE("merging names the user only on a queue that is not this machine's own") {
    wchar_t user[MAX_PATH] = {};
    REQUIRE(GetUserNameText(user, MAX_PATH) == kSuccess);
    const struct {
        const wchar_t* port;
        bool named;
    } cases[] = {{L"LPT1:", false}, {L"TS001", true}, {L"Client:1", true}};
    for (const auto& [port, named] : cases) {
        CAPTURE(std::wstring(port));
        const TestDriver driver({.port = port});
        UniversalDriver universal(driver.Name());
        Devmode input = driver.DefaultDevmode();
        Devmode output = input;
        // Clearing the input's name, after the output was copied, ensures that a name found on
        // TS001 or Client:1 was not carried over from the input.
        std::memset(input.Block().UserName, 0, sizeof input.Block().UserName);
        const auto host = standin::PretendHostProgram(L"C:\\programs\\writer.exe");
        OEMDMPARAM parameters = MergeOf(driver.Handle(), input, output);
        REQUIRE(universal.Plugin().DevMode(OEMDM_MERGE, &parameters) == S_OK);
        CHECK(std::wstring(FieldText(output.Block().UserName)) == (named ? user : L""));
    }
}

TEST_CASE("a colour profile is answered for the DEVMODE") {
    const TestDriver driver;
    CHECK(UniversalDriver(driver.Name()).ColorProfile(driver.DefaultDevmode()).value_or(L"") ==
          L"sRGB Color Space Profile.icm");
}
