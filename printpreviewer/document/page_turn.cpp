/*
 * Chooses the turn that makes a sheet's picture readable on the screen. Landscape sheets get a
 * quarter turn or none, portrait sheets a half turn or none, and other orientations stay as they
 * are. The parity of the counter tells the two sides of an automatic duplex sheet apart.
 */
#include "printpreviewer/document/page_turn.h"

namespace {

bool IsAutomaticDuplex(const PreviewSettings& job) {
    return job.duplex != DMDUP_SIMPLEX && job.manualDuplex == 0;
}

bool IsTwoOrSixUp(const PreviewSettings& job) {
    return job.pagesPerSheet == 2 || job.pagesPerSheet == 6;
}

PageTurn LandscapeTurn(const PreviewSettings& job, bool even) {
    const bool flips = job.shortEdge || job.longEdge;
    const bool manual = job.manualDuplex == 1;
    const bool turnedCells = job.nupTurned && IsTwoOrSixUp(job);
    const bool firstMode = job.placementMode == 0;
    const bool secondMode = job.placementMode == 1;

    // The order of the tests matters: past the next one an edge is set, and past the third the job
    // is automatic duplex in mode 0 or 1. Short edge alone, one page, mode 0: odd sides turn
    // counterclockwise, even ones clockwise.
    if (firstMode && !turnedCells && (!flips || manual))
        return PageTurn::Clockwise;
    if (!flips || (manual && (turnedCells || secondMode)))
        return PageTurn::CounterClockwise;
    if (!IsAutomaticDuplex(job) || !(firstMode || secondMode))
        return PageTurn::None;
    const bool bothSidesAlike = job.longEdge && (job.pagesPerSheet == 1 || job.pagesPerSheet == 4);
    if (secondMode)
        return bothSidesAlike || even ? PageTurn::CounterClockwise : PageTurn::Clockwise;
    return bothSidesAlike || even || job.pagesPerSheet == 2 ? PageTurn::Clockwise : PageTurn::CounterClockwise;
}

bool IsPortraitUpsideDown(const PreviewSettings& job, bool even) {
    const bool automaticBack = IsAutomaticDuplex(job) && even;
    const bool backIsUpsideDown = !job.shortEdge && !job.booklet;
    if (job.pagesPerSheet <= 1)
        return job.pagesPerSheet == 1 && automaticBack && backIsUpsideDown;
    if (job.placementMode != 0)
        return job.placementMode == 1 && automaticBack && job.longEdge;
    if (automaticBack && !(job.shortEdge && job.longEdge))
        return backIsUpsideDown;
    // Reached by fronts, and by backs with both edges set. Two pages on a sheet with the short
    // edge alone: odd sides are turned here, even ones returned false above.
    return job.manualDuplex == 0 && IsTwoOrSixUp(job);
}

}  // namespace

PageTurn ChoosePageTurn(const PreviewSettings& settings, LONG orientation, int counter) {
    const bool even = counter % 2 == 0;
    if (orientation == DMORIENT_LANDSCAPE)
        return LandscapeTurn(settings, even);
    return orientation == DMORIENT_PORTRAIT && IsPortraitUpsideDown(settings, even) ? PageTurn::Half : PageTurn::None;
}
