#include "uiplugin/features/color/calibration_handler.h"

#include <optional>

#include "common/process.h"
#include "common/registry.h"
#include "uiplugin/features/schema/print_capabilities.h"
#include "uiplugin/features/schema/print_ticket.h"

namespace {

constexpr wchar_t kBpeNamespace[] = L"urn:korvane:printing:bpe";
constexpr wchar_t kToolboxKey[] = L"SOFTWARE\\Korvane\\QKXT Printing System Config\\";
constexpr DWORD kPathSize = 256;

// A feature whose one option has no name and one scored property.
struct BpeFeature {
    const wchar_t* name;
    const wchar_t* property;
    const wchar_t* type;
};

constexpr BpeFeature kUtilityPath = {L"bpe:JobAPPrinterUtilityPath", L"bpe:FullyQualifiedPath", SchemaType::String};
constexpr BpeFeature kCalibrationDue = {L"bpe:JobBPECalibrationDue", L"bpe:CalibrationFlag", L"boolean"};

HRESULT MakeFeature(CPrintTicket& ticket, const wchar_t* name, XmlNode& feature, XmlNode& option) {
    return ticket.AddFeatureOption(name, feature, option);
}

HRESULT MakeFeature(CPrintCapabilities& capabilities, const wchar_t* name, XmlNode& feature, XmlNode& option) {
    HRESULT result = capabilities.AddFeature(name, L"", feature);
    if (SUCCEEDED(result))
        result = capabilities.AddOption(L"", L"", false, option);
    return SUCCEEDED(result) ? AppendChild(feature, option) : result;
}

template <typename Document>
HRESULT ReplaceBpeFeature(Document& document, const BpeFeature& names, const std::wstring& value) {
    XmlNode feature;
    XmlNode option;
    XmlNode property;
    HRESULT result = document.RemoveFeature(names.name);
    if (SUCCEEDED(result))
        result = MakeFeature(document, names.name, feature, option);
    if (SUCCEEDED(result))
        result = document.AddScoredProperty(names.property, names.type, value, property);
    if (SUCCEEDED(result))
        result = AppendChild(option, property);
    return SUCCEEDED(result) ? document.AppendToRoot(feature) : result;
}

template <typename Document>
HRESULT WriteBpeFeatures(Document&& document, const std::wstring& path, bool isDue) {
    if (XmlNode root; document.SelectRoot(root) != S_OK)
        return S_OK;
    const HRESULT result = ReplaceBpeFeature(document, kUtilityPath, path);
    return FAILED(result) ? result : ReplaceBpeFeature(document, kCalibrationDue, isDue ? L"true" : L"false");
}

// Empty when none is registered.
std::wstring ToolboxFile(const std::wstring& printerName) {
    UniqueKey key = OpenKey(HKEY_LOCAL_MACHINE, kToolboxKey + printerName, KEY_READ);
    if (!key)
        key = OpenKey(HKEY_LOCAL_MACHINE, kToolboxKey + printerName, KEY_READ | KEY_WOW64_32KEY);
    return key ? ReadTextValue(key.get(), L"ToolboxPath").value_or(L"") : L"";
}

}  // namespace

std::wstring CCalibrationHandler::ToolboxCommand(const std::wstring& driverDirectory, const std::wstring& printerName) {
    if (printerName != toolboxPrinter_) {
        toolboxFile_.Forget();
        toolboxPrinter_ = printerName;
    }
    const std::wstring file = toolboxFile_.Get([&] { return ToolboxFile(printerName); });
    const std::wstring command =
        driverDirectory + (L"\\3\\" + file) + L" " + QuoteArgument(printerName) + L" /run ServicesPlugin";
    return command.substr(0, kPathSize - 1);
}

HRESULT CCalibrationHandler::DeclareBpeNamespace(IXMLDOMDocument2* document) {
    ComPtr<IXMLDOMElement> root;
    if (const HRESULT result = document ? document->get_documentElement(&root) : E_FAIL; !root)
        return FAILED(result) ? result : E_FAIL;
    const UniqueBstr name(SysAllocString(L"xmlns:bpe"));
    const UniqueBstr uri(SysAllocString(kBpeNamespace));
    if (!name || !uri)
        return E_OUTOFMEMORY;
    VARIANT value{};
    V_VT(&value) = VT_BSTR;
    V_BSTR(&value) = uri.get();
    return root->setAttribute(name.get(), value);
}

// The spooler's driver folder does not move while the process runs; it is asked for once.
const std::wstring* CCalibrationHandler::DriverDirectory() {
    if (driverDirectory_.empty()) {
        wchar_t directory[kPathSize] = {};
        DWORD needed = 0;
        if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory), sizeof directory,
                                        &needed))
            return nullptr;
        driverDirectory_ = directory;
    }
    return &driverDirectory_;
}

// The device says so through the feature's default.
bool CCalibrationHandler::IsCalibrationDue() const {
    OptionId option = 0;
    services_->GetDefaultOption(Feature::Calibration, option);
    return option == 0;
}

HRESULT CCalibrationHandler::WritePrintTicket(CPrintTicket& ticket) {
    if (const HRESULT result = services_ ? DeclareBpeNamespace(ticket.Document()) : E_FAIL; FAILED(result))
        return result;
    return GuardedSchema([&] {
        const std::wstring* directory = DriverDirectory();
        return directory
                   ? WriteBpeFeatures(ticket, ToolboxCommand(*directory, services_->PrinterName()), IsCalibrationDue())
                   : S_OK;
    });
}

HRESULT CCalibrationHandler::WritePrintCapabilities(IXMLDOMDocument2*, IXMLDOMDocument2* capabilities) {
    if (const HRESULT result = DeclareBpeNamespace(capabilities); FAILED(result))
        return result;
    return GuardedSchema([&] { return WriteBpeFeatures(CPrintCapabilities(capabilities), L"Path", true); });
}
