#pragma once

#include <optional>
#include <string>

#include "common/com.h"
#include "platform/oem_plugin.h"
#include "standin/universal/core_helper.h"
#include "standin/universal/devmode.h"
#include "standin/universal/xml_document.h"

namespace standin {

inline constexpr wchar_t kUniversalConfigFile[] = L"universalui.dll";

// The plug-in that the printer's driver names. Throws std::runtime_error.
UniqueModule LoadPluginModule(HANDLE printer);

// The universal driver with one plug-in object. Windows makes one for each call of DocumentProperties
// or DeviceCapabilities, each device context and each ticket provider; an object that has answered a
// capability or a colour profile knows only those features. Failures throw std::runtime_error.
class UniversalDriver : Pinned {
public:
    explicit UniversalDriver(const std::wstring& printerName);

    HANDLE Printer() const { return printer_.get(); }
    HMODULE Module() const { return module_.get(); }
    IPrintOemUI2& Plugin() const { return *plugin_.Get(); }
    // Bound to the printer at the first use.
    IPrintOemPrintTicketProvider& Provider();
    OEMUIOBJ* UiObject() { return &uiObject_; }
    CoreHelper& Helper() { return helper_; }

    // What the spooler does when the printer is added. The driver's defaults become the printer's.
    void InitializePrinter();

    DWORD DevmodeSize();
    // As installed, and as the printer has it now.
    Devmode DriverDefault();
    Devmode PrinterDefault();
    // The printer's default with all that `input`, which may be any driver's, sets.
    Devmode Merged(const DEVMODEW* input);

    DWORD Capability(WORD capability, void* output, const DEVMODEW* devmode);
    // The profile's file name; nothing when the plug-in declines.
    std::optional<std::wstring> ColorProfile(Devmode devmode);

    // The events of CreateDC and ResetDC: the DEVMODE that the device context gets, or nothing when the
    // plug-in leaves the application's.
    std::optional<Devmode> CreateContext(const DEVMODEW* devmode);
    std::optional<Devmode> ResetContext(const DEVMODEW* devmode);

    // A ticket with `content` in its root.
    XmlDocument NewTicket(const std::wstring& content = {});
    XmlDocument DevmodeToTicket(Devmode devmode);
    // Changes only the plug-in's block of `base`.
    Devmode TicketToDevmode(const XmlDocument& ticket, Devmode base);
    XmlDocument Capabilities(const XmlDocument& ticket);

private:
    OEMDMPARAM DevmodeParameters() const;
    void MergeInto(Devmode& output, const DEVMODEW& input);
    // The plug-in's answer to DC_COPIES for the DEVMODE as it stands.
    DWORD MostCopies(Devmode& devmode);
    std::optional<Devmode> FireContextEvents(int before, int after, void* input, ULONG inputSize);

    std::wstring name_;
    UniquePrinter printer_;
    UniqueModule module_;
    CoreHelper helper_;
    OEMUIPROCS procedures_;
    OEMUIOBJ uiObject_ = {sizeof(OEMUIOBJ), &procedures_};
    std::wstring deviceNamespace_;
    ComPtr<IPrintOemUI2> plugin_;
    ComPtr<IPrintOemPrintTicketProvider> provider_;
};

}  // namespace standin
