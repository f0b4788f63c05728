#pragma once

// PageMediaSize in tickets and capabilities.

#include <string>

#include "uiplugin/features/schema/print_capabilities.h"
#include "uiplugin/features/schema/print_ticket.h"

// Sizes are in micrometres. A name that was read may have its prefix.
struct MediaSizeRecord {
    int width = 215900;
    int height = 279400;
    std::wstring name = L"NorthAmericaLetter";
};

// A size that the ticket does not state stays as it is.
HRESULT ReadPageMediaSize(const CPrintTicket& ticket, MediaSizeRecord& record);
HRESULT WritePageMediaSize(CPrintTicket& ticket, const MediaSizeRecord& record);

HRESULT AppendMediaSizeOption(CPrintCapabilities& capabilities, const XmlNode& feature, const MediaSizeRecord& record,
                              const std::wstring& displayName);
