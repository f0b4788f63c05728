#pragma once

#include <string>

#include "common/registry_watch.h"
#include "uiplugin/engine/feature_handler.h"

// Tells applications that know the "bpe" extension of the print schema where the printer's toolbox is,
// and whether a calibration is due.
class CCalibrationHandler final : public CFeatureHandler {
public:
    HRESULT ReadPrintTicket(const CPrintTicket&) override { return S_OK; }
    HRESULT WritePrintTicket(CPrintTicket& ticket) override;
    HRESULT WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) override;

private:
    static HRESULT DeclareBpeNamespace(IXMLDOMDocument2* document);
    bool IsCalibrationDue() const;
    // Null when the spooler does not say.
    const std::wstring* DriverDirectory();
    std::wstring ToolboxCommand(const std::wstring& driverDirectory, const std::wstring& printerName);

    std::wstring driverDirectory_;
    // The toolbox's installation registers it in either view of the machine's software, which both lie below
    // the 64-bit one. A ticket is written often, and the registration seldom changes.
    CWatchedReading<std::wstring> toolboxFile_{HKEY_LOCAL_MACHINE, L"SOFTWARE", KEY_WOW64_64KEY};
    std::wstring toolboxPrinter_;
};
