#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/chunked_array.h"
#include "common/contracts/preview_request.h"

// Sheet sizes count as this many units to the inch, whatever the job's resolution.
inline constexpr int kSheetUnitsPerInch = 600;

enum class PreviewLayout : LONG { OnePerSheet = 0, Nup = 1, Poster = 2, Booklet = 3 };

// Shares of a sheet's width and height.
struct SheetShares {
    double left;
    double top;
    double right;
    double bottom;
};

struct PreviewPage {
    SIZE size;
    LONG orientation;
    // Where its bitmap lies on the sheet, when the print processor told it.
    std::optional<SheetShares> picture;
};

class CPageChunkList : public ChunkedArray<PreviewPage> {
public:
    using ChunkedArray::Append;
};

struct PreviewDocInfo {
    std::wstring printerName;
    std::wstring documentName;
};

struct PaperOffsets {
    double x;
    double y;
};

// The paper of the last record. It decides for the whole document how sheets are paired.
struct PreviewPageSetup {
    LONG orientation = DMORIENT_PORTRAIT;
    PaperOffsets offsets = {0.5, 0.12};
};

// The request's settings, each within the range that the arithmetic can bear.
struct PreviewSettings {
    PreviewLayout layout;
    // Pages to an n-up sheet, or tiles along a poster's edge.
    int layoutCount;
    int pagesPerSheet;
    int placementMode;
    bool shortEdge;
    bool longEdge;
    bool reverseOrder;
    int resolutionX;
    int copies;
    bool collate;
    int duplex;
    int manualDuplex;
    int scalePercent;
    bool nupTurned;
    bool booklet;
    bool bookletSwap;
    int posterCells;
    int bannerMode;
    LONG jobId;
};

// One job's settings and pages. It does not change once it is built, so any thread may read it.
class CPreviewDocument {
public:
    explicit CPreviewDocument(const PrintPreviewRequest& request);

    const PreviewSettings& Settings() const { return settings_; }
    const PreviewDocInfo& Info() const { return info_; }
    const PreviewPageSetup& PageSetup() const { return setup_; }
    PaperOffsets FirstOffsets() const { return firstOffsets_; }
    int PageCount() const { return pages_.GetCount(); }
    const PreviewPage& Page(int index) const { return pages_.At(index); }

    // Of one copy.
    int CountSheets() const;
    // Of all copies. With `twoSided`, the empty places of the spreads count too.
    int CountSides(bool twoSided) const;
    bool IsSideBySideDuplex() const;
    bool IsStackedDuplex() const;
    bool IsTwoSided() const { return IsSideBySideDuplex() || IsStackedDuplex(); }

    int NupColumns() const;
    // The sheet that carries a page: a booklet's and some n-up sheets lie turned.
    SIZE SheetSizeOf(const PreviewPage& page) const;
    SIZE GetMaxSheetSize() const { return maxSheetSize_; }

private:
    void AppendPage(const PreviewPageRecord& record);
    bool AreBindingsExchanged() const;

    PreviewSettings settings_;
    PreviewDocInfo info_;
    PreviewPageSetup setup_;
    PaperOffsets firstOffsets_ = {};
    CPageChunkList pages_;
    SIZE maxSheetSize_ = {};
};

// Null without memory, and for a poster with more tiles than can be counted.
std::unique_ptr<CPreviewDocument> BuildPreviewDocument(const PrintPreviewRequest& request);
