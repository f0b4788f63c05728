#pragma once

// The text that the processor outputs so that the render side has the watermark's font and glyphs.

#include "printproc/emf/job_context.h"

// For the layout kind whose watermark passes through GDI. Answers whether it was drawn on this page.
bool StampPage(CJobContext& job, const DEVMODEW& devmode, DWORD page);

bool StampTextNeedsUnicode(const JobSettingsBlock& settings);
// Outputs a blank in a TrueType font, which makes the driver set that kind of font up. It runs across the sheet,
// through the turn of pages that are turned into their cells too.
void OutputFontProbe(HDC dc, DWORD pagesPerSide, bool areCellsTurned);
