#pragma once

#include "standin/system/picture.h"

// Around all pixels of a colour; empty when there is none.
inline RECT Extent(const standin::Picture& picture, COLORREF color) {
    RECT extent = {};
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const RECT pixel = {x, y, x + 1, y + 1};
            if (picture.At(x, y) == color)
                UnionRect(&extent, &extent, &pixel);
        }
    }
    return extent;
}
