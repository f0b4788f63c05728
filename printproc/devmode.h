#pragma once

// DEVMODEs come from applications and may be shorter than the structure. Those that are valid reach up
// to dmYResolution; the later fields are read and written only through the functions here.

#include <windows.h>

#include <string_view>

#include "common/owners.h"

bool IsValidDevmode(const DEVMODEW* devmode);
// Null for none, and when there is no memory.
GlobalPtr<DEVMODEW> CopyDevmode(const DEVMODEW* devmode);

// A field that dmSize does not cover reads as 0 or empty, and is not written.
bool HasCollateField(const DEVMODEW& devmode);
short CollateOf(const DEVMODEW& devmode);
void SetCollate(DEVMODEW& devmode, short collate);
DWORD MediaTypeOf(const DEVMODEW& devmode);
void SetMediaType(DEVMODEW& devmode, DWORD mediaType);
std::wstring_view FormNameOf(const DEVMODEW& devmode);
void TerminateFormName(DEVMODEW& devmode);

bool AsksForCollation(const DEVMODEW& devmode);
bool AsksForDuplex(const DEVMODEW& devmode);
// Portrait becomes landscape, anything else portrait.
void ToggleOrientation(DEVMODEW& devmode);

// The same size, and the same bytes throughout.
bool IsSameDevmode(const DEVMODEW& first, const DEVMODEW& second);
// Whether a DC has to be reset to go from the one to the other.
bool DevmodeChanged(const DEVMODEW* first, const DEVMODEW* second);
