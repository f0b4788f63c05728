// The calls of the universal driver.

#include "uiplugin/shell/oem_ui_plugin.h"

#include "common/guarded.h"
#include "common/system_info.h"
#include "common/text.h"
#include "uiplugin/shell/oem_devmode.h"

HRESULT COemUiPlugin::QueryInterface(REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The class inherits IUnknown along two paths, and COM identity requires the same pointer for
    // every IUnknown query, so the IPrintOemUI2 base stands for it.
    if (id == IID_IUnknown || id == IID_IPrintOemUI || id == IID_IPrintOemUI2)
        *object = static_cast<IPrintOemUI2*>(this);
    else if (id == IID_IPrintOemPrintTicketProvider)
        *object = static_cast<IPrintOemPrintTicketProvider*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT COemUiPlugin::GetInfo(DWORD mode, void* buffer, DWORD size, DWORD* needed) {
    if (mode == OEMGI_GETREQUESTEDHELPERINTERFACES)
        return WriteInfo(OEMPUBLISH_IPRINTCOREHELPER, buffer, size, needed);
    return COemDevmode::GetInfo(mode, buffer, size, needed);
}

HRESULT COemUiPlugin::DevMode(DWORD mode, OEMDMPARAM* parameters) {
    if (!parameters)
        return E_FAIL;
    // Kept even when the call below fails, since the property sheet calls bring no printer handle
    // of their own.
    printer_ = parameters->hPrinter;
    return devmodeSync_.DevMode(mode, parameters);
}

HRESULT COemUiPlugin::PublishDriverInterface(IUnknown* driver) {
    // The first helper accepted stays: later offers get E_FAIL, as does an object without
    // IPrintCoreHelper.
    const HRESULT result = coreHelper_ || !driver ? E_FAIL : AdoptCoreHelper(*driver);
    return FAILED(result) ? E_FAIL : result;
}

HRESULT COemUiPlugin::CommonUIProp(DWORD, OEMCUIPPARAM* parameters) {
    if (!parameters)
        return E_FAIL;
    printer_ = parameters->hPrinter;
    // The first of the driver's two calls only asks how many items the plug-in adds.
    if (!parameters->pOEMOptItems || bridge_)
        return S_OK;
    // Must exist before HideDriverItems, which calls through it. Once made it is kept, so later
    // calls change nothing but printer_.
    bridge_.emplace(parameters);
    // HideStandardUI has an effect only when it was called before this point.
    if (!hidesStandardUi_)
        Guarded([&] { HideDriverItems(*parameters); });
    return S_OK;
}

void COemUiPlugin::HideDriverItems(const OEMCUIPPARAM& parameters) {
    if (!parameters.pDrvOptItems)
        return;
    constexpr BYTE kLastPublicId = 21;
    // The core driver of Windows 2000 must be told of each item that goes.
    const bool tellsDriver = GetWindowsVersion() < kWindowsXp;
    // From Windows XP on, setting the flags hides an item directly. Before that, an item with a
    // keyword is hidden by the keyword, and one without needs UserData and a DMPubID of at most
    // 21: with UserData set, 21 is hidden and 22 stays visible.
    for (OPTITEM& item : std::span(parameters.pDrvOptItems, parameters.cDrvOptItems)) {
        if (!tellsDriver)
            item.Flags |= OPTIF_COLLAPSE | OPTIF_HIDE;
        else if (const char* keyword = CCoreDriverBridge::KeywordOf(item))
            bridge_->HideItem(Widen(keyword).c_str(), OEMCUIP_DOCPROP);
        else if (item.UserData && item.DMPubID <= kLastPublicId)
            bridge_->HideItemById(item.DMPubID, 0);
    }
}

HRESULT COemUiPlugin::DocumentPropertySheets(PROPSHEETUI_INFO* sheet, LPARAM parameter) {
    return Guarded(S_OK, [&] {
        // Without a printer no engine is made here and EnsureSettingsClient fails at once, so the
        // answer is E_FAIL unless an earlier call left a driver state.
        if (printer_)
            EnsureEngine();
        EnsureSettingsClient(printer_);
        return driverState_ ? driverState_->DocumentPropertySheets(sheet, parameter, printer_, this) : E_FAIL;
    });
}

HRESULT COemUiPlugin::DevicePropertySheets(PROPSHEETUI_INFO* sheet, LPARAM parameter) {
    return Guarded(S_OK, [&] {
        EnsureEngine();
        return driverState_ ? driverState_->DevicePropertySheets(sheet, parameter, printer_, this) : E_FAIL;
    });
}

HRESULT COemUiPlugin::DeviceCapabilities(OEMUIOBJ* driver, HANDLE printer, wchar_t* deviceName, WORD capability,
                                         void* output, DEVMODEW* devmode, void* block, DWORD oldResult, DWORD* result) {
    return Guarded(E_FAIL, [&] {
        EnsureEngine();
        // Without a driver state the call succeeds and leaves output and result as they were.
        return driverState_ ? driverState_->DeviceCapabilities(driver, printer, deviceName, capability, output, devmode,
                                                               block, oldResult, result)
                            : S_OK;
    });
}

HRESULT COemUiPlugin::DriverEvent(DWORD event, DWORD level, BYTE* driverInfo, LPARAM parameter) {
    // This call does not make the engine itself. Past the check driverState_ may still be null,
    // because the flag records the attempt and not its success.
    if (!isEngineCreated_)
        return E_FAIL;
    return Guarded(
        S_OK, [&] { return CDocEventProcessor::DriverEvent(driverState_.get(), event, level, driverInfo, parameter); });
}

HRESULT COemUiPlugin::QueryColorProfile(HANDLE printer, OEMUIOBJ* driver, DEVMODEW* devmode, void* block, ULONG mode,
                                        void* profile, ULONG* size, FLONG* kind) {
    return Guarded(E_FAIL, [&] {
        EnsureEngine();
        if (!driverState_ || EnsureSettingsClient(printer) != kSuccess)
            return E_NOTIMPL;
        return driverState_->QueryColorProfile(printer, driver, devmode, block, mode, profile, size, kind, this);
    });
}

HRESULT COemUiPlugin::HideStandardUI(DWORD mode) {
    if (mode != OEMCUIP_DOCPROP && mode != OEMCUIP_PRNPROP)
        return E_NOTIMPL;
    hidesStandardUi_ = true;
    return S_OK;
}

HRESULT COemUiPlugin::DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                                    void* output, INT* result) {
    return Guarded(S_OK, [&] {
        EnsureEngine();
        // The client is started afresh when a device context is about to be created or reset;
        // other events work with the client as it stands.
        if (escape == DOCUMENTEVENT_CREATEDCPRE || escape == DOCUMENTEVENT_RESETDCPRE)
            EnsureSettingsClient(printer);
        return documentEvents_.DocumentEvent(driverState_.get(), &devmodeSync_,
                                             {printer, dc, escape, inputSize, input, outputSize, output, result},
                                             coreHelper_.Get());
    });
}

