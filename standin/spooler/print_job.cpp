#include "standin/spooler/print_job.h"

#include <cmath>

namespace standin {

RECT PlayedPage::Bounds() const {
    const auto onDevice = [&](LONG x, LONG y) {
        return POINT{std::lround(x * transform.eM11 + y * transform.eM21 + transform.eDx),
                     std::lround(x * transform.eM12 + y * transform.eM22 + transform.eDy)};
    };
    const POINT from = onDevice(destination.left, destination.top);
    const POINT to = onDevice(destination.right, destination.bottom);
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
}

std::string PrintedSide::Describe() const {
    std::string text;
    for (const DWORD page : cells)
        text += (text.empty() ? "" : " ") + (page ? std::to_string(page) : "_");
    return text;
}

std::vector<DWORD> ReadCells(const PrintedSide& side, DWORD cellCount) {
    const LONG width = side.device.PrintableWidthPixels;
    const LONG height = side.device.PrintableHeightPixels;
    const LONG fewer = static_cast<LONG>(std::sqrt(cellCount));
    const LONG columns = width > height ? cellCount / fewer : fewer;
    const LONG rows = cellCount / columns;

    std::vector<DWORD> cells(cellCount);
    for (const PlayedPage& page : side.played) {
        const RECT bounds = page.Bounds();
        const LONG column = std::clamp((bounds.left + bounds.right) / 2 * columns / width, 0L, columns - 1);
        const LONG row = std::clamp((bounds.top + bounds.bottom) / 2 * rows / height, 0L, rows - 1);
        const XFORM& turn = side.played.front().transform;
        const bool isSideways = std::abs(turn.eM12) > std::abs(turn.eM11);
        const LONG cell = isSideways ? column * rows + rows - 1 - row : row * columns + column;
        const bool isUpsideDown = isSideways ? turn.eM12 > 0 : turn.eM11 < 0;
        cells.at(isUpsideDown ? cellCount - 1 - cell : cell) = page.page;
    }
    return cells;
}

}  // namespace standin
