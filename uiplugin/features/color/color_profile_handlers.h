#pragma once

#include <string>

#include "platform/oem_plugin.h"
#include "uiplugin/engine/feature_handler.h"

// Keeps option 1 of Feature::ColorProfile the name of the profile that the colour mode asks for.
class CColorProfileHandler final : public CFeatureHandler {
public:
    EngineStatus Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) override;
    EngineStatus Initialize() override;
    EngineStatus Commit(FeatureId, const char*, const char*, const char*) override { return Initialize(); }

    // Answers the print system's query for a profile straight from the colour mode.
    HRESULT GetProfileFileName(HANDLE printer, OEMUIOBJ* driver, DEVMODEW* devmode, void* block, ULONG mode,
                               void* profile, ULONG* size, FLONG* kind);

private:
    EngineStatus QueryProfileNames();
    void SetProfileFromRow(const char* name);
    std::wstring ProfileOfMode();

    IProductDbQuery* query_ = nullptr;
    std::wstring profileName_;
};

// Takes the colour mode from a ticket's PageColorManagement, and has the adjustments reset when the
// application manages the colours.
class CInputColorSpaceHandler final : public CFeatureHandler {
public:
    HRESULT ReadPrintTicket(const CPrintTicket& ticket) override;
    HRESULT WritePrintTicket(CPrintTicket&) override { return S_OK; }
    HRESULT WritePrintCapabilities(IXMLDOMDocument2*, IXMLDOMDocument2* capabilities) override {
        return capabilities ? S_OK : E_FAIL;
    }
    EngineStatus OnControlCommand(FeatureId feature) override;

private:
    HRESULT ReadColorManagement(const CPrintTicket& ticket);
    EngineStatus ResetAdjustments();
};
