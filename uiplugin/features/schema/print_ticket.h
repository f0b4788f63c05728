#pragma once

#include <span>

#include "uiplugin/features/schema/schema_document.h"

class CPrintTicketBase : public CPrintSchemaDocument {
public:
    explicit CPrintTicketBase(IXMLDOMDocument2* document) : CPrintSchemaDocument(L"PrintTicket", document) {}

    HRESULT RemoveFeature(Text name) override;
};

// A ticket, with the steps that all handlers read and write one by.
class CPrintTicket : public CPrintTicketBase {
public:
    using CPrintTicketBase::CPrintTicketBase;

    // The place of the feature's option among the keywords. An option that is none of them leaves
    // `index` as it is; E_FAIL when that is outside the table.
    HRESULT ReadOptionIndex(Text feature, std::span<const wchar_t* const> keywords, size_t& index) const;
    // Leaves the ticket with one such feature, which holds just that option.
    HRESULT ReplaceFeature(Text featureName, Text optionName);
};

// A ticket that handlers write one after another, through this object alone.
class CTicketWriting final : public CPrintTicket {
public:
    explicit CTicketWriting(IXMLDOMDocument2* document) : CPrintTicket(document) { TrackNames(); }
};

// A ticket that is only read, by one handler after another: its elements are found once for all.
class CTicketReading final : public CPrintTicket {
public:
    explicit CTicketReading(IXMLDOMDocument2* document) : CPrintTicket(document) { IndexElements(); }
};
