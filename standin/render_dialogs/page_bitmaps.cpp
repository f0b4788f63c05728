#include "standin/render_dialogs/page_bitmaps.h"

#include <shlobj.h>

#include <cmath>

#include "common/contracts/preview_request.h"
#include "common/system_info.h"
#include "printpreviewer/document/page_turn.h"
#include "printproc/emf/job_settings.h"
#include "standin/spooler/side_picture.h"

namespace standin {
namespace {

struct Sheet {
    const PrintedSide* side = nullptr;
    int copies = 0;
};

// In reading order, whatever order they were played in. The preview has no place for blank backs.
std::vector<Sheet> SheetsOf(const std::vector<PrintedSide>& sides, bool isPoster) {
    std::map<std::tuple<DWORD, LONG, LONG>, Sheet> byPlace;
    for (const PrintedSide& side : sides) {
        if (side.played.empty())
            continue;
        const PlayedPage& first = *std::ranges::min_element(side.played, {}, &PlayedPage::page);
        // Each further tile of a poster moves its page further left, or up.
        const RECT bounds = isPoster ? first.Bounds() : RECT{};
        Sheet& sheet = byPlace[{first.page, -bounds.top, -bounds.left}];
        sheet.side = &side;
        sheet.copies += std::max<int>(1, side.devmode->get()->dmCopies);
    }
    std::vector<Sheet> sheets;
    for (const auto& [place, sheet] : byPlace)
        sheets.push_back(sheet);
    return sheets;
}

// The job as the print processor will describe it to the preview.
PreviewSettings DescribeJob(const SpooledJob& spooled, const std::vector<Sheet>& sheets) {
    const JobSettingsBlock& block = spooled.render.Settings();
    const DEVMODEW& job = *spooled.job.devmode.get();
    const PrintedSide& first = *sheets.front().side;
    const bool isTwoSided =
        job.dmDuplex > DMDUP_SIMPLEX && (sheets.size() > 1 || first.devmode->get()->dmDuplex > DMDUP_SIMPLEX);
    PreviewSettings settings = {};
    settings.copies = sheets.front().copies;
    settings.collate = job.dmCollate;
    settings.shortEdge = isTwoSided && block.BackRotationSense;
    settings.longEdge = isTwoSided && !block.BackRotationSense;
    settings.duplex = settings.shortEdge ? DMDUP_HORIZONTAL : settings.longEdge ? DMDUP_VERTICAL : DMDUP_SIMPLEX;
    settings.manualDuplex = block.ManualDuplex;
    settings.booklet = block.Booklet;
    settings.pagesPerSheet = static_cast<int>(first.cells.size());
    // Pages that share a side, or go on paper of another size, keep their size.
    const bool isScaled = settings.pagesPerSheet == 1 && !block.PaperSizeOverride && block.ScalePercent > 0;
    settings.scalePercent = isScaled ? block.ScalePercent : kFullScale;
    settings.nupTurned = block.Mirror;
    settings.placementMode = spooled.render.JobGeometry().PlacementMode;
    settings.bannerMode = FieldText(job.dmFormName).find(L"Banner") != std::wstring_view::npos;
    return settings;
}

// For the sheet that the preview shows at `index`, counted from 0 through all copies.
int FileNumberOf(const PreviewSettings& job, int sheetCount, int index) {
    if (job.longEdge)
        return index + 1 + (job.collate ? index / sheetCount : std::min(index, job.copies - 1));
    return job.shortEdge || job.bannerMode ? index + 1 : sheetCount * job.copies - index;
}

// All turns are counted in quarters, clockwise.
int QuartersOf(PageTurn turn) {
    return turn == PageTurn::Clockwise ? 1 : turn == PageTurn::Half ? 2 : turn == PageTurn::CounterClockwise ? 3 : 0;
}

int QuartersOf(const XFORM& turn) {
    if (std::abs(turn.eM12) > std::abs(turn.eM11))
        return turn.eM12 > 0 ? 1 : 3;
    return turn.eM11 < 0 ? 2 : 0;
}

Bytes BitmapFileOf(const Picture& picture, int quarters) {
    const int lastX = picture.Width() - 1;
    const int lastY = picture.Height() - 1;
    const SIZE size = quarters % 2 ? SIZE{lastY + 1, lastX + 1} : SIZE{lastX + 1, lastY + 1};
    const auto source = picture.Pixels();
    std::vector<RGBQUAD> rows;
    rows.reserve(source.size());
    for (int y = size.cy - 1; y >= 0; --y) {
        for (int x = 0; x < size.cx; ++x) {
            const POINT from[] = {{x, y}, {y, lastY - x}, {lastX - x, lastY - y}, {lastX - y, x}};
            rows.push_back(source[from[quarters].y * picture.Width() + from[quarters].x]);
        }
    }
    constexpr DWORD kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const DWORD bytes = source.size_bytes();
    Bytes file;
    AppendBytes(file, BytesOf(BITMAPFILEHEADER{MAKEWORD('B', 'M'), kHeaders + bytes, 0, 0, kHeaders}));
    AppendBytes(file, BytesOf(TrueColorHeader(size.cx, size.cy)));
    AppendBytes(file, ViewBytes(rows.data(), bytes));
    return file;
}

// The preview scales the picture by the job's percentage from the top left corner of the upright page, so
// the picture holds that share of the printable area, from the corner where the played page begins.
RECT ScaledPart(const DevicePage& device, int playedQuarters, int percent) {
    const LONG width = device.PrintableWidthPixels;
    const LONG height = device.PrintableHeightPixels;
    const LONG partWidth = MulDiv(width, percent, kFullScale);
    const LONG partHeight = MulDiv(height, percent, kFullScale);
    const LONG left = playedQuarters == 1 || playedQuarters == 2 ? width - partWidth : 0;
    const LONG top = playedQuarters >= 2 ? height - partHeight : 0;
    return {left, top, left + partWidth, top + partHeight};
}

// As the sheet runs through the printer: the preview's turn makes its first page upright. Each picture has
// as many pixels as one of a page at its actual size.
Bytes DrawSheet(const PreviewSettings& job, const PrintedSide& side, int counter) {
    const int played = QuartersOf(side.played.front().transform);
    const Picture picture = DrawSide(side, RenderSide::kPreviewResolution * kFullScale / job.scalePercent,
                                     ScaledPart(side.device, played, job.scalePercent));
    const bool isLandscape = (picture.Width() > picture.Height()) != (played % 2 == 1);
    const int shown = QuartersOf(ChoosePageTurn(job, isLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT, counter));
    return BitmapFileOf(picture, (8 - played - shown) % 4);
}

}  // namespace

// The numbers depend on how many sheets there are, and no escape tells that the pass is over. It is when
// the print processor looks for the first file.
PageBitmaps::PageBitmaps(SpooledJob& spooled) : spooled_(spooled) {
    const std::wstring first = TemporaryFolder() + PageBitmapFileName(spooled.job.id, 1);
    firstLook_ = STANDIN_OVERRIDE(CreateFileW, [this, first](auto next, LPCWSTR path, auto... arguments) {
        if (path && path == first && !std::exchange(isWritten_, true))
            WriteAll();
        return next(path, arguments...);
    });
}

PageBitmaps::~PageBitmaps() {
    for (const Path& file : temporaryFiles_)
        DeleteFileW(file.c_str());
}

Path PageBitmaps::PreviewFolder() {
    wchar_t folder[MAX_PATH] = {};
    Require(
        SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_DEFAULT, folder) == S_OK,
        "finding the local application-data folder");
    return folder;
}

void PageBitmaps::WriteAll() {
    const std::vector<Sheet> sheets = SheetsOf(spooled_.render.previewSides, spooled_.render.Settings().PosterPrinting);
    if (sheets.empty())
        return;
    const PreviewSettings job = DescribeJob(spooled_, sheets);
    const int count = static_cast<int>(sheets.size());
    for (int index = 0; index < count * job.copies; ++index) {
        const int number = FileNumberOf(job, count, index);
        const Sheet& sheet = sheets[job.collate ? index % count : index / job.copies];
        const Bytes file = DrawSheet(job, *sheet.side, job.longEdge ? number : index);
        const std::wstring name = PageBitmapFileName(spooled_.job.id, number);
        WriteWholeFile(temporaryFiles_.emplace_back(TemporaryFolder() + name), file);
        WriteWholeFile(PreviewFolder() / name, file);
    }
}

}  // namespace standin
