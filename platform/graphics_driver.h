#pragma once

// The records that a printer graphics driver fills for GDI when it enables a device.

#include <windows.h>

#include <cstddef>

inline constexpr ULONG GCAPS_MONO_DITHER = 0x400;
inline constexpr ULONG GCAPS_DONTJOURNAL = 0x2000;
inline constexpr ULONG GCAPS2_JPEGSRC = 0x1;
inline constexpr ULONG GCAPS2_PNGSRC = 0x8;

struct DEVINFO {
    ULONG flGraphicsCaps;
    LOGFONTW defaultFonts[3];
    ULONG cFonts;
    ULONG iDitherFormat;
    USHORT ditherSize[2];
    HPALETTE hpalDefault;
    ULONG flGraphicsCaps2;
};

// Only as far as the driver writes it; the caller's record goes on.
struct GDIINFO {
    ULONG versionAndTechnology[2];
    ULONG ulHorzSize;
    ULONG ulVertSize;
    ULONG ulHorzRes;
    ULONG ulVertRes;
    ULONG pixelFormat[2];
    ULONG ulNumColors;
    ULONG flRaster;
    ULONG ulLogPixelsX;
    ULONG ulLogPixelsY;
    ULONG textCapsAndDacBits[4];
    ULONG ulAspectX;
    ULONG ulAspectY;
    ULONG ulAspectXY;
    LONG styleSteps[2];
    LONG denStyleStep;
    POINTL ptlPhysOffset;
    SIZEL szlPhysSize;
    ULONG ulNumPalReg;
    LONG colorInfo[30];
    ULONG halftoneFormat[4];
    ULONG flHTFlags;
};

static_assert(offsetof(DEVINFO, flGraphicsCaps2) == (sizeof(void*) == 4 ? 296 : 304));
static_assert(offsetof(GDIINFO, ptlPhysOffset) == 88 && offsetof(GDIINFO, flHTFlags) == 244);
