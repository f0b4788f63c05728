#pragma once

#include "printpreviewer/drawing/dib.h"

// Writes a bottom-up 24-bit picture with the smallest depth that holds its colours: 1, 4, 8 or 24 bits.
// Answers a Win32 error code.
DWORD WriteBitmapFile(const wchar_t* path, const Dib& picture);
