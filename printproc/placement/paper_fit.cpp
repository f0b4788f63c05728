#include "printproc/placement/paper_fit.h"

#include <cmath>

namespace {

// One direction of the sheet, and the page's sizes that lie along it.
struct Axis {
    LONG PageLength(double scale) const { return Truncate(scale * pagePrintable); }
    // The paper's edge in the cell's coordinates.
    LONG PaperStart() const { return deviceOffset - extension - offset; }

    LONG& from;
    LONG& to;
    LONG printable;
    LONG physical;
    LONG pagePrintable;
    LONG offset;
    LONG deviceOffset;
    LONG extension;
};

class PaperFit {
public:
    PaperFit(CellGeometry& placed, const PageSizes& page, bool turned)
        : across_(AxisOf(placed, page, turned, &SIZE::cx, placed.Cell.left, placed.Cell.right)),
          down_(AxisOf(placed, page, turned, &SIZE::cy, placed.Cell.top, placed.Cell.bottom)) {}

    double CenterPageUnscaled() {
        const bool isWider = across_.pagePrintable >= across_.printable;
        const bool isTaller = down_.pagePrintable > down_.printable;
        Center(across_, isWider);
        Center(down_, isTaller);
        return 1;
    }

    // The page fills the printable area along one axis and is centred on it along the other, whatever the margins
    // of either paper: so it stays whole on any sheet, a borderless one too.
    double ScalePageToCell() {
        const bool heightLimits =
            LONGLONG{down_.printable} * across_.pagePrintable < LONGLONG{across_.printable} * down_.pagePrintable;
        const Axis& limiting = heightLimits ? down_ : across_;
        const Axis& other = heightLimits ? across_ : down_;
        const double scale = static_cast<double>(limiting.printable) / limiting.pagePrintable;
        const LONG length = std::min(other.PageLength(scale), other.printable);
        limiting.from = 0;
        other.from = (other.printable - length) / 2;
        other.to = other.from + length;
        return scale;
    }

    // A booklet's page fills the room that a page of the sheet's own paper has as far as its proportions let it:
    // against the fold, with the same margin there, and centred on the paper along the fold as far as the room
    // allows. The rooms of a side mirror each other about the fold, and so do its pages. Without `mayEnlarge` a
    // page keeps its size where that fits.
    double ScaleBookletPage(bool mayEnlarge) {
        const double byWidth = static_cast<double>(across_.to - across_.from) / across_.pagePrintable;
        const double byHeight = static_cast<double>(down_.to - down_.from) / down_.pagePrintable;
        const double scale = mayEnlarge ? std::min(byWidth, byHeight) : std::min({byWidth, byHeight, 1.0});
        const bool isSideBySide = across_.printable > down_.printable;
        KeepToFold(isSideBySide ? across_ : down_, scale);
        CenterOnShare(isSideBySide ? down_ : across_, scale, 1);
        return scale;
    }

private:
    static Axis AxisOf(const CellGeometry& placed, const PageSizes& page, bool turned, LONG SIZE::*along, LONG& from,
                       LONG& to) {
        const SheetMetrics& sheet = placed.Sheet;
        LONG SIZE::*const other = along == &SIZE::cx ? &SIZE::cy : &SIZE::cx;
        LONG SIZE::*const ofPage = turned ? other : along;
        return {from,
                to,
                sheet.Printable.*along,
                sheet.Physical.*along,
                sheet.ToUnits(page.Printable).*ofPage,
                sheet.Offset.*along,
                sheet.DeviceOffset.*along,
                sheet.Extension.*along};
    }

    static void Center(const Axis& axis, bool overhangs) {
        axis.from = (axis.printable - axis.pagePrintable) / 2;
        axis.to += 1 + (overhangs ? std::abs(axis.from) : -std::abs(axis.from));
    }

    static LONG LengthIn(const Axis& axis, double scale) {
        return std::min(axis.to - axis.from, Truncate(scale * axis.pagePrintable + 0.5));
    }

    static void KeepToFold(const Axis& axis, double scale) {
        const LONG length = LengthIn(axis, scale);
        const double fold = axis.PaperStart() + axis.physical / 2.0;
        if ((axis.from + axis.to) / 2.0 < fold)
            axis.from = axis.to - length;
        else
            axis.to = axis.from + length;
    }

    // The paper falls into `shares` equal parts along the axis; the page is centred on the one that its room lies
    // in, and kept inside the room.
    static void CenterOnShare(const Axis& axis, double scale, int shares) {
        const LONG from = axis.from;
        const LONG to = axis.to;
        const LONG length = LengthIn(axis, scale);
        const double share = static_cast<double>(axis.physical) / shares;
        const double roomMiddle = (from + to) / 2.0 - axis.PaperStart();
        const double index = std::clamp(std::floor(roomMiddle / share), 0.0, shares - 1.0);
        const LONG centred = Truncate(axis.PaperStart() + (index + 0.5) * share - length / 2.0);
        axis.from = std::clamp(centred, from, to - length);
        axis.to = axis.from + length;
    }

    const Axis across_;
    const Axis down_;
};

}  // namespace

std::optional<float> FitPageToCell(const CellRequest& request, CellGeometry& placed) {
    const JobSettingsBlock& settings = request.Settings;
    const PageSizeRecord* record = request.PageSize;
    if (!record || (settings.Booklet && record->PaperSize == settings.PaperSize))
        return std::nullopt;

    const bool isCrosswise =
        settings.Booklet ? request.Rotation >= RotationKind::Crosswise : settings.FlipOrientation != 0;
    const PageSizes& page = isCrosswise ? record->OtherOrientation : record->Own;
    const bool isMeasured = page.Printable.cx > 0 && page.Printable.cy > 0;
    if (settings.Booklet) {
        if (!placed.Rotated || !isMeasured || WidthOf(placed.Cell) <= 0 || HeightOf(placed.Cell) <= 0)
            return std::nullopt;
        return static_cast<float>(PaperFit(placed, page, true).ScaleBookletPage(settings.PaperSizeForced));
    }
    if (!isMeasured) {
        placed.Cell = {0, 0, placed.Sheet.Printable.cx + 1, placed.Sheet.Printable.cy + 1};
        return 1.0f;
    }
    PaperFit fit(placed, page, false);
    return static_cast<float>(settings.PaperSizeForced ? fit.ScalePageToCell() : fit.CenterPageUnscaled());
}
