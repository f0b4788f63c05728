#include "printproc/placement/watermark.h"

namespace {

constexpr POINT kTextOrigin = {100, 100};
constexpr LONG kBold = 1;
constexpr LONG kItalic = 2;
constexpr LONG kBoldItalic = 3;

LOGFONTW TrueTypeFont(LONG height) {
    LOGFONTW font = {};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfPitchAndFamily = FF_ROMAN | TMPF_TRUETYPE | VARIABLE_PITCH | FIXED_PITCH;
    return font;
}

bool OutputText(HDC dc, const LOGFONTW& description, std::wstring_view text) {
    const UniqueFont font(CreateFontIndirectW(&description));
    const HGDIOBJ previous = font ? SelectObject(dc, font.get()) : nullptr;
    if (!previous)
        return false;
    const ScopeExit deselect([&] { SelectObject(dc, previous); });
    return TextOutW(dc, kTextOrigin.x, kTextOrigin.y, text.data(), static_cast<int>(text.size()));
}

void AdjustStampFont(const JobSettingsBlock& settings, short printQuality, LOGFONTW& font) {
    constexpr short kDraftResolution = 300;
    constexpr LONG kDraftHeight = -156;
    if (printQuality != kDraftResolution)
        return;
    if (settings.Booklet && (settings.WatermarkKind == 1 || settings.WatermarkKind == 2))
        font.lfItalic = FALSE;
    if (settings.WatermarkKind == 0 || settings.WatermarkKind == 1)
        font.lfHeight = kDraftHeight;
}

LOGFONTW StampFont(const JobSettingsBlock& settings, short printQuality) {
    constexpr LONG kReferenceResolution = 600;
    constexpr LONG kPoints = 75;
    constexpr LONG kPointsPerInch = 72;
    const LONG factor =
        printQuality >= 1 && printQuality <= kReferenceResolution ? kReferenceResolution / printQuality : 1;
    LOGFONTW font = TrueTypeFont(static_cast<short>(-(factor * kPoints * printQuality / kPointsPerInch)));
    const LONG style = settings.WatermarkDetails.Style;
    font.lfWeight = style == kBold || style == kBoldItalic ? FW_BOLD : FW_NORMAL;
    font.lfItalic = style == kItalic || style == kBoldItalic;
    AdjustStampFont(settings, printQuality, font);
    return font;
}

bool DrawTextStamp(HDC dc, const JobSettingsBlock& settings, const DEVMODEW& devmode) {
    const WatermarkDefinition& watermark = settings.WatermarkDetails;
    const std::wstring_view text = FieldText(watermark.Text);
    LOGFONTW font = StampFont(settings, devmode.dmPrintQuality);
    XFORM pageTransform;
    if (!CopyText(font.lfFaceName, FieldText(watermark.Font)) || text.size() == std::size(watermark.Text) ||
        !GetWorldTransform(dc, &pageTransform) || !ModifyWorldTransform(dc, nullptr, MWT_IDENTITY))
        return false;
    const bool isDrawn = OutputText(dc, font, text);
    return ModifyWorldTransform(dc, &pageTransform, MWT_RIGHTMULTIPLY) && isDrawn;
}

bool CarriesStamp(const CJobContext& job, DWORD page) {
    if (job.JobSettings.WatermarkFirstPageOnly)
        return page < 2;
    if (!job.JobSettings.Booklet)
        return page <= job.PageCount;
    // The odd page of each side carries it; page 2 may have no such partner.
    return page % job.PagesPerSheet == 1 || (page == 2 && job.PageCount % kPagesPerBookletSheet != 3);
}

}  // namespace

bool StampPage(CJobContext& job, const DEVMODEW& devmode, DWORD page) {
    if (job.GetDocumentPageCount() == 0 || !CarriesStamp(job, page))
        return false;
    job.DriverEscape(ESC_BEGIN_WATERMARK);
    if (DrawTextStamp(job.PrinterDc, job.JobSettings, devmode))
        return true;
    job.DriverEscape(ESC_WATERMARK_FAILED);
    return false;
}

bool StampTextNeedsUnicode(const JobSettingsBlock& settings) {
    return std::ranges::any_of(FieldText(settings.WatermarkDetails.Text),
                               [](wchar_t character) { return character > MAXBYTE; });
}

void OutputFontProbe(HDC dc, DWORD pagesPerSide, bool areCellsTurned) {
    constexpr LONG kHeight = -10;
    constexpr LONG kThreeQuarterTurn = 2700;
    LOGFONTW font = TrueTypeFont(kHeight);
    const bool isTurned = TurnsSheetForCells(pagesPerSide) && areCellsTurned;
    font.lfEscapement = font.lfOrientation = isTurned ? kThreeQuarterTurn : 0;
    CopyText(font.lfFaceName, L"Comic Sans MS");
    OutputText(dc, font, L" ");
}
