#pragma once

#include <memory>
#include <optional>

#include "common/com.h"
#include "platform/oem_plugin.h"
#include "uiplugin/engine/driver_state_interface.h"
#include "uiplugin/settings/settings_client.h"
#include "uiplugin/shell/bridge/core_driver_bridge.h"
#include "uiplugin/shell/devmode_sync.h"
#include "uiplugin/shell/doc_event_processor.h"
#include "uiplugin/shell/module_state.h"

class CPrinterAccess;

// The object that the universal driver and the print-ticket service call. It holds no settings logic:
// it makes its collaborators when they are first needed, and passes each call on. One thread uses it at a time.
class COemUiPlugin final : public IPrintOemUI2, public IPrintOemPrintTicketProvider, public IPluginShell {
public:
    HRESULT WINAPI QueryInterface(REFIID id, void** object) override;
    ULONG WINAPI AddRef() override { return references_.Add(); }
    ULONG WINAPI Release() override { return references_.Release(this); }

    HRESULT WINAPI GetInfo(DWORD mode, void* buffer, DWORD size, DWORD* needed) override;
    HRESULT WINAPI DevMode(DWORD mode, OEMDMPARAM* parameters) override;
    HRESULT WINAPI PublishDriverInterface(IUnknown* driver) override;
    HRESULT WINAPI CommonUIProp(DWORD mode, OEMCUIPPARAM* parameters) override;
    HRESULT WINAPI DocumentPropertySheets(PROPSHEETUI_INFO* sheet, LPARAM parameter) override;
    HRESULT WINAPI DevicePropertySheets(PROPSHEETUI_INFO* sheet, LPARAM parameter) override;
    HRESULT WINAPI DeviceCapabilities(OEMUIOBJ* driver, HANDLE printer, wchar_t* deviceName, WORD capability,
                                      void* output, DEVMODEW* devmode, void* block, DWORD oldResult,
                                      DWORD* result) override;
    HRESULT WINAPI PrinterEvent(wchar_t* printerName, INT event, DWORD flags, LPARAM parameter) override;
    HRESULT WINAPI DriverEvent(DWORD event, DWORD level, BYTE* driverInfo, LPARAM parameter) override;
    HRESULT WINAPI QueryColorProfile(HANDLE printer, OEMUIOBJ* driver, DEVMODEW* devmode, void* block, ULONG mode,
                                     void* profile, ULONG* size, FLONG* kind) override;
    HRESULT WINAPI HideStandardUI(DWORD mode) override;
    HRESULT WINAPI DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                                 void* output, INT* result) override;
    HRESULT WINAPI DevQueryPrintEx(OEMUIOBJ*, void*, DEVMODEW*, void*) override { return E_NOTIMPL; }
    HRESULT WINAPI UpgradePrinter(DWORD, BYTE*) override { return E_NOTIMPL; }
    HRESULT WINAPI FontInstallerDlgProc(HWND, UINT, WPARAM, LPARAM) override { return E_NOTIMPL; }
    HRESULT WINAPI UpdateExternalFonts(HANDLE, HANDLE, wchar_t*) override { return E_NOTIMPL; }
    HRESULT WINAPI QueryJobAttributes(HANDLE, DEVMODEW*, DWORD, BYTE*) override { return E_NOTIMPL; }

    HRESULT WINAPI GetSupportedVersions(HANDLE printer, INT** versions, INT* count) override;
    HRESULT WINAPI BindPrinter(HANDLE printer, INT version, INT* options, INT* namespaceCount,
                               BSTR** namespaces) override;
    HRESULT WINAPI PublishPrintTicketHelper(IUnknown* helper) override;
    HRESULT WINAPI QueryDeviceDefaultNamespace(BSTR* uri) override;
    // Succeeds with S_FALSE.
    HRESULT WINAPI ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG devmodeSize, DEVMODEW* devmode,
                                               ULONG blockSize, void* block) override;
    HRESULT WINAPI ConvertDevModeToPrintTicket(ULONG devmodeSize, DEVMODEW* devmode, ULONG blockSize, void* block,
                                               IXMLDOMDocument2* ticket) override;
    HRESULT WINAPI CompletePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) override;
    HRESULT WINAPI ExpandIntentOptions(IXMLDOMDocument2*) override { return S_OK; }
    HRESULT WINAPI ValidatePrintTicket(IXMLDOMDocument2*) override { return S_NO_CONFLICT; }

    EngineStatus SyncPublicDevmode(OEMUIPSPARAM* sheet) override;
    EngineStatus SyncDevmodeToSettings(DEVMODEW* devmode, void* block) override;
    EngineStatus SyncSnapshotToSettings(DEVMODEW* devmode) override;
    EngineStatus RunZelUpdate(CPrinterAccess* printer) override;

private:
    enum class ZelOperation { Install, Reapply };

    // Makes the driver state. Only the first call tries.
    void EnsureEngine();
    // Starts the client afresh for the printer, and hands it to the DEVMODE synchronisation. A known identity
    // spares the client reading it again.
    EngineStatus EnsureSettingsClient(HANDLE printer, const PrinterIdentity* known = nullptr);
    void ReleaseSettingsClient();
    HRESULT AdoptCoreHelper(IUnknown& source);
    void HideDriverItems(const OEMCUIPPARAM& parameters);

    void InitializePrinter(const wchar_t* printerName);
    // False for a product without an auto-configuration file.
    bool ConfigureZel(CPrinterAccess& printer, ZelOperation operation);
    void StoreDefaultDevmodes(HANDLE printer);
    // Answers whether the driver state holds the printer's features.
    bool PrepareForTickets();
    // The driver state's own handle of the printer; null before it has one.
    HANDLE EnginePrinter();

    // Destroyed last, so that the module counts as in use until the rest has gone.
    CReferenceCount references_;
    bool isEngineCreated_ = false;
    bool hidesStandardUi_ = false;
    // The last one handed in, for the calls that come without a printer.
    HANDLE printer_ = nullptr;
    // Of the printer that the print-ticket service bound. The service keeps that handle open, on the same
    // printer, for as long as the binding lasts, so its identity is read once.
    PrinterIdentity boundPrinter_;
    std::unique_ptr<CSettingsClient> settingsClient_;
    ComPtr<IPrintCoreHelper> coreHelper_;
    std::unique_ptr<IDriverState> driverState_;
    CDevmodeSync devmodeSync_;
    std::optional<CCoreDriverBridge> bridge_;
    CDocEventProcessor documentEvents_;
};