void COemUiPlugin::EnsureEngine() {
    // The flag is set before the attempt, so a failure is not retried and driverState_ stays null;
    // callers must allow for that.
    if (!std::exchange(isEngineCreated_, true))
        driverState_ = CreateDriverState();
}

EngineStatus COemUiPlugin::EnsureSettingsClient(HANDLE printer, const PrinterIdentity* known) {
    if (!printer)
        return kFailure;
    // The result is ignored: the client is set up even when the helper library did not load.
    LoadSettingsHelper(printer);
    if (!settingsClient_)
        settingsClient_ = std::make_unique<CSettingsClient>();
    if (known && known->handle == printer)
        settingsClient_->InitializeIdentified(*known);
    else
        settingsClient_->Initialize(printer);
    devmodeSync_.SetSettingsClient(settingsClient_.get());
    return kSuccess;
}

void COemUiPlugin::ReleaseSettingsClient() {
    // The synchronisation is handed a plain pointer to the client, so it must let go before the
    // client is destroyed.
    devmodeSync_.ForgetSettingsClient();
    settingsClient_.reset();
}

HRESULT COemUiPlugin::AdoptCoreHelper(IUnknown& source) {
    void* helper = nullptr;
    const HRESULT result = source.QueryInterface(IID_IPrintCoreHelper, &helper);
    // QueryInterface has already added the reference, so the pointer is stored without adding
    // another. A failed query leaves coreHelper_ unchanged.
    if (SUCCEEDED(result))
        *coreHelper_.ReleaseAndGetAddressOf() = static_cast<IPrintCoreHelper*>(helper);
    return result;
}
