/*
 * Prepares a printer by querying its device, naming its print processor and storing the paths of
 * driver components with it. The three entry points do not depend on each other. The first two
 * open the printer by name and keep exceptions from the caller; the last works on a printer that
 * is already open and reports whether it found the settings interface.
 */
#include "uiplugin/shell/printer_setup.h"

#include "common/guarded.h"
#include "common/spooler.h"
#include "common/text.h"
#include "uiplugin/shell/device/bidi_task_factory.h"

namespace {

// The INI may give the name of the processor's file.
std::wstring ReadProcessorName(HANDLE printer) {
    CPrinterAccess access(printer);
    wchar_t value[kComponentSize];
    if (!access.FindDriverIni() || !access.ReadComponentFile(value, L"", Component::PrintProcessor))
        return {};
    const std::wstring name = value;
    // Cuts at the first dot, so "abc.dll" becomes "abc" and "a.b.dll" becomes "a". A name without
    // a dot, or with one in front, stays whole.
    const size_t dot = name.find(L'.');
    return dot > 0 ? name.substr(0, dot) : name;
}

void SetPrintProcessor(HANDLE printer) {
    const auto info = GetPrinterInfo2(printer);
    if (!info) {
        if (GetLastError() == ERROR_INSUFFICIENT_BUFFER)
            Trace(L"UpdatePrintProcessor: GetPrinter() failed retrieving PPRINTER_INFO info.");
        return;
    }
    // The printer info only points into this string, so it must live until SetPrinterW returns. An
    // empty name never reaches SetPrinterW.
    std::wstring name = ReadProcessorName(printer);
    info->pPrintProcessor = name.data();
    Trace(!name.empty() && SetPrinterW(printer, 2, reinterpret_cast<BYTE*>(info.get()), 0)
              ? L"UpdatePrintProcessor: SetPrinter() successfull set new Print Processor info."
              : L"UpdatePrintProcessor: SetPrinter() Could not set Print Processor details.");
}

bool PublishComponentPath(CPrinterAccess& printer, const wchar_t* key, const wchar_t* valueName) {
    wchar_t path[MAX_PATH];
    if (!printer.GetComponentPath(key, path))
        return false;
    // The result tells whether the path was found, not whether this write worked.
    WritePrinterText(printer.GetHandle(), valueName, path);
    return true;
}

}  // namespace

void QueryNewDevice(const wchar_t* printerName) {
    Guarded([&] {
        const CPrinterAccess printer(printerName);
        bool created = false;
        const auto task = CBidiTaskFactory().CreateTask(printer.GetHandle(), created);
        // Without a newly created task nothing has been fetched, so the serial number is left
        // alone too.
        if (task && created) {
            task->Run(printer.GetHandle());
            printer.UpdateSerialNumber();
        }
    });
}

void UpdatePrintProcessor(const wchar_t* printerName) {
    const UniquePrinter printer = OpenPrinterWithAccess(printerName, PRINTER_ALL_ACCESS);
    if (printer && !Guarded([&] { SetPrintProcessor(printer.get()); }))
        Trace(L"UpdatePrintProcessor: Exception thrown while trying to set Print Processor.");
}

bool PublishComponentPaths(CPrinterAccess& printer) {
    if (!PublishComponentPath(printer, Component::SettingsApi, L"PrinterSettingAPIModule"))
        return false;
    // The plug-in's path is optional: its absence does not change the result.
    PublishComponentPath(printer, Component::UiPlugin, L"PrinterUIPlugIn");
    return true;
}
