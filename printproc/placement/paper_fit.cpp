#include "printproc/placement/paper_fit.h"

namespace {

// Kept free beside a booklet page.
constexpr LONG kClearance = 15;

// One direction of the sheet, and the page's sizes that lie along it.
struct Axis {
    // How much more margin the sheet has on each side than the scaled page's paper.
    LONG SpareMargin(double scale) const {
        return Truncate(margins / 2.0 - scale * (pagePhysical - pagePrintable) / 2);
    }
    LONG PageLength(double scale) const { return Truncate(scale * pagePrintable); }

    LONG& from;
    LONG& to;
    LONG printable;
    LONG physical;
    LONG margins;
    LONG pagePrintable;
    LONG pagePhysical;
    LONG deviceOffset;
    LONG extension;
};

// The room beside a booklet page in the direction that did not limit its scale.
struct Slack {
    // `paperLength` is the share of the sheet that the page's own paper is centred in.
    Slack(const Axis& axis, double scale, LONG paperLength) {
        const double free = axis.to - axis.from - kClearance - scale * axis.pagePrintable;
        const LONG centring = Truncate(paperLength - scale * axis.pagePhysical) / 2;
        overflows = free < 0 && centring > 0;
        hasRoom = centring > 0 && centring < free;
        offset = free >= centring || overflows ? centring : Truncate(free);
        overflow = overflows ? axis.margins / 4 : 0;
    }

    bool overflows;
    bool hasRoom;
    LONG offset;
    LONG overflow;
};

class PaperFit {
public:
    PaperFit(const CellRequest& request, CellGeometry& placed, const PageSizes& page, bool turned)
        : isFirstCell_(request.Cell == 0),
          across_(AxisOf(placed, page, turned, &SIZE::cx, placed.Cell.left, placed.Cell.right)),
          down_(AxisOf(placed, page, turned, &SIZE::cy, placed.Cell.top, placed.Cell.bottom)) {}

    double CenterPageUnscaled() {
        const bool isWider = across_.pagePrintable >= across_.printable;
        const bool isTaller = down_.pagePrintable > down_.printable;
        Center(across_, isWider);
        Center(down_, isTaller);
        return 1;
    }

    double ScalePageToCell() {
        const bool heightLimits =
            LONGLONG{down_.printable} * across_.pagePrintable < LONGLONG{across_.printable} * down_.pagePrintable;
        const Axis& limiting = heightLimits ? down_ : across_;
        const Axis& other = heightLimits ? across_ : down_;
        const double scale = static_cast<double>(limiting.printable) / limiting.pagePrintable;
        const double slack = std::min<double>(other.printable - scale * other.pagePrintable,
                                              Truncate(other.physical - scale * other.pagePhysical) >> 1);
        const LONG spare = other.SpareMargin(scale);
        const bool dropsSpare = (scale < 1 && spare > 0) || (scale > 1 && spare < 0);
        limiting.from = 0;
        other.from = (dropsSpare ? 0 : spare) + Truncate(slack);
        other.to = other.from + other.PageLength(scale);
        return scale;
    }

    double ScaleBookletPage(short sheetOrientation) {
        const double byWidth = static_cast<double>(across_.to - across_.from) / across_.pagePrintable;
        const double byHeight = static_cast<double>(down_.to - down_.from) / down_.pagePrintable;
        const double scale = std::min(byWidth, byHeight);
        if (scale == 1)
            return scale;
        if (sheetOrientation == DMORIENT_PORTRAIT && byHeight < byWidth)
            PlaceBookletPageAcross(scale);
        else if (sheetOrientation == DMORIENT_PORTRAIT)
            PlaceBookletPageAcrossGutter(scale);
        else if (byHeight > byWidth)
            PlaceBookletPageDown(scale);
        else
            PlaceBookletPageDownGutter(scale);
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
                sheet.Margins.*along,
                sheet.ToUnits(page.Printable).*ofPage,
                sheet.ToUnits(page.Physical).*ofPage,
                sheet.DeviceOffset.*along,
                sheet.Extension.*along};
    }

    static void Center(const Axis& axis, bool overhangs) {
        axis.from = (axis.printable - axis.pagePrintable) / 2;
        axis.to += 1 + (overhangs ? std::abs(axis.from) : -std::abs(axis.from));
    }

    static void SpanSheet(const Axis& axis) {
        axis.from = 0;
        axis.to = axis.printable;
    }

    // Anchors the page at the left edge of its cell.
    void PlaceFromLeft(double scale, const Slack& slack, LONG spare) {
        const LONG pull = slack.hasRoom ? std::abs(spare) + across_.margins / 2 : 0;
        across_.from = (scale < 1 ? -pull : across_.from) + slack.offset + std::max(-spare, 0L) + slack.overflow;
        across_.to = across_.from + across_.PageLength(scale) - slack.overflow;
    }

