#pragma once

// The blocks with which the render side answers the print processor's escapes. CJobParamsModule fills
// the fields that come from settings keys, and the render side the others.

#include <windows.h>

#include <cstddef>

inline constexpr size_t kPosterTileCount = 25;

// The value of Keys::WatermarkDefinition.
struct WatermarkDefinition {
    wchar_t Name[256];
    wchar_t Text[256];
    wchar_t Font[256];
    LONG RenderValues[4];
    LONG Style;  // 1 bold, 2 italic, 3 both
    COLORREF Color;
    LONG SecondRenderValue;
    COLORREF SecondColor;
};

struct JobSettingsBlock {
    LONG LayoutKind;
    BOOL PageBorders;
    LONG NupOrder;
    BOOL Rotate180;
    LONG Booklet;  // 1 bound left, 2 bound right
    BOOL PaperSizeOverride;
    LONG PaperSize;
    BOOL PaperSizeForced;
    LONG ScalePercent;
    LONG PaperWidthLimit;  // micrometres
    LONG PaperLengthLimit;
    BOOL Watermark;
    BOOL WatermarkFirstPageOnly;
    LONG WatermarkKind;
    WatermarkDefinition WatermarkDetails;
    BOOL SpecialPages;
    LONG FirstPageSource;
    LONG FirstPageMedia;
    BOOL BackCoverEnabled;
    LONG BackCoverSource;
    LONG BackCoverMedia;
    LONG OtherPagesSource;
    LONG OtherPagesMedia;
    LONG GeometryMode;           // at 1656
    BOOL DeviceGeometry;         // at 1660
    BOOL CountPagesForGeometry;  // at 1664
    BOOL MinimizeMargins;        // at 1668
    BOOL ManualDuplex;
    BOOL ForceReinsertSource;
    BOOL BackRotationSense;
    BOOL InputBinFaceUp;   // at 1684
    BOOL OutputBinFaceUp;  // at 1688
    BOOL EvenSidesFirst;
    BOOL DropManualDuplexForOneSide;  // at 1696
    BOOL ReinsertSourceReserved;
    LONG ReinsertSource;
    LONG AlternateSource;
    BOOL InvertDuplexOrder;   // at 1712
    BOOL InvertSimplexOrder;  // at 1716
    BOOL DeviceCollates;      // at 1720
    BOOL SpeedMechActive;     // at 1724
    BOOL OneSideSimplex;
    BOOL NoTrailingBlankBack;
    BOOL RotationAllowed;
    BOOL JobSummaryWanted;  // at 1740
    LONG RepeatCount;
    LONG RepeatMode;
    BOOL PreviewOn;
    BOOL PosterPrinting;
    LONG PosterGrid;  // at 1760
    BOOL PosterTiles[kPosterTileCount];
    BOOL PageMarks;
    BOOL Mirror;             // at 1868
    BOOL RenderFlag101;      // at 1872
    BOOL CenterOnImageArea;  // at 1876
    float ImageMarginLeft;   // inches
    float ImageMarginTop;
    LONG RenderValue1910;  // at 1888
    float ImageMarginRight;
    float ImageMarginBottom;
    BOOL MillimetreMarginsOn;  // at 1900
    float MillimetreMarginLeft;
    float MillimetreMarginTop;
    float MillimetreMarginRight;
    float MillimetreMarginBottom;
    LONG LastPageSource;
    LONG LastPageMedia;
    LONG FrontCoverSource;
    LONG FrontCoverMedia;
    BOOL FrontCoverEnabled;
    BOOL LastPageEnabled;
    LONG DuplexMediaType1;
    LONG DuplexMediaType2;
    BOOL DuplexMediaEnabled;
    LONG PlainMediaIndex;           // at 1956
    BOOL LastSheetReportOn;         // at 1960
    BOOL LastSheetReportSupported;  // at 1964
    BOOL AlternatePageMarks;
    LONG MediaTypeOverride;
    BOOL FlipOrientation;
    LONG FormSourceOverride;
    BOOL SingleDeviceCopy;  // at 1984
    BYTE Reserved1[400];
    wchar_t JobText[100];  // at 2388
    BYTE Reserved2[1804];
    BOOL LayoutByDevmode;  // at 4392
    LONG Reserved3;
    LONG PreviewResolution;  // at 4400
    LONG Reserved4;
    LONG MaxPaperWidth;      // only the low 16 bits count
    BOOL PreviewScalingOff;  // at 4412
    BYTE Reserved5[36];
};

struct PreviewOptionsBlock {
    LONG RepeatCount;
    LONG RepeatMode;
    BOOL Mirror;
    BOOL PreviewOn;
    LONG Reserved1;
    BOOL SpeedMechActive;
    BOOL JobSummaryWanted;
    BOOL RotationAllowed;
    BOOL OneSideSimplex;
    BOOL NoTrailingBlankBack;
    BOOL PageMarks;
    BOOL RenderFlag101;
    BOOL CenterOnImageArea;
    float ImageMarginLeft;
    float ImageMarginRight;
    float ImageMarginTop;
    float ImageMarginBottom;
    LONG RenderValue1910;
    BOOL MillimetreMarginsOn;
    LONG Reserved2[4];
    BOOL AlternatePageMarks;
    LONG RenderValue1998;
    BOOL ColorTool;
    LONG Reserved3;
    wchar_t ColorToolArgument[256];
    LONG Reserved4[2];
};

// In device pixels.
struct PageGeometryInfo {
    LONG PrintableWidth;
    LONG PrintableHeight;
    LONG PhysicalOffsetX;
    LONG PhysicalOffsetY;
    LONG EdgeExtensionX;
    LONG EdgeExtensionY;
    BOOL FontProbe;
    RECT ImageRectangle;
    LONG PlacementMode;
};

static_assert(sizeof(WatermarkDefinition) == 1568);
static_assert(sizeof(JobSettingsBlock) == 4452 && offsetof(JobSettingsBlock, WatermarkDetails) == 56 &&
              offsetof(JobSettingsBlock, GeometryMode) == 1656 && offsetof(JobSettingsBlock, PosterTiles) == 1764 &&
              offsetof(JobSettingsBlock, SingleDeviceCopy) == 1984 && offsetof(JobSettingsBlock, JobText) == 2388 &&
              offsetof(JobSettingsBlock, LayoutByDevmode) == 4392 &&
              offsetof(JobSettingsBlock, PreviewScalingOff) == 4412);
static_assert(sizeof(PreviewOptionsBlock) == 628 && offsetof(PreviewOptionsBlock, AlternatePageMarks) == 92 &&
              offsetof(PreviewOptionsBlock, ColorToolArgument) == 108);
static_assert(sizeof(PageGeometryInfo) == 48 && offsetof(PageGeometryInfo, ImageRectangle) == 28);
