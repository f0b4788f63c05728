#pragma once

#include <array>

#include "uiplugin/engine/feature_handler.h"
#include "uiplugin/features/schema/schema_keywords.h"

struct CPageOrientationKeywords : CSchemaKeywords {
    KeywordEntry feature;
    std::array<KeywordEntry, 6> options;
};

// Maps the orientation and the quarter turn, which are two features, to the one PageOrientation.
class COrientationHandler final : public CFeatureHandler {
public:
    HRESULT ReadPrintTicket(const CPrintTicket& ticket) override;
    HRESULT WritePrintTicket(CPrintTicket& ticket) override;
    HRESULT WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;

private:
    void FillKeywords();

    CPageOrientationKeywords keywords_;
};
