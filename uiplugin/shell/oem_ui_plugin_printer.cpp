// Printer events, and setting up a new printer.

#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/printer_data.h"
#include "uiplugin/shell/autoconfig/zel_task.h"
#include "uiplugin/shell/oem_ui_plugin.h"
#include "uiplugin/shell/printer_setup.h"
#include "uiplugin/shell/public_devmode.h"

namespace {

constexpr short kStoredPrintQuality = 300;
constexpr wchar_t kAutoConfiguredValue[] = L"ZELUPDATE";

DEVMODEW PublicDefaults(const CScopedPrinter& printer, IFeatureStore& store) {
    DEVMODEW devmode = {};
    // Blanked on failure, so that no partial name is stored.
    if (!printer.GetPrinterName(devmode.dmDeviceName, CCHDEVICENAME))
        std::ranges::fill(devmode.dmDeviceName, L'\0');
    devmode.dmSpecVersion = DM_SPECVERSION;
    devmode.dmSize = sizeof devmode;
    for (const FeatureId feature : {Feature::PaperSize, Feature::InputBin, Feature::Duplex, Feature::MediaType,
                                    Feature::Orientation, Feature::IcmIntent, Feature::IcmMethod}) {
        // A feature without a current value is skipped, and its field stays zero.
        if (const auto value = CurrentDevmodeValue(store, feature))
            WritePublicField(devmode, feature, static_cast<short>(*value));
    }
    // Only the presence of a quality is tested: whatever its value, 300 is stored.
    if (CurrentDevmodeValue(store, Feature::PrintQuality)) {
        devmode.dmPrintQuality = kStoredPrintQuality;
        devmode.dmFields |= DM_PRINTQUALITY;
    }
    return devmode;
}

template <typename Record>
void StoreRecord(const CScopedPrinter& printer, const wchar_t* name, const Record& record) {
    // The bytes are stored as they lie in memory, so Record must be a flat structure without
    // pointers.
    CPrinterDataStore(printer, name, REG_BINARY).Write(&record, sizeof record);
}

}  // namespace

HRESULT COemUiPlugin::PrinterEvent(wchar_t* printerName, INT event, DWORD flags, LPARAM parameter) {
    return Guarded(S_OK, [&] {
        // A call without a name does not make the engine, and gets E_FAIL if no earlier call tried
        // to.
        if (printerName)
            EnsureEngine();
        if (!isEngineCreated_)
            return E_FAIL;
        const HRESULT result =
            CDocEventProcessor::PrinterEvent(driverState_.get(), printerName, event, flags, parameter);
        // Setup runs after the processor has handled the event, and InitializePrinter reports
        // nothing back, so the processor's result is what the caller sees.
        if (event == PRINTER_EVENT_INITIALIZE && printerName)
            InitializePrinter(printerName);
        return result;
    });
}

void COemUiPlugin::InitializePrinter(const wchar_t* printerName) {
    CPrinterAccess printer(printerName);
    IFeatureStore* store = StoreOf(driverState_.get());
    // The marker value is written only after a successful install; when there is none the
    // remaining steps still run. The defaults come last because the task works with the same store
    // that they are read from.
    if (store && store->IsFeatureSupported(Feature::AutoConfiguration) && ConfigureZel(printer, ZelOperation::Install))
        CPrinterDataStore(CScopedPrinter(printer.GetHandle()), kAutoConfiguredValue, REG_DWORD).WriteDword(1);
    PublishComponentPaths(printer);
    CZelStatusStore(printer.GetHandle()).WriteInstallDate();
    StoreDefaultDevmodes(printer.GetHandle());
}

void COemUiPlugin::StoreDefaultDevmodes(HANDLE printer) {
    // The client must not outlive the handle.
    const ScopeExit release([&] { ReleaseSettingsClient(); });
    PrivateDevmode block = {};
    // When the private block cannot be filled, neither record is written, so a private default is
    // not stored without its public counterpart.
    if (EnsureSettingsClient(printer) != kSuccess || !devmodeSync_.DefaultsToDevmode(&block, driverState_.get()))
        return;
    const CScopedPrinter scoped(printer);
    StoreRecord(scoped, kDefaultBlockValue, block);
    StoreRecord(scoped, kDefaultPublicValue, PublicDefaults(scoped, *StoreOf(driverState_.get())));
}

bool COemUiPlugin::ConfigureZel(CPrinterAccess& printer, ZelOperation operation) {
    wchar_t configFile[kComponentSize];
    if (!printer.FindDriverIni() || !printer.ReadComponentFile(configFile, L"", Component::AutoConfigFile))
        return false;
    bool isPlain = false;
    const auto created = CreateZelTask(/*wantsPlain*/ false, isPlain);
    // The cast below holds only for a task that is not plain, so this check must come first.
    if (!created || isPlain)
        return false;
    auto& task = static_cast<CZelTask&>(*created);
    task.SetTarget(&printer, StoreOf(driverState_.get()));
    return Guarded(false, [&] { return operation == ZelOperation::Install ? task.Run() : task.ReapplySnapshot(); });
}

EngineStatus COemUiPlugin::RunZelUpdate(CPrinterAccess* printer) {
    // A null printer fails before ConfigureZel is reached. No engine is made here, so the store is
    // that of whatever driver state already exists.
    return StatusOf(printer && ConfigureZel(*printer, ZelOperation::Reapply));
}
