// What each shipped module offers by name is what its callers bind, and nothing else.

#include <set>

#include "common/owners.h"
#include "tests/support/test.h"

using namespace standin;

namespace {

using Names = std::set<std::string>;

// Mapped as an image, so that the table's addresses hold, but neither started nor bound.
Names ExportsOf(const wchar_t* file) {
    const UniqueModule module(
        LoadLibraryExW((BuiltDriverFolder() / file).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
    REQUIRE(module);
    const auto* base = reinterpret_cast<const BYTE*>(module.get());
    const auto& dos = *reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto& nt = *reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos.e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    Names names;
    if (directory.Size == 0)
        return names;
    const auto& exports = *reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    const auto* nameAddresses = reinterpret_cast<const DWORD*>(base + exports.AddressOfNames);
    for (DWORD index = 0; index < exports.NumberOfNames; ++index)
        names.insert(reinterpret_cast<const char*>(base + nameAddresses[index]));
    CHECK(exports.NumberOfFunctions == exports.NumberOfNames);
    return names;
}

}  // namespace

TEST_CASE("every module exports exactly the entry points that its callers bind by name") {
    const std::pair<const wchar_t*, Names> kModules[] = {
        {L"orvoplug.dll",
         {"DllGetClassObject", "DllCanUnloadNow", "CreateSettingsInstance", "CreateExternalInterfaceInstance"}},
        {L"orvoview.dll", {"CreateInstance", "FreeInstance", "DllMain"}},
        {L"orvores.dll", {"DllMain"}},
        {L"printproc.dll",
         {"EnumPrintProcessorDatatypesW", "OpenPrintProcessor", "PrintDocumentOnPrintProcessor",
          "ControlPrintProcessor", "ClosePrintProcessor", "GetPrintProcessorCapabilities", "DllMain"}},
        {L"jobdialogs.dll",
         {"EvtDlgAsyncUIEntryPointPrintPreview", "EvtDlgAsyncUIEntryPointJobUI", "EvtDlgAsyncUIEntryPointModelessJobUI",
          "EvtDlgAsyncUIEntryPointManualDuplexModal", "EvtDlgAsyncUIEntryPointManualDuplexModeless",
          "EvtDlgAsyncUIEntryPointJobStorage", "VDisplayDialog", "VJobStorageDialog", "IShowWarningDialog"}},
        {L"pagepreview.dll", {"BDisplayQKPrintPreview"}},
        {L"pclmon.dll", {"InitializePrintMonitor2", "DllMain"}},
    };
    for (const auto& [file, names] : kModules) {
        CAPTURE(Narrow(file));
        CHECK(ExportsOf(file) == names);
    }
}
