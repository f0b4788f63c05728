/*
 * Plays the universal printer driver around a plug-in: it finds and loads the plug-in through the
 * printer, keeps the public fields and its own settings, and leaves the rest to the plug-in. A
 * DEVMODE is built in layers, the driver's defaults, then the printer's stored one, then the
 * caller's, and each layer goes through MergeInto. Capabilities start from the driver's own
 * answer, which the plug-in may replace. Tickets go through a provider that is bound on first use
 * and also supplies the device namespace.
 */
#include "standin/universal/universal_driver.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/bstr.h"
#include "common/module.h"
#include "common/printer_access.h"
#include "common/spooler.h"
#include "common/text.h"

namespace standin {
namespace {

constexpr WORD kDriverVersion = 0x0600;
constexpr short kDefaultResolution = 600;
// The plug-in's answer replaces the driver's own.
constexpr HRESULT kCapabilityReplaced = 0x0004DC01;

struct PublicField {
    DWORD flag;
    size_t offset;
    size_t size;
};

#define PUBLIC_FIELD(flag, name)                               \
    PublicField {                                              \
        flag, offsetof(DEVMODEW, name), sizeof(DEVMODEW::name) \
    }

// Only fields with a row here are taken from an input. Others, such as dmNup, keep the output's
// value.
constexpr PublicField kPublicFields[] = {
    PUBLIC_FIELD(DM_ORIENTATION, dmOrientation),
    PUBLIC_FIELD(DM_PAPERSIZE, dmPaperSize),
    PUBLIC_FIELD(DM_PAPERLENGTH, dmPaperLength),
    PUBLIC_FIELD(DM_PAPERWIDTH, dmPaperWidth),
    PUBLIC_FIELD(DM_SCALE, dmScale),
    PUBLIC_FIELD(DM_COPIES, dmCopies),
    PUBLIC_FIELD(DM_DEFAULTSOURCE, dmDefaultSource),
    PUBLIC_FIELD(DM_PRINTQUALITY, dmPrintQuality),
    PUBLIC_FIELD(DM_COLOR, dmColor),
    PUBLIC_FIELD(DM_DUPLEX, dmDuplex),
    PUBLIC_FIELD(DM_YRESOLUTION, dmYResolution),
    PUBLIC_FIELD(DM_COLLATE, dmCollate),
    PUBLIC_FIELD(DM_FORMNAME, dmFormName),
    PUBLIC_FIELD(DM_ICMMETHOD, dmICMMethod),
    PUBLIC_FIELD(DM_ICMINTENT, dmICMIntent),
    PUBLIC_FIELD(DM_MEDIATYPE, dmMediaType),
};

void MergePublicFields(DEVMODEW& output, const DEVMODEW& input) {
    for (const auto& [flag, offset, size] : kPublicFields) {
        // A field must be flagged and must lie wholly within the input's dmSize, since behind that
        // begin the private bytes. With a dmSize of 188, dmICMMethod at offset 188 and the two
        // rows of higher offset are skipped even when flagged.
        if (!(input.dmFields & flag) || offset + size > input.dmSize)
            continue;
        std::memcpy(reinterpret_cast<BYTE*>(&output) + offset, reinterpret_cast<const BYTE*>(&input) + offset, size);
        output.dmFields |= flag;
    }
}

void SetPublicDefaults(DEVMODEW& devmode) {
    devmode.dmSpecVersion = DM_SPECVERSION;
    devmode.dmDriverVersion = kDriverVersion;
    devmode.dmSize = sizeof devmode;
    // Paper length, paper width, scale and form name are not flagged at first. They gain their
    // flags when an input that has them is merged.
    devmode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR |
                       DM_DUPLEX | DM_YRESOLUTION | DM_COLLATE | DM_ICMMETHOD | DM_ICMINTENT | DM_MEDIATYPE;
    devmode.dmOrientation = DMORIENT_PORTRAIT;
    devmode.dmPaperSize = DMPAPER_LETTER;
    devmode.dmCopies = 1;
    devmode.dmDefaultSource = DMBIN_FORMSOURCE;
    devmode.dmPrintQuality = devmode.dmYResolution = kDefaultResolution;
    devmode.dmColor = DMCOLOR_COLOR;
    devmode.dmDuplex = DMDUP_SIMPLEX;
    devmode.dmCollate = DMCOLLATE_TRUE;
    devmode.dmICMMethod = DMICMMETHOD_NONE;
    devmode.dmICMIntent = DMICM_CONTRAST;
    devmode.dmMediaType = DMMEDIA_STANDARD;
}

// What the driver would answer without its plug-in. It has no papers, bins or media of its own.
DWORD OwnCapability(WORD capability, const DEVMODEW& devmode) {
    constexpr DWORD kLandscapeAngle = 90;
    switch (capability) {
    // This and the next four answers come from the merged DEVMODE, so they can depend on what the
    // caller passed in.
    case DC_FIELDS: return devmode.dmFields;
    case DC_SIZE: return devmode.dmSize;
    case DC_EXTRA: return devmode.dmDriverExtra;
    case DC_VERSION: return devmode.dmSpecVersion;
    case DC_DRIVER: return devmode.dmDriverVersion;
    case DC_ORIENTATION: return kLandscapeAngle;
    case DC_COPIES:
    case DC_COLORDEVICE: return 1;
    case DC_PAPERS:
    case DC_PAPERSIZE:
    case DC_PAPERNAMES:
    case DC_BINS:
    case DC_BINNAMES:
    case DC_DUPLEX:
    case DC_ENUMRESOLUTIONS:
    case DC_COLLATE:
    case DC_MEDIATYPENAMES:
    // Zero means that the driver has none to offer, which differs from GDI_ERROR for a question it
    // does not know.
    case DC_MEDIATYPES: return 0;
    default: return GDI_ERROR;
    }
}

// The driver's own part of a ticket: the copies and their collation, which it keeps in the public fields.
constexpr wchar_t kCollated[] = L"Collated";
// Tickets are written and read with these same two names, and the capabilities offer them, so the
// three stay in step.
constexpr wchar_t kUncollated[] = L"Uncollated";

// A part appears only when its field is flagged. The text uses the prefixes psf, psk, xsi and xsd,
// which the root element around it must declare.
std::wstring OwnTicketContent(const DEVMODEW& devmode) {
    std::wstring content;
    if (devmode.dmFields & DM_COLLATE) {
        content += std::wstring(L"<psf:Feature name='psk:DocumentCollate'><psf:Option name='psk:") +
                   (devmode.dmCollate == DMCOLLATE_TRUE ? kCollated : kUncollated) + L"'/></psf:Feature>";
    }
    if (devmode.dmFields & DM_COPIES) {
        content += L"<psf:ParameterInit name='psk:JobCopiesAllDocuments'><psf:Value xsi:type='xsd:integer'>" +
                   std::to_wstring(devmode.dmCopies) + L"</psf:Value></psf:ParameterInit>";
    }
    return content;
}

// A count in its plain decimal form, however large; none for another text.
std::optional<ULONGLONG> CountOf(const std::wstring& text) {
    // A leading zero is refused, and with it zero itself: "0", "007", "-1" and "+3" are all no
    // count.
    if (text.empty() || text.front() == L'0' || !std::ranges::all_of(text, iswdigit))
        return std::nullopt;
    ULONGLONG count = 0;
    // Capped at ULONG_MAX after each digit. The next step is then at most ten times that plus 9,
    // which fits 64 bits, so a text of any length cannot overflow.
    for (const wchar_t digit : text)
        count = std::min<ULONGLONG>(count * 10 + (digit - L'0'), ULONG_MAX);
    return count;
}

// As Windows' universal driver takes them: from 1 to the most that the printer makes.
short ClampCopies(LONGLONG copies, DWORD most) {
    // The inner clamp brings the limit into 1 to 32767 first, which keeps the outer bounds in
    // order and the cast exact. With a limit of 99, 500 copies become 99 and 0 become 1; a limit
    // of 0 counts as 1.
    return static_cast<short>(std::clamp<LONGLONG>(copies, 1, std::clamp<LONGLONG>(most, 1, SHRT_MAX)));
}

// Keywords are known by their local names, whatever prefix a program gave them.
void TakeOwnTicketContent(const XmlDocument& ticket, DEVMODEW& devmode, DWORD mostCopies) {
    const XmlDocument::NamedChild paths[] = {
        {.kind = L"Feature", .name = L"DocumentCollate", .child = L"Option", .attribute = L"name"},
        {.kind = L"ParameterInit", .name = L"JobCopiesAllDocuments", .child = L"Value"}};
    // The texts are read by the position of their path: collation first, copies second. An empty
    // text is neither a known option nor a count, and so leaves its field alone.
    const std::vector<std::wstring> texts = ticket.SelectOneNamedChild(L"PrintTicket", paths);
    const std::wstring& collate = texts[0];
    // Cuts off the prefix: "psk:Collated" becomes "Collated". Without a colon, find gives npos,
    // and npos + 1 wraps to 0, so the whole text stays.
    const std::wstring option = collate.substr(collate.find(L':') + 1);
    if (option == kCollated || option == kUncollated) {
        devmode.dmCollate = option == kCollated ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        devmode.dmFields |= DM_COLLATE;
    }
    if (const auto count = CountOf(texts[1])) {
        devmode.dmCopies = ClampCopies(static_cast<LONGLONG>(*count), mostCopies);
        devmode.dmFields |= DM_COPIES;
    }
}

// The value goes into the markup as it stands, so it must already be valid XML text.
std::wstring CapabilityProperty(const wchar_t* name, const wchar_t* type, const std::wstring& value) {
    return std::wstring(L"<psf:Property name='psf:") + name + L"'><psf:Value xsi:type='" + type + L"'>" + value +
           L"</psf:Value></psf:Property>";
}

std::wstring OwnCapabilities(DWORD mostCopies) {
    return std::wstring(L"<psf:Feature name='psk:DocumentCollate'>") +
           CapabilityProperty(L"SelectionType", L"xsd:QName", L"psk:PickOne") + L"<psf:Option name='psk:" + kCollated +
           L"'/><psf:Option name='psk:" + kUncollated + L"'/></psf:Feature>" +
           L"<psf:ParameterDef name='psk:JobCopiesAllDocuments'>" +
           CapabilityProperty(L"DataType", L"xsd:QName", L"xsd:integer") +
           CapabilityProperty(L"DefaultValue", L"xsd:integer", L"1") +
           CapabilityProperty(L"MinValue", L"xsd:integer", L"1") +
           CapabilityProperty(L"MaxValue", L"xsd:integer", std::to_wstring(mostCopies)) +
           CapabilityProperty(L"Multiple", L"xsd:integer", L"1") +
           CapabilityProperty(L"Mandatory", L"xsd:QName", L"psk:Unconditional") +
           CapabilityProperty(L"UnitType", L"xsd:string", L"copies") + L"</psf:ParameterDef>";
}

BOOL WINAPI GetNoDriverSetting(void*, const char*, void*, DWORD, DWORD*, DWORD*) {
    return FALSE;
}

// Reports success but stores nothing.
BOOL WINAPI AcceptUiSetting(void*, void*, DWORD, DWORD) {
    return TRUE;
}

// The plug-in's code lies in the module, so the module may be unloaded only after the returned
// pointer is released. A module without the export fails in the same way as one whose class object
// cannot be had.
ComPtr<IPrintOemUI2> CreatePlugin(HMODULE module) {
    const auto getClassObject = FindExport<decltype(DllGetClassObject)>(module, "DllGetClassObject");
    ComPtr<IClassFactory> factory;
    ComPtr<IPrintOemUI2> plugin;
    RequireSuccess(getClassObject ? getClassObject(CLSID_OEMUI, IID_IClassFactory,
                                                   reinterpret_cast<void**>(factory.GetAddressOf()))
                                  : E_NOTIMPL,
                   "DllGetClassObject");
    RequireSuccess(factory->CreateInstance(nullptr, IID_IPrintOemUI2, reinterpret_cast<void**>(plugin.GetAddressOf())),
                   "creating the plug-in");
    return plugin;
}

}  // namespace

UniqueModule LoadPluginModule(HANDLE printer) {
    wchar_t path[MAX_PATH];
    // A printer without a path for the component and a file that cannot be loaded both leave the
    // module null and end in the exception below.
    UniqueModule module(CPrinterAccess(printer).GetComponentPath(Component::UiPlugin, path) ? LoadLibraryW(path)
                                                                                            : nullptr);
    if (!module)
        throw std::runtime_error("the driver's plug-in does not load");
    return module;
}

// Each step needs the one before it: the open printer tells where the module is, and the module
// makes the plug-in.
UniversalDriver::UniversalDriver(const std::wstring& printerName)
    : name_(printerName),
      printer_(OpenPrinterWithAccess(name_.c_str(), PRINTER_ACCESS_USE)),
      module_(LoadPluginModule(printer_.get())),
      procedures_{GetNoDriverSetting, AcceptUiSetting},
      plugin_(CreatePlugin(module_.get())) {
    DWORD wanted = 0;
    DWORD needed = 0;
    // The helper goes only to a plug-in that asks for it. One that does not know the question is
    // accepted without it, but one that asks and then refuses the helper makes the construction
    // fail.
    if (plugin_->GetInfo(OEMGI_GETREQUESTEDHELPERINTERFACES, &wanted, sizeof wanted, &needed) == S_OK &&
        (wanted & OEMPUBLISH_IPRINTCOREHELPER))
        RequireSuccess(plugin_->PublishDriverInterface(&helper_), "PublishDriverInterface");
}

void UniversalDriver::InitializePrinter() {
    // The event comes before the defaults are built, so what the plug-in sets up in it can already
    // show in the DEVMODE that is stored.
    RequireSuccess(plugin_->PrinterEvent(name_.data(), PRINTER_EVENT_INITIALIZE, PRINTER_EVENT_FLAG_NO_UI, 0),
                   "PrinterEvent");
    Devmode devmode = DriverDefault();
    // Level 9 holds the defaults of the current user, which a handle opened for use may set.
    PRINTER_INFO_9W info = {devmode.get()};
    if (!SetPrinterW(Printer(), 9, reinterpret_cast<BYTE*>(&info), 0))
        throw std::runtime_error("the printer's default DEVMODE cannot be stored");
}

OEMDMPARAM UniversalDriver::DevmodeParameters() const {
    OEMDMPARAM parameters = {};
    parameters.cbSize = sizeof parameters;
    parameters.hPrinter = Printer();
    parameters.hModule = Module();
    return parameters;
}

// The plug-in reports only its own block. The DEVMODEW takes 220 bytes and the driver's settings
// 40, so a block of 100 bytes makes 360 in all.
DWORD UniversalDriver::DevmodeSize() {
    OEMDMPARAM parameters = DevmodeParameters();
    RequireSuccess(plugin_->DevMode(OEMDM_SIZE, &parameters), "asking for the block's size");
    return Devmode::kBlockOffset + parameters.cbBufSize;
}

Devmode UniversalDriver::DriverDefault() {
    Devmode devmode(DevmodeSize());
    SetPublicDefaults(*devmode.get());
    CopyText(devmode->dmDeviceName, name_);
    // FindCoreSettings knows this driver's DEVMODE by dmSize and this number, so it must count
    // everything behind the public part.
    devmode->dmDriverExtra = devmode.Size() - sizeof(DEVMODEW);
    // The buffer is plain bytes on which no constructor has run. The assignment brings in the
    // defaults, such as 1 page per sheet.
    devmode.Core() = {};

    // The plug-in gets the public part as input, so that part must be filled in by now.
    OEMDMPARAM parameters = DevmodeParameters();
    parameters.pPublicDMIn = devmode.get();
    parameters.pOEMDMOut = &devmode.Block();
    parameters.cbBufSize = devmode.Size() - Devmode::kBlockOffset;
    RequireSuccess(plugin_->DevMode(OEMDM_DEFAULT, &parameters), "asking for the default block");
    // Merging the DEVMODE with itself brings no new values, but it runs the plug-in's merge, which
    // may change public fields, and the limit on copies.
    MergeInto(devmode, *devmode.get());
    return devmode;
}

Devmode UniversalDriver::PrinterDefault() {
    Devmode devmode = DriverDefault();
    // Without printer info, or with a stored DEVMODE in which no private block is found, the
    // driver's defaults stay as they are.
    const auto info = GetPrinterInfo2(Printer());
    // What was stored while the printer was being added has no settings yet.
    if (const PrivateDevmode* block = FindPrivateDevmode(info ? info->pDevMode : nullptr); block && block->BlobLength)
        MergeInto(devmode, *info->pDevMode);
    return devmode;
}

// A null input gives the printer's defaults.
Devmode UniversalDriver::Merged(const DEVMODEW* input) {
    Devmode devmode = PrinterDefault();
    if (input)
        MergeInto(devmode, *input);
    return devmode;
}

// Lays the input over the output in place. The public fields go first, then the private parts,
// then the plug-in's merge, and the limit on copies last.
void UniversalDriver::MergeInto(Devmode& output, const DEVMODEW& input) {
    MergePublicFields(*output.get(), input);
    // The plug-in writes into its input too.
    Devmode source = output;
    // Both parts must be found. A DEVMODE of another driver gives only its public fields, and the
    // plug-in then merges the output's own block.
    if (const CoreSettings* core = FindCoreSettings(&input); core && FindPrivateDevmode(&input)) {
        output.Core() = *core;
        source.Block() = *FindPrivateDevmode(&input);
    }
    // The source was copied after the public merge, so the plug-in reads the merged public fields
    // together with the input's block, and writes into separate memory.
    OEMDMPARAM parameters = DevmodeParameters();
    parameters.pPublicDMIn = source.get();
    parameters.pPublicDMOut = output.get();
    parameters.pOEMDMIn = &source.Block();
    parameters.pOEMDMOut = &output.Block();
    parameters.cbBufSize = output.Size() - Devmode::kBlockOffset;
    RequireSuccess(plugin_->DevMode(OEMDM_MERGE, &parameters), "merging the block");
    // Comes last because the merge may have changed the copies, and because the plug-in gives its
    // limit for the merged DEVMODE.
    output->dmCopies = ClampCopies(output->dmCopies, MostCopies(output));
}

// A plug-in that does not answer leaves the copies unbounded, as far as the field goes.
DWORD UniversalDriver::MostCopies(Devmode& devmode) {
    // Goes in as the driver's own answer and comes back as the plug-in's. Its value counts only
    // with one of the two results tested below.
    DWORD most = SHRT_MAX;
    const HRESULT answered = plugin_->DeviceCapabilities(&uiObject_, Printer(), name_.data(), DC_COPIES, nullptr,
                                                         devmode.get(), &devmode.Block(), most, &most);
    return answered == S_OK || answered == kCapabilityReplaced ? most : SHRT_MAX;
}

// The plug-in alone fills `output`; the driver adds just a number. For DC_COPIES that number is 1:
// a plug-in that answers 99 with S_OK makes it 99, and one that returns E_NOTIMPL leaves 1.
DWORD UniversalDriver::Capability(WORD capability, void* output, const DEVMODEW* input) {
    Devmode devmode = Merged(input);
    const DWORD own = OwnCapability(capability, *devmode.get());
    DWORD answer = own;
    const HRESULT result = plugin_->DeviceCapabilities(&uiObject_, Printer(), name_.data(), capability, output,
                                                       devmode.get(), &devmode.Block(), own, &answer);
    return result == S_OK || result == kCapabilityReplaced ? answer : own;
}

std::optional<std::wstring> UniversalDriver::ColorProfile(Devmode devmode) {
    wchar_t file[MAX_PATH] = {};
    // In bytes, not characters: 520 for a path of MAX_PATH.
    ULONG size = sizeof file;
    FLONG kind = 0;
    const HRESULT result = plugin_->QueryColorProfile(Printer(), &uiObject_, devmode.get(), &devmode.Block(),
                                                      QCP_DEVICEPROFILE, file, &size, &kind);
    // Only a profile named by its file is passed on. One handed over as data has another kind and
    // gives no value.
    return result == S_OK && kind == QCP_PROFILEDISK ? std::optional<std::wstring>(file) : std::nullopt;
}

std::optional<Devmode> UniversalDriver::CreateContext(const DEVMODEW* devmode) {
    // This event takes a structure that holds the DEVMODE pointer. The reset event below takes the
    // address of the pointer itself, so its input is as large as one pointer.
    DOCEVENT_CREATEDCPRE event = {nullptr, name_.data(), const_cast<DEVMODEW*>(devmode), FALSE};
    return FireContextEvents(DOCUMENTEVENT_CREATEDCPRE, DOCUMENTEVENT_CREATEDCPOST, &event, sizeof event);
}

std::optional<Devmode> UniversalDriver::ResetContext(const DEVMODEW* devmode) {
    return FireContextEvents(DOCUMENTEVENT_RESETDCPRE, DOCUMENTEVENT_RESETDCPOST, &devmode, sizeof devmode);
}

// Sends the pair of events around the making or resetting of a context. The first may hand back
// another DEVMODE to use, and no value means that the caller's stays.
std::optional<Devmode> UniversalDriver::FireContextEvents(int before, int after, void* input, ULONG inputSize) {
    DEVMODEW* replacement = nullptr;
    INT result = DOCUMENTEVENT_UNSUPPORTED;
    RequireSuccess(
        plugin_->DocumentEvent(Printer(), nullptr, before, inputSize, input, sizeof replacement, &replacement, &result),
        "DocumentEvent");
    std::optional<Devmode> devmode;
    // Copied before the second event, which gives the plug-in its pointer back and with it the
    // chance to free the memory.
    if (result == DOCUMENTEVENT_SUCCESS && replacement)
        devmode.emplace(*replacement);
    // Sent even when there was no replacement, with a null pointer then. Its outcome changes
    // nothing here.
    plugin_->DocumentEvent(Printer(), nullptr, after, sizeof replacement, &replacement, 0, nullptr, &result);
    return devmode;
}

IPrintOemPrintTicketProvider& UniversalDriver::Provider() {
    if (provider_)
        return *provider_.Get();
    RequireSuccess(
        plugin_->QueryInterface(IID_IPrintOemPrintTicketProvider, reinterpret_cast<void**>(provider_.GetAddressOf())),
        "asking for the ticket provider");
    constexpr INT kTicketVersion = 1;
    INT options = 0;
    INT count = 0;
    BSTR* namespaces = nullptr;
    // Captures by reference, because BindPrinter sets the pointer only later. If that call fails
    // without setting it, null is freed, which does nothing.
    const ScopeExit release([&] { CoTaskMemFree(namespaces); });
    RequireSuccess(provider_->BindPrinter(Printer(), kTicketVersion, &options, &count, &namespaces), "BindPrinter");
    // Each string gets an owner here, while the array that held them is freed by `release`.
    std::vector<UniqueBstr> uris(namespaces, namespaces + count);
    // With several namespaces the last one stays. With none, the member keeps its value.
    for (const UniqueBstr& uri : uris)
        deviceNamespace_ = TextOfBstr(uri.get());
    return *provider_.Get();
}

XmlDocument UniversalDriver::NewTicket(const std::wstring& content) {
    // Called for its effect: binding fills in the device namespace that the root element needs.
    Provider();
    return XmlDocument::WithRoot(L"PrintTicket", deviceNamespace_, content);
}

XmlDocument UniversalDriver::DevmodeToTicket(Devmode devmode) {
    // The ticket starts with the driver's copies and collation, and the plug-in then adds its
    // settings to the same document.
    XmlDocument ticket = NewTicket(OwnTicketContent(*devmode.get()));
    RequireSuccess(Provider().ConvertDevModeToPrintTicket(devmode.Size(), devmode.get(), sizeof(PrivateDevmode),
                                                          &devmode.Block(), ticket.get()),
                   "making the ticket");
    return ticket;
}

Devmode UniversalDriver::TicketToDevmode(const XmlDocument& ticket, Devmode base) {
    // The driver's part is read first, so the plug-in receives a base that already holds the
    // copies and collation. What the ticket does not say about these two stays as in the base.
    TakeOwnTicketContent(ticket, *base.get(), MostCopies(base));
    RequireSuccess(Provider().ConvertPrintTicketToDevMode(ticket.get(), base.Size(), base.get(), sizeof(PrivateDevmode),
                                                          &base.Block()),
                   "reading the ticket");
    return base;
}

XmlDocument UniversalDriver::Capabilities(const XmlDocument& ticket) {
    // Must come before the document is made, since binding supplies the namespace used there.
    IPrintOemPrintTicketProvider& provider = Provider();
    // The paper feature has no options at first, as the driver has no papers of its own. The
    // copies limit is asked for the printer's default DEVMODE and does not depend on the ticket.
    XmlDocument capabilities = XmlDocument::WithRoot(
        L"PrintCapabilities", deviceNamespace_,
        L"<psf:Feature name='psk:PageMediaSize'>" + CapabilityProperty(L"SelectionType", L"xsd:QName", L"psk:PickOne") +
            L"</psf:Feature>" + OwnCapabilities(Capability(DC_COPIES, nullptr, nullptr)));
    RequireSuccess(provider.CompletePrintCapabilities(ticket.get(), capabilities.get()), "making the capabilities");
    return capabilities;
}

}  // namespace standin
