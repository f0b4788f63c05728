/*
 * Turns a preview request into the document that is shown: bounded settings, a list of pages and
 * the largest sheet size. BuildPreviewDocument first refuses a poster with too many sides; the
 * constructor then walks the linked records and AppendPage keeps what it needs of each. The
 * methods that count sheets and judge the binding work from those settings, the pages and the
 * setup of the page appended last.
 */
#include "printpreviewer/document/preview_document.h"

#include <climits>

namespace {

constexpr LONG kMostCopies = SHRT_MAX;
constexpr LONG kLargestScalePercent = 10000;
// Also keeps the conversion to LONG in AppendPage within range.
constexpr float kLongestSide = 1'000'000;
constexpr long long kMostSides = INT_MAX / 4;

// What is not a number counts as 0 too.
double BoundedLength(float length) {
    return length > 0 ? std::min(length, kLongestSide) : 0;
}

// Nothing for shares that are not a rectangle on the sheet.
std::optional<SheetShares> PictureOf(const PreviewPageRecord& record) {
    const SheetShares shares = {record.PictureLeft, record.PictureTop, record.PictureRight, record.PictureBottom};
    // Empty spans such as 0.5 to 0.5 fail, 0 to 1 passes, and a share that is not a number fails
    // every comparison.
    const auto isOrdered = [](double from, double to) { return 0 <= from && from < to && to <= 1; };
    return isOrdered(shares.left, shares.right) && isOrdered(shares.top, shares.bottom) ? std::optional(shares)
                                                                                        : std::nullopt;
}

PaperOffsets OffsetsOf(const PreviewPageRecord& record) {
    return {BoundedLength(record.OffsetX), BoundedLength(record.OffsetY)};
}

// Copies of 0 become 1, a scale of 0 or less becomes 100, and one of 20000 becomes 10000. A
// booklet is DMDUP_HORIZONTAL whatever duplex the request names.
PreviewSettings SettingsOf(const PrintPreviewRequest& request) {
    return {
        .layout = static_cast<PreviewLayout>(request.LayoutKind),
        .layoutCount = request.SheetCount,
        .pagesPerSheet = request.PagesPerSheet,
        .placementMode = request.PlacementMode,
        .shortEdge = request.ShortEdgeFlip != 0,
        .longEdge = request.LongEdgeFlip != 0,
        .reverseOrder = request.ReverseSheetOrder != 0,
        .resolutionX = request.ResolutionX,
        .copies = std::clamp<LONG>(request.Copies, 1, kMostCopies),
        .collate = request.Collate != 0,
        .duplex = request.Booklet ? DMDUP_HORIZONTAL : request.Duplex,
        .manualDuplex = request.ManualDuplex,
        .scalePercent = request.ScalePercent > 0 ? std::min(request.ScalePercent, kLargestScalePercent) : 100,
        .nupTurned = request.NupTurned != 0,
        .booklet = request.Booklet != 0,
        .bookletSwap = request.BookletSwap != 0,
        .posterCells = request.PosterCellCount,
        .bannerMode = request.BannerMode,
        .jobId = request.JobId,
    };
}

}  // namespace

CPreviewDocument::CPreviewDocument(const PrintPreviewRequest& request)
    : settings_(SettingsOf(request)), info_{request.PrinterName, request.DocumentName} {
    // The records are of the sender's size.
    const auto size = PageRecordSizeOf(request);
    // Leaves a document with settings and names but no pages.
    if (!request.PageList || !size)
        return;
    PreviewPageRecord record = ReadPageRecord(request.PageList, *size);
    firstOffsets_ = OffsetsOf(record);
    // The request's count decides, not the chain: three sheets with a single record give three
    // equal pages, and records beyond the count are not read.
    for (int sheet = 0; sheet < request.SheetCount; ++sheet) {
        AppendPage(record);
        // A poster has fewer records than sheets.
        if (record.Next)
            record = ReadPageRecord(record.Next, *size);
    }
}

