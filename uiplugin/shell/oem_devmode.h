#pragma once

#include "platform/oem_plugin.h"

// Answers the universal driver's questions about the private block. Every failure is E_FAIL.
class COemDevmode {
public:
    static HRESULT GetInfo(DWORD mode, void* buffer, DWORD size, DWORD* needed);
    // Converting and merging also record the public fields and the program in the input block.
    static HRESULT DevMode(DWORD mode, OEMDMPARAM* parameters);
};

// Writes an answer of GetInfo. A buffer that cannot hold it gets only `needed`, and E_FAIL; on success `needed`
// is left as it is, for the plug-in object answers the helper interfaces without it.
HRESULT WriteInfo(DWORD answer, void* buffer, DWORD size, DWORD* needed);
