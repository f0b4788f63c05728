#pragma once

// A roll printer seen from the front, with a sheet that hangs out of it.

#include "uiplugin/preview/roll_sheet.h"

// The device's body in a control.
RECT DeviceRectOf(const RECT& control);

// `upright` holds what DrawRollSheet drew; it gets the shade of the device.
void DrawDevicePicture(HDC window, const RECT& control, COLORREF background, const RollSheet& sheet, Surface& upright,
                       HMODULE resources);
