/*
 * Opens the driver's property sheets by loading its configuration module, finding the entry by
 * name and handing it to the common property sheet call with a request header. Both kinds go
 * through ShowSheets but judge acceptance differently: preferences by the DEVMODE that was filled
 * in, properties by the result.
 */
#include "standin/sample/printer_sheets.h"

#include "common/module.h"
#include "platform/driver_ui.h"
#include "standin/sheets/common_sheets.h"

namespace standin {
namespace {

DWORD ShowSheets(const char* entry, void* request) {
    const UniqueModule config = InstalledPrinter::LoadModule(kUniversalConfigFile);
    const auto callback = FindExport<std::remove_pointer_t<SheetCallback>>(config.get(), entry);
    // Stays a cancel if the sheets close without setting a result.
    DWORD result = CPSUI_CANCEL;
    Require(ShowCommonPropertySheets(nullptr, callback, reinterpret_cast<LPARAM>(request), &result) == CPSUI_OK,
            "opening the property sheets");
    return result;
}

}  // namespace

std::optional<Devmode> ShowPreferences(const SamplePrinter& printer, Devmode devmode) {
    return ShowPreferences(printer.Name(), printer.Handle(), std::move(devmode));
}

std::optional<Devmode> ShowPreferences(const wchar_t* printerName, HANDLE printer, Devmode devmode) {
    // The header takes a writable name, so it gets a copy that lives until the modal call returns.
    std::wstring name = printerName;
    Devmode accepted(devmode.Size());
    DOCUMENTPROPERTYHEADER request = {sizeof(request), 0,
                                      printer,         name.data(),
                                      devmode.get(),   accepted.get(),
                                      accepted.Size(), DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER};
    ShowSheets("DrvDocumentPropertySheets", &request);
    // The result of ShowSheets is passed over: settings taken with Apply count even if the sheet
    // is then cancelled. A written DEVMODE has a size other than 0.
    return accepted->dmSize != 0 ? std::optional(accepted) : std::nullopt;
}

bool ShowProperties(const SamplePrinter& printer) {
    std::wstring name = printer.Name();
    DEVICEPROPERTYHEADER request = {sizeof(request), 0, printer.Handle(), name.data()};
    return ShowSheets("DrvDevicePropertySheets", &request) == CPSUI_OK;
}

}  // namespace standin
