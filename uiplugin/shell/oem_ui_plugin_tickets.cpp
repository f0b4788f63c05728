// The calls of the print-ticket service.

#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/user_settings.h"
#include "uiplugin/features/schema/print_ticket.h"
#include "uiplugin/shell/oem_ui_plugin.h"
#include "uiplugin/shell/ticket_snapshot.h"

namespace {

constexpr INT kSchemaVersion = 1;
constexpr wchar_t kPrivateNamespace[] = L"" PRINT_SCHEMA_HOST "/windows/2003/08/printing/QK_XPS_DRIVER";

HRESULT CheckConversion(const IXMLDOMDocument2* ticket, ULONG devmodeSize, const DEVMODEW* devmode, ULONG blockSize,
                        const void* block) {
    if (!ticket || !devmode || !block)
        return E_NOTIMPL;
    return devmodeSize >= sizeof(DEVMODEW) && blockSize >= sizeof(PrivateDevmode) ? S_OK : E_INVALIDARG;
}

// A list of one, for the caller to free. Null when there is no memory.
template <typename Item>
Item* NewList(Item item) {
    auto* const list = static_cast<Item*>(CoTaskMemAlloc(sizeof item));
    if (list)
        *list = item;
    return list;
}

}  // namespace

HRESULT COemUiPlugin::GetSupportedVersions(HANDLE, INT** versions, INT* count) {
    if (!versions || !count)
        return E_NOTIMPL;
    *versions = NewList(kSchemaVersion);
    *count = *versions ? 1 : 0;
    return *versions ? S_OK : E_OUTOFMEMORY;
}

HRESULT COemUiPlugin::BindPrinter(HANDLE printer, INT version, INT* options, INT* namespaceCount, BSTR** namespaces) {
    if (!printer || !options || !namespaceCount || !namespaces)
        return E_NOTIMPL;
    *namespaces = nullptr;
    *namespaceCount = 0;
    if (version != kSchemaVersion)
        return E_VERSION_NOT_SUPPORTED;
    printer_ = printer;
    Guarded([&] {
        boundPrinter_ = PrinterIdentity::Of(printer);
        PrepareForTickets();
    });

    // The plug-in carries its own snapshot.
    *options = OEMPT_NOSNAPSHOT;
    UniqueBstr uri(SysAllocString(kPrivateNamespace));
    if (!uri || !(*namespaces = NewList(uri.get())))
        return E_OUTOFMEMORY;
    uri.release();
    *namespaceCount = 1;
    return S_OK;
}

HRESULT COemUiPlugin::PublishPrintTicketHelper(IUnknown* helper) {
    if (!helper || coreHelper_)
        return E_NOTIMPL;
    const HRESULT result = AdoptCoreHelper(*helper);
    return result == E_NOINTERFACE ? S_OK : result;
}

HRESULT COemUiPlugin::QueryDeviceDefaultNamespace(BSTR* uri) {
    if (uri)
        *uri = SysAllocString(kPrivateNamespace);
    return E_NOTIMPL;
}

HRESULT COemUiPlugin::ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG devmodeSize, DEVMODEW* devmode,
                                                  ULONG blockSize, void* privatePart) {
    if (const HRESULT result = CheckConversion(ticket, devmodeSize, devmode, blockSize, privatePart); FAILED(result))
        return result;
    auto* const block = static_cast<PrivateDevmode*>(privatePart);
    return Guarded(E_FAIL, [&] {
        // Without the features the ticket's own settings would be lost.
        if (!PrepareForTickets())
            return E_FAIL;
        const UserGuidMemo userGuid(EnginePrinter());
        // The ticket is only read: its elements are found once, for the snapshot and for every handler. One
        // whose elements cannot all be read is read as before, query by query.
        std::optional<CTicketReading> reading;
        GuardedSchema([&] { return reading.emplace(ticket), S_OK; });
        const HRESULT result = reading ? CTicketSnapshot::ConvertPrintTicketToDevMode(*reading, *block)
                                       : CTicketSnapshot::ConvertPrintTicketToDevMode(ticket, *block);
        if (FAILED(result))
            return result;
        // Features that kept an earlier document's settings would go into this one.
        if (!devmodeSync_.DevmodeToFeatures(devmode, block, driverState_.get(), CSettingsClient::kSetOptions))
            return E_FAIL;
        // So that the rules that the ticket sets off know the printer as it is.
        driverState_->RestoreSavedFeatures();
        if (reading)
            driverState_->ReadPrintTicket(*reading);
        else
            driverState_->ReadPrintTicket(ticket);
        driverState_->ApplyWithdrawals();
        return devmodeSync_.FeaturesToDevmode(block, driverState_.get()) ? S_FALSE : E_FAIL;
    });
}

HRESULT COemUiPlugin::ConvertDevModeToPrintTicket(ULONG devmodeSize, DEVMODEW* devmode, ULONG blockSize,
                                                  void* privatePart, IXMLDOMDocument2* ticket) {
    if (const HRESULT result = CheckConversion(ticket, devmodeSize, devmode, blockSize, privatePart); FAILED(result))
        return result;
    const auto* const block = static_cast<PrivateDevmode*>(privatePart);
    return Guarded(E_FAIL, [&] {
        // A ticket of the snapshot alone would name none of the driver's features.
        if (!PrepareForTickets())
            return E_FAIL;
        const UserGuidMemo userGuid(EnginePrinter());
        // The snapshot and every handler write through one object, which knows what the ticket holds.
        CTicketWriting writing(ticket);
        const HRESULT result = CTicketSnapshot::ConvertDevModeToPrintTicket(*block, writing);
        if (FAILED(result))
            return result;
        // Or the ticket would describe an earlier document.
        if (!devmodeSync_.DevmodeToFeatures(devmode, block, driverState_.get(), CSettingsClient::kSetOptionsDirectly))
            return E_FAIL;
        driverState_->RestoreSavedFeatures();
        driverState_->LoadConstraints(true);
        driverState_->ApplyWithdrawals();
        return driverState_->WritePrintTicket(writing);
    });
}

HRESULT COemUiPlugin::CompletePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) {
    if (!capabilities)
        return S_OK;
    return Guarded(E_FAIL, [&] {
        // Capabilities of the snapshot alone would offer none of the driver's features.
        if (!PrepareForTickets())
            return E_FAIL;
        const UserGuidMemo userGuid(EnginePrinter());
        const HRESULT result = CTicketSnapshot::CompletePrintCapabilities(capabilities);
        driverState_->WritePrintCapabilities(ticket, capabilities);
        return result;
    });
}

// The handlers find the user's keys through the printer's GUID, read through the driver state's handle; one
// conversion reads it once.
HANDLE COemUiPlugin::EnginePrinter() {
    const CPrinterAccess* printer = driverState_ ? driverState_->GetPrinterAccess() : nullptr;
    return printer ? printer->GetHandle() : nullptr;
}

bool COemUiPlugin::PrepareForTickets() {
    if (!printer_)
        return false;
    EnsureEngine();
    const bool isBuilt = driverState_ && driverState_->ConstructDriverState(printer_) == kSuccess;
    // A name that could not be read is read again at each call.
    EnsureSettingsClient(printer_, boundPrinter_.name.empty() ? nullptr : &boundPrinter_);
    return isBuilt;
}
