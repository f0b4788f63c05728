/*
 * Declares the handler that the engine calls wherever print resolution matters: document events,
 * the public DEVMODE, DeviceCapabilities, and the print ticket with its capabilities. The
 * overrides belong to one object and so share its keyword table and its product database query.
 */
#pragma once

#include <array>
#include <vector>

#include "uiplugin/engine/feature_handler.h"
#include "uiplugin/features/schema/schema_keywords.h"

struct CPageResolutionKeywords : CSchemaKeywords {
    KeywordEntry feature;
    // 300, 600 and 1200 dpi.
    std::array<KeywordEntry, 3> options;
};

// Lists the resolutions, maps them to PageResolution, and picks a print quality for a DEVMODE's resolution.
class CResolutionHandler final : public CFeatureHandler {
public:
    EngineStatus Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) override;
    EngineStatus OnDocumentEvent(HANDLE, HDC, INT, ULONG, void*, ULONG, void*, INT*, DEVMODEW* devmode) override;
    EngineStatus ReadPublicDevmode(DEVMODEW* devmode) override;
    HRESULT DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void* output, DEVMODEW*, void*, DWORD, DWORD* result,
                               bool& handled) override;
    HRESULT ReadPrintTicket(const CPrintTicket& ticket) override;
    HRESULT WritePrintTicket(CPrintTicket& ticket) override;
    HRESULT WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) override;

private:
    void FillKeywords();
    EngineStatus ApplyResolution(LONG printQuality);
    std::vector<OptionId> LoadQualityCandidates(OptionId resolution) const;
    OptionId ChooseQuality(const std::vector<OptionId>& candidates) const;

    CPageResolutionKeywords keywords_;
    // Null until it is set, and a raw pointer, so destroying the handler does not release the
    // query. Whoever owns the query has to keep it alive while the handler uses it.
    IProductDbQuery* query_ = nullptr;
};
