#pragma once

#include <windows.h>

#include "common/bytes.h"
#include "uiplugin/features/color/color_transform.h"

// Draws a packed device-independent bitmap around `centre`, with its colours transformed. A damaged one
// is not drawn.
void PaintSamplePicture(HDC dc, POINT centre, ByteView packed, const CColorTransform& transform);
