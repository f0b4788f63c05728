#pragma once

#include "common/contracts/private_devmode.h"
#include "common/owners.h"
#include "platform/xml_dom.h"

class CPrintTicket;

// A text of the ANSI code page, terminated when `length` is -1. None for an empty one or a failure.
UniqueBstr ToWide(const char* text, int length);

// Carries the whole private block through a print ticket as one parameter, so that settings without a
// keyword survive. A document that is no ticket, or no capabilities, makes these throw.
class CTicketSnapshot {
public:
    static HRESULT ConvertDevModeToPrintTicket(const PrivateDevmode& block, IXMLDOMDocument2* ticket);
    static HRESULT ConvertDevModeToPrintTicket(const PrivateDevmode& block, CPrintTicket& ticket);
    // S_FALSE, and the block untouched, when the ticket has no whole and sound snapshot. Text beyond the
    // block's bytes is not read.
    static HRESULT ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, PrivateDevmode& block);
    static HRESULT ConvertPrintTicketToDevMode(const CPrintTicket& ticket, PrivateDevmode& block);
    static HRESULT CompletePrintCapabilities(IXMLDOMDocument2* capabilities);

    static HRESULT AppendBstr(UniqueBstr& text, const wchar_t* more, UINT length);
};
