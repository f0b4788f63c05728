#pragma once

#include <string>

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

    std::wstring driverDirectory_;
};
