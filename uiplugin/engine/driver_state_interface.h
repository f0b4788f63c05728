#pragma once

#include <windows.h>

#include <memory>

#include "common/contracts/feature_store.h"
#include "common/contracts/presentation.h"
#include "platform/oem_plugin.h"
#include "uiplugin/engine/plugin_shell.h"

class CTicketReading;
class CTicketWriting;

// The feature engine of one printer, as the plug-in's entry points see it. Each operation that is handed a
// printer loads what it needs; none throws.
class IDriverState {
public:
    virtual ~IDriverState() = default;

    virtual HRESULT DriverEvent(DWORD event, DWORD level, BYTE* driverInfo, LPARAM parameter) = 0;
    virtual HRESULT PrinterEvent(const wchar_t* printerName, INT event, DWORD flags, LPARAM parameter) = 0;
    virtual HRESULT DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                                  void* output, INT* result, IDocEventProcessor* processor, DEVMODEW* devmode) = 0;
    virtual HRESULT DeviceCapabilities(OEMUIOBJ* driver, HANDLE printer, wchar_t* deviceName, WORD capability,
                                       void* output, DEVMODEW* devmode, void* block, DWORD oldResult,
                                       DWORD* result) = 0;
    virtual HRESULT DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter, HANDLE printer,
                                           IPluginShell* plugin) = 0;
    virtual HRESULT SetCoreDriverBridge(IUnknown* driver, OEMUIPSPARAM* sheetParameters) = 0;
    virtual HRESULT DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter, HANDLE printer,
                                         IPluginShell* plugin) = 0;
    virtual HRESULT QueryColorProfile(HANDLE printer, OEMUIOBJ* driver, DEVMODEW* devmode, void* block, ULONG mode,
                                      void* profile, ULONG* size, FLONG* kind, IPluginShell* plugin) = 0;

    // A user's change is this call, the write to the store, and the next two calls. `commit` says that the
    // change can be rolled back; `conflict` that it was.
    virtual EngineStatus CanCommitControl(FeatureId control, DWORD flags) = 0;
    virtual EngineStatus OnFeatureChanged(FeatureId feature, bool commit) = 0;
    virtual EngineStatus ResolveConstraintConflicts(FeatureId feature, bool& conflict, bool commit, bool quiet) = 0;
    // A change that is to follow the next one. Fails when one is queued for the feature.
    virtual EngineStatus QueueFeatureMessage(FeatureId feature, OptionId value, DWORD action, DWORD source) = 0;

    // These ask every handler and answer with the first failure, else as the last one does. A ticket that
    // the caller has already taken apart is read or written through the same object.
    virtual HRESULT ReadPrintTicket(IXMLDOMDocument2* ticket) = 0;
    virtual HRESULT ReadPrintTicket(const CTicketReading& ticket) = 0;
    virtual HRESULT WritePrintTicket(IXMLDOMDocument2* ticket) = 0;
    virtual HRESULT WritePrintTicket(CTicketWriting& ticket) = 0;
    virtual HRESULT WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) = 0;

    // Null until a printer is bound.
    virtual CPrinterAccess* GetPrinterAccess() = 0;
    virtual EngineStatus OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) = 0;
    virtual EngineStatus DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) = 0;

    // Loads all features but the controls of the pages, unless that has been done.
    virtual EngineStatus ConstructDriverState(HANDLE printer, IDocEventProcessor* processor = nullptr) = 0;
    // Reads the rules once a printer is bound. Later calls only say whether rules may show messages.
    virtual EngineStatus LoadConstraints(bool suppressMessages) = 0;
    // Null before the first load; from then on always the same store.
    virtual EngineStatus GetFeatureStore(IFeatureStore*& store) = 0;
    virtual EngineStatus SetMessagesSuppressed(bool suppressed) = 0;
    // What was saved for the printer, such as its accessories, overrules a document's older copy. Fails when
    // nothing was saved.
    virtual EngineStatus RestoreSavedFeatures() = 0;
    // Settings read in one go, from a DEVMODE or a ticket, may be what the rules now forbid; they are put
    // where the rules that take an option away say, without messages. Fails until the rules are loaded.
    virtual EngineStatus ApplyWithdrawals() = 0;
};

// Null when there is no memory.
std::unique_ptr<IDriverState> CreateDriverState();