    // Anchors the page at the top of its cell.
    void PlaceFromTop(double scale, const Slack& slack, LONG spare) {
        const LONG push = slack.hasRoom ? std::abs(spare) + down_.margins / 2 : 0;
        down_.from = (scale > 1 ? push : down_.from) + slack.offset + std::max(spare, 0L) + slack.overflow;
        down_.to = down_.from + down_.PageLength(scale) + slack.overflow;
    }

    // A portrait sheet, and the cell's height limits.
    void PlaceBookletPageAcross(double scale) {
        const Slack slack(across_, scale, across_.physical);
        if (slack.overflows)
            SpanSheet(across_);
        PlaceFromLeft(scale, slack, down_.SpareMargin(scale));
        const LONG overhang = std::min(across_.SpareMargin(scale), 0L);
        down_.from += overhang;
        down_.to -= overhang;
    }

    // A landscape sheet, and the cell's width limits.
    void PlaceBookletPageDown(double scale) {
        const Slack slack(down_, scale, down_.physical - kClearance);
        if (slack.overflows)
            SpanSheet(down_);
        PlaceFromTop(scale, slack, std::max(down_.SpareMargin(scale), 0L));
        const LONG inset = std::max(across_.SpareMargin(scale), 0L);
        across_.from += inset;
        across_.to -= inset;
    }

    // A portrait sheet, and the cell's width limits. The first cell is the lower one.
    void PlaceBookletPageAcrossGutter(double scale) {
        const Slack slack(down_, scale, down_.physical / 2 - kClearance);
        const LONG spare = down_.SpareMargin(scale);
        if (isFirstCell_) {
            const LONG push = scale > 1 && slack.hasRoom ? std::abs(spare) + down_.margins / 2 : 0;
            const LONG anchor = scale > 1 || slack.overflows ? down_.printable : down_.to;
            const LONG bottom = anchor - std::max(spare, 0L) - slack.offset - push;
            down_.from = bottom - down_.PageLength(scale) + down_.deviceOffset + down_.extension;
            down_.to = bottom + slack.overflow + down_.deviceOffset - 2 * down_.extension;
        } else {
            if (slack.overflows)
                down_.from = 0;
            PlaceFromTop(scale, slack, spare);
            down_.from -= down_.deviceOffset + down_.extension;
            down_.to -= down_.deviceOffset + 2 * down_.extension;
        }
        across_.from = std::max(across_.SpareMargin(scale), 0L);
        across_.to = across_.printable - across_.from;
    }

    // A landscape sheet, and the cell's height limits.
    void PlaceBookletPageDownGutter(double scale) {
        const Slack slack(across_, scale, across_.physical / 2 - kClearance);
        const LONG spare = across_.SpareMargin(scale);
        if (slack.overflows)
            SpanSheet(across_);
        if (isFirstCell_) {
            PlaceFromLeft(scale, slack, spare);
            across_.from -= 2 * across_.extension;
            across_.to += across_.extension;
        } else {
            const LONG pull = scale < 1 && slack.hasRoom ? std::abs(spare) + across_.margins / 2 : 0;
            const LONG anchor = scale < 1 ? across_.printable : across_.to;
            const LONG right = anchor - slack.offset + pull - std::max(-spare, 0L);
            across_.from = right - across_.PageLength(scale) + across_.deviceOffset + across_.extension;
            across_.to = right - slack.overflow + across_.deviceOffset + 2 * across_.extension;
        }
        down_.from = std::min(down_.SpareMargin(scale), 0L);
        down_.to = down_.printable - down_.from;
    }

    const bool isFirstCell_;
    const Axis across_;
    const Axis down_;
};

}  // namespace

float FitPageToCell(const CellRequest& request, CellGeometry& placed) {
    const JobSettingsBlock& settings = request.Settings;
    const PageSizeRecord* record = request.PageSize;
    if (!record || (settings.Booklet && record->PaperSize == settings.PaperSize))
        return 1;

    const bool scalesBooklet = settings.Booklet && settings.PaperSizeForced;
    const bool isCrosswise =
        scalesBooklet ? request.Rotation >= RotationKind::Crosswise : settings.FlipOrientation != 0;
    const PageSizes& page = isCrosswise ? record->OtherOrientation : record->Own;
    if (page.Printable.cx <= 0 || page.Printable.cy <= 0) {
        placed.Cell = {0, 0, placed.Sheet.Printable.cx + 1, placed.Sheet.Printable.cy + 1};
        return 1;
    }
    PaperFit fit(request, placed, page, scalesBooklet);
    if (scalesBooklet)
        return placed.Rotated ? static_cast<float>(fit.ScaleBookletPage(request.SheetOrientation)) : 1;
    return static_cast<float>(settings.PaperSizeForced ? fit.ScalePageToCell() : fit.CenterPageUnscaled());
}
