#pragma once

#include "uiplugin/preview/picture_settings.h"

// Divides the sheet into size x size tiles and greys those that are left out. Sizes are 2 to 5.
void DrawPosterGrid(HDC dc, const RECT& sheet, int size, const TileSet& leftOut);
