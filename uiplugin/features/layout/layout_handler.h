#pragma once

#include "uiplugin/engine/feature_handler.h"
#include "uiplugin/features/layout/layout_schema.h"

// The print-schema mapping that scaling, poster, pages per sheet, booklet and roll cut share. The three
// operations of a subclass are called only with a document and with services.
class CLayoutHandler : public CFeatureHandler {
public:
    HRESULT ReadPrintTicket(const CPrintTicket& ticket) override;
    HRESULT WritePrintTicket(CPrintTicket& ticket) override;
    HRESULT WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) override;

protected:
    virtual HRESULT Read(const CPrintTicket& ticket) = 0;
    virtual HRESULT Write(CPrintTicket& ticket) = 0;
    // A feature whose name is empty is not offered.
    virtual LayoutCapabilities Describe() const = 0;

    // The options of these features count from 1 in the order of their keyword tables.
    EngineStatus SelectPosition(HandlerKey caller, FeatureId feature, int position);
    // 0 for an option beyond the `count` of the table. `status` is that of reading the option.
    int CurrentPosition(FeatureId feature, size_t count, EngineStatus& status) const;

    // The first `limit` options that have a keyword, named by it.
    std::vector<LayoutOption> NamedOptions(FeatureId feature, size_t limit) const;
    // Options without a name: the keyword names a property, whose value is the count at that position.
    std::vector<LayoutOption> CountedOptions(FeatureId feature, std::span<const int> counts) const;

    // The options of a fixed table, of which the first changes nothing.
    static std::vector<LayoutOption> FixedOptions(KeywordTable keywords);
    static HRESULT FailureOr(HRESULT written, EngineStatus status) { return FAILED(written) ? written : status; }
};