void CPreviewDocument::AppendPage(const PreviewPageRecord& record) {
    const SIZE size = {static_cast<LONG>(BoundedLength(record.PhysicalWidth)),
                       static_cast<LONG>(BoundedLength(record.PhysicalHeight))};
    const PreviewPage page = {size, record.Orientation, PictureOf(record)};
    if (!pages_.Append(page))
        throw std::bad_alloc();
    // Overwritten by each page, so the last one decides AreBindingsExchanged; firstOffsets_ keeps
    // those of the first record.
    setup_ = {record.Orientation, OffsetsOf(record)};
    const SIZE sheet = SheetSizeOf(page);
    // Width and height grow separately: sheets of 100 by 200 and 200 by 100 give 200 by 200, which
    // need not be the size of a real sheet.
    maxSheetSize_ = {std::max(maxSheetSize_.cx, sheet.cx), std::max(maxSheetSize_.cy, sheet.cy)};
}

int CPreviewDocument::CountSheets() const {
    switch (settings_.layout) {
    case PreviewLayout::OnePerSheet: return PageCount();
    case PreviewLayout::Poster: return PageCount() * settings_.layoutCount * settings_.layoutCount;
    // Four pages share a leaf of two sides, and a begun leaf counts in full: 4 pages give 2, 5
    // pages give 4.
    case PreviewLayout::Booklet: return 2 * ((PageCount() + 3) / 4);
    default: return 1;
    }
}

int CPreviewDocument::CountSides(bool twoSided) const {
    const int sheets = CountSheets();
    return (twoSided && IsTwoSided() ? (sheets + 2) / 2 * 2 : sheets) * settings_.copies;
}

// The long edge of a landscape sheet is its top.
bool CPreviewDocument::AreBindingsExchanged() const {
    return setup_.orientation == DMORIENT_LANDSCAPE && settings_.layout == PreviewLayout::OnePerSheet;
}

bool CPreviewDocument::IsSideBySideDuplex() const {
    // A portrait job with DMDUP_VERTICAL is side by side; a landscape one with one page per sheet
    // is stacked by the same value. Simplex is neither.
    return settings_.duplex == (AreBindingsExchanged() ? DMDUP_HORIZONTAL : DMDUP_VERTICAL);
}

bool CPreviewDocument::IsStackedDuplex() const {
    return settings_.duplex == (AreBindingsExchanged() ? DMDUP_VERTICAL : DMDUP_HORIZONTAL);
}

int CPreviewDocument::NupColumns() const {
    const int count = settings_.layoutCount;
    if (count <= 4)
        return 2;
    // 5, 6, 7 and 9 give three columns; 8 and anything from 10 up give four.
    return count == 8 || count > 9 ? 4 : 3;
}

SIZE CPreviewDocument::SheetSizeOf(const PreviewPage& page) const {
    // An n-up sheet is turned when it has fewer rows than columns: 2 makes 1 row of 2 and 6 makes
    // 2 rows of 3, so both are turned, while 4 and 9 are square and are not. NupColumns is at
    // least 2, so the division holds.
    const bool turned = settings_.layout == PreviewLayout::Booklet ||
                        (settings_.layout == PreviewLayout::Nup && settings_.layoutCount / NupColumns() < NupColumns());
    return turned ? SIZE{page.size.cy, page.size.cx} : page.size;
}

std::unique_ptr<CPreviewDocument> BuildPreviewDocument(const PrintPreviewRequest& request) {
    const PreviewSettings settings = SettingsOf(request);
    const long long edge = settings.layoutCount;
    // The constructor appends as many pages as the edge, and CountSheets multiplies them by its
    // square, hence the cube. With one copy an edge of 812 passes and 813 is refused, before a
    // page is read.
    if (settings.layout == PreviewLayout::Poster && edge * edge * edge * settings.copies > kMostSides)
        return nullptr;
    return Guarded(std::unique_ptr<CPreviewDocument>(), [&] { return std::make_unique<CPreviewDocument>(request); });
}
