// Printer events, and setting up a new printer.

#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/printer_data.h"
#include "uiplugin/shell/oem_ui_plugin.h"
#include "uiplugin/shell/public_devmode.h"

namespace {

constexpr short kStoredPrintQuality = 300;

DEVMODEW PublicDefaults(const CScopedPrinter& printer, IFeatureStore& store) {
    DEVMODEW devmode = {};
    if (!printer.GetPrinterName(devmode.dmDeviceName, CCHDEVICENAME))
        std::ranges::fill(devmode.dmDeviceName, L'\0');
    devmode.dmSpecVersion = DM_SPECVERSION;
    devmode.dmSize = sizeof devmode;
    for (const FeatureId feature : {Feature::PaperSize, Feature::InputBin, Feature::Duplex, Feature::MediaType,
                                    Feature::Orientation, Feature::IcmIntent, Feature::IcmMethod}) {
        if (const auto value = CurrentDevmodeValue(store, feature))
            WritePublicField(devmode, feature, static_cast<short>(*value));
    }
    if (CurrentDevmodeValue(store, Feature::PrintQuality)) {
        devmode.dmPrintQuality = kStoredPrintQuality;
        devmode.dmFields |= DM_PRINTQUALITY;
    }
    return devmode;
}

template <typename Record>
void StoreRecord(const CScopedPrinter& printer, const wchar_t* name, const Record& record) {
    CPrinterDataStore(printer, name, REG_BINARY).Write(&record, sizeof record);
}

}  // namespace

HRESULT COemUiPlugin::PrinterEvent(wchar_t* printerName, INT event, DWORD flags, LPARAM parameter) {
    return Guarded(S_OK, [&] {
        if (printerName)
            EnsureEngine();
        if (!isEngineCreated_)
            return E_FAIL;
        const HRESULT result =
            CDocEventProcessor::PrinterEvent(driverState_.get(), printerName, event, flags, parameter);
        if (event == PRINTER_EVENT_INITIALIZE && printerName)
            InitializePrinter(printerName);
        return result;
    });
}

void COemUiPlugin::InitializePrinter(const wchar_t* printerName) {
    const CPrinterAccess printer(printerName);
    StoreDefaultDevmodes(printer.GetHandle());
}

void COemUiPlugin::StoreDefaultDevmodes(HANDLE printer) {
    // The client must not outlive the handle.
    const ScopeExit release([&] { ReleaseSettingsClient(); });
    PrivateDevmode block = {};
    if (EnsureSettingsClient(printer) != kSuccess || !devmodeSync_.DefaultsToDevmode(&block, driverState_.get()))
        return;
    const CScopedPrinter scoped(printer);
    StoreRecord(scoped, kDefaultBlockValue, block);
    StoreRecord(scoped, kDefaultPublicValue, PublicDefaults(scoped, *StoreOf(driverState_.get())));
}

EngineStatus COemUiPlugin::RunZelUpdate(CPrinterAccess*) {
    // The answer for a product without an auto-configuration file.
    return kFailure;
}
