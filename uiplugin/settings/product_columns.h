/*
 * Ties settings keys to column names of the capabilities database, as constant tables that the
 * product data provider turns into SQL. One table names a feature beside each column, and its
 * columns are queried singly; the other three each describe one row that is fetched whole. The
 * names go into the SQL as they stand, so each must be a column of the table it is read from. A
 * key's text in a whole row is found by the position of its entry, which makes the order of
 * entries part of the data.
 */
#pragma once

// Which column of the capabilities database feeds which settings key.

#include "common/contracts/feature_ids.h"
#include "common/contracts/settings_keys.h"

namespace Feature {
// The number serves twice: it asks the feature store for the current option, and it names the
// feature's table, so 4156 is read from FDT4156. A changed number therefore changes both.
inline constexpr FeatureId MediaWidthSensor = 4156;
inline constexpr FeatureId RedEyeReduction = 4238;
inline constexpr FeatureId SmartFocus = 4239;
inline constexpr FeatureId Contrast = 4240;
inline constexpr FeatureId DigitalFlash = 4241;
inline constexpr FeatureId Sharpness = 4242;
inline constexpr FeatureId Smoothing = 4243;
inline constexpr FeatureId JpegPngPassthrough = 4267;
}  // namespace Feature

// A column of the feature's own table, read in the row of its current option.
struct FeatureColumn {
    // Decides the table and, through the feature's current option, the row. Without a row for that
    // option the provider marks the whole update as damaged.
    FeatureId feature;
    // Should occur once, because the search stops at the first match. The three row tables are
    // searched before this one, so a key that is also listed there never reaches its entry here.
    // The key's own type decides how the text is converted, whatever type the column's name
    // mentions.
    SettingsKey key;
    // Put into the SELECT without quotes, so it has to be a plain identifier. If the query throws,
    // UpdateAll fails as a whole, not just for this key.
    const char* name;
};

// One feature may feed several keys, each with its own entry and its own query: Orientation gives
// both LandscapeAngle and Orientation from the row of the same option. With that feature at option
// 2, the first is read as EKeyEnum_UiLandscapeAngle where OptionID is "2". The order is free here,
// since each query asks for a single column. A NULL in the column is treated as damage, unlike one
// in the rows below.
inline constexpr FeatureColumn kFeatureColumns[] = {
    {Feature::InputBin, Keys::InputBin, "EKeyEnum_VqIjUiInputBin"},
    {Feature::Orientation, Keys::LandscapeAngle, "EKeyEnum_UiLandscapeAngle"},
    {Feature::Orientation, Keys::Orientation, "EKeyEnum_UiOrientation"},
    {Feature::FitToOtherSizeChoice, Keys::FitToPaper, "EKeyBool_UiFitToPaper"},
    {Feature::TargetSizeChoice, Keys::DestPaperSizeIndex, "EKeyDword_UiDestPaperSizeIndex"},
    {Feature::PrintPreview, Keys::PrintPreviewEnabled, "EKeyBool_VqIjUiPrintPreviewEnabled"},
    {Feature::Duplex, Keys::ManualDuplexEnabled, "EKeyDword_UiManualDuplexEnabled"},
    {Feature::DuplexEdge, Keys::DuplexMode, "EKeyEnum_UiDuplexMode"},
    {Feature::PreserveLayout, Keys::DuplexScalingOptions, "EKeyEnum_UiDuplexScalingOptions"},
    {Feature::NupChoice, Keys::NUpMode, "EKeyEnum_UiNUpMode"},
    {Feature::NUpPageOrderChoice, Keys::NUpPageOrder, "EKeyEnum_UiNUpPageOrder"},
    {Feature::BookletPrintingChoice, Keys::BookletMode, "EKeyEnum_UiBookletMode"},
    {Feature::AuxiliaryLayout, Keys::ScaleToFit, "EKeyBool_UiScaleToFit"},
    {Feature::PrintColorAsGray, Keys::ColorMode, "EKeyEnum_UiColorMode"},
    {Feature::PrintColorAsGray, Keys::GrayscaleEnabled, "EKeyBool_VqIjUiGrayscaleEnabled"},
    {Feature::PrintColorAsGrayOptions, Keys::GrayScaleMode, "EKeyEnum_VqIjUiGrayScaleMode"},
    {Feature::InputColorSpace, Keys::PclColorSpace, "EKeyEnum_VqIjPmPclColorSpace"},
    {Feature::MediaWidthSensor, Keys::MediaWithSensorEnabled, "EKeyBool_UiMediaWithSensorEnabled"},
    {Feature::Brightness, Keys::Brightness, "EKeyEnum_VqIjUiBrightness"},
    {Feature::Saturation, Keys::Saturation, "EKeyEnum_VqIjUiSaturation"},
    {Feature::ColorTemperature, Keys::ColorTone, "EKeyEnum_VqIjUiColorTone"},
    {Feature::Cyan, Keys::CSlider, "EKeyEnum_VqIjUiCSlider"},
    {Feature::Magenta, Keys::MSlider, "EKeyEnum_VqIjUiMSlider"},
    {Feature::Yellow, Keys::YSlider, "EKeyEnum_VqIjUiYSlider"},
    {Feature::Black, Keys::KSlider, "EKeyEnum_VqIjUiKSlider"},
    {Feature::MarginMode, Keys::MinimizeMarginsEnabled, "EKeyBool_VqIjUiMinimizeMarginsEnabled"},
    {Feature::MirrorPrint, Keys::MirrorPrintEnabled, "EKeyBool_UiMirrorPrintEnabled"},
    {Feature::TextAsBlack, Keys::PrintTextAsBlackEnabled, "EKeyBool_UiPrintTextAsBlackEnabled"},
    {Feature::RedEyeReduction, Keys::RedEyeReductionEnabled, "EKeyBool_VqIjUiRedEyeReductionEnabled"},
    {Feature::SmartFocus, Keys::SmartFocusSlider, "EKeyEnum_VqIjUiSmartFocusSlider"},
    {Feature::Contrast, Keys::ContrastSlider, "EKeyEnum_VqIjUiContrastSlider"},
    {Feature::DigitalFlash, Keys::DigitalFlashSlider, "EKeyEnum_VqIjUiDigitalFlashSlider"},
    {Feature::Sharpness, Keys::SharpnessSlider, "EKeyEnum_VqIjUiSharpnessSlider"},
    {Feature::Smoothing, Keys::SmoothingSlider, "EKeyEnum_VqIjUiSmoothingSlider"},
    {Feature::JpegPngPassthrough, Keys::JpegPngPassthroughEnabled, "EKeyBool_VqIjUiJpegPngPassthroughEnabled"},
    {Feature::HagakiPrinting, Keys::HagakiPrintingEnabled, "EKeyBool_VqIjHagakiPrintingEnabled"},
    {Feature::LinkedOptionsB, Keys::InkDryTimeSlider, "EKeyEnum_VqIjUiInkDryTimeSlider"},
    {Feature::LinkedOptionsC, Keys::OverspraySlider, "EKeyEnum_VqIjUiOverspraySlider"},
    {Feature::InkVolumeOptions, Keys::InkVolumeSlider, "EKeyEnum_VqIjUiInkVolumeSlider"},
    {Feature::RenderCapability, Keys::DefaultTolerance, "EKeyDword_VqIjPmDefaultTolerance"},
    {Feature::RenderCapability, Keys::MediaTypeSnapping, "EKeyDword_VqIjPmMediaTypeSnapping"},
};

// A column of one of the rows that are read whole. The tables are in the order of the queries.
struct RowColumn {
    // The setting that the text feeds, or kNoKey for a column that is fetched without feeding one.
    SettingsKey key;
    // Select joins these names with commas in table order, so the text at position n of a fetched
    // row belongs to entry n.
    const char* name;
};

// Fills the key of a column that must keep its place in the row but feeds no setting. The negative
// index keeps it from matching a real key in a lookup.
inline constexpr SettingsKey kNoKey = {EKeyTypeBool, -1};

// The columns of PRODUCT_DATA, which is queried without a condition and of which the first row
// counts. The texts depend on no option, so they are kept with the opened database and survive
// ClearMembers. An entry may be added anywhere, because the SELECT and the lookup both follow this
// table: RmProductId is at 0 and WantedBandCount at 1 only by their order here. A NULL arrives as
// an empty text, which a number key refuses.
inline constexpr RowColumn kProductColumns[] = {
    {Keys::RmProductId, "EKeyEnum_VqIjPmRmProductId"},
    {Keys::WantedBandCount, "EKeyDword_VqIjPmWantedBandCount"},
    {Keys::WantedBandSize, "EKeyDword_VqIjPmWantedBandSize"},
    {Keys::PdlType, "EKeyEnum_SdPdlType"},
    {Keys::PjlEncodingMode, "EKeyEnum_SdPjlEncodingMode"},
    {Keys::GdiAntiAliasingEnabled, "EKeyBool_VqIjPmGdiAntiAliasingEnabled"},
    {Keys::PreAnalysisEnabled, "EKeyBool_VqSdPreAnalysisEnabled"},
    {Keys::BornOnDateEnabled, "EKeyBool_SdBornOnDateEnabled"},
    {Keys::CurrentBornOnDateEnabled, "EKeyBool_SdCurrentBornOnDateEnabled"},
    {Keys::QkaFilteringEnabled, "EKeyBool_VqIjPmQkaFilteringEnabled"},
    {Keys::PpPreAnalysisForced, "EKeyBool_VqIjPmPpPreAnalysisForced"},
    {Keys::ZvDllName, "EKeyString_VqIjSdZvDllName"},
    {Keys::HtDllName, "EKeyString_VqIjSdHtDllName"},
    {Keys::ResDllName, "EKeyString_VqIjSdResDllName"},
    {Keys::DebugFlags, "EKeyDword_VqIjSdDebugFlags"},
    {Keys::ReverseBandOrderForEvenPagesAvailable, "EKeyBool_VqIjSdReverseBandOrderForEvenPagesAvailable"},
    {Keys::TimeStampMobilePrinterEnabled, "EKeyBool_VqIjSdTimeStampMobilePrinterEnabled"},
    {Keys::JobUiNetworkEnabled, "EKeyBool_VqIjSdJobUiNetworkEnabled"},
    {Keys::JobUiEnabled, "EKeyBool_VqIjSdJobUiEnabled"},
    {Keys::CdColorCalEnabled, "EKeyBool_VqIjSdCdColorCalEnabled"},
    {Keys::JpegPngPassthroughAllowed, "EKeyBool_VqIjSdJpegPngPassthroughAllowed"},
    {Keys::ShiftMarginsFor180RotationEnabled, "EKeyBool_VqIjSdShiftMarginsFor180RotationEnabled"},
    {Keys::SmartDuplexOddPageJobEnabled, "EKeyBool_VqIjSdSmartDuplexOddPageJobEnabled"},
    {Keys::SmartDuplexSinglePageJobEnabled, "EKeyBool_VqIjSdSmartDuplexSinglePageJobEnabled"},
    {Keys::ManualDuplexPCLCommandEnabled, "EKeyBool_VqIjSdManualDuplexPCLCommandEnabled"},
    {Keys::MapManualFeedToTray1Enabled, "EKeyBool_SdMapManualFeedToTray1Enabled"},
    {Keys::ManualDuplexModalDialogEnabled, "EKeyBool_SdManualDuplexModalDialogEnabled"},
    {Keys::ManualDuplexEvenPagesFirstEnabled, "EKeyBool_SdManualDuplexEvenPagesFirstEnabled"},
    {Keys::ManualDuplexUserRotateEnabled, "EKeyBool_SdManualDuplexUserRotateEnabled"},
    {Keys::TavelinPrinterClassEnabled, "EKeyBool_SdTavelinPrinterClassEnabled"},
    {Keys::DriverRotate180Enabled, "EKeyBool_SdDriverRotate180Enabled"},
    {Keys::Rotate180Supported, "EKeyBool_SdRotate180Supported"},
    {Keys::MaxCustomPaperWidthInches, "EKeyFloat_SdMaxCustomPaperWidthInches"},
    {Keys::MaxCustomPaperHeightInches, "EKeyFloat_SdMaxCustomPaperHeightInches"},
    {Keys::JobAccountingMode, "EKeyEnum_SdJobAccountingMode"},
    {Keys::SpeedMechForManualDuplexAllowed, "EKeyBool_VqIjSdSpeedMechForManualDuplexAllowed"},
    {Keys::RPOFileName, "EKeyString_VqIjSdRPOFileName"},
    {Keys::OutputBinOrientationFaceUp, "EKeyBool_SdOutputBinOrientationFaceUp"},
    {Keys::FallbackPenSet, "EKeyEnum_VqIjDsFallbackPenSet"},
    {Keys::InputBinOrientationFaceUp, "EKeyBool_SdInputBinOrientationFaceUp"},
    {Keys::TopMarginAdjustment, "EKeyDword_VqIjSdTopMarginAdjustment"},
    {Keys::AutomaticallySelectSupported, "EKeyBool_SdAutomaticallySelectSupported"},
    {Keys::CDDVDTopMarginAdjustment, "EKeyDword_VqIjSdCDDVDTopMarginAdjustment"},
    {Keys::PumpUsageOption, "EKeyString_VqIjSdPumpUsageOption"},
};

// The order binds two places: the SELECT for papers that have a row, and DescribeCustomPaper,
// which lists its texts by hand. PaperWidthInches is at position 2 in both, and CustomSize holds
// position 8 so that Borderless stays at 9. A column inserted among the first 17 must be inserted
// there too, or the later texts of a custom paper feed the wrong keys. The last three, positions
// 17 to 19, have no text for such a paper and reading them throws, so a column that custom papers
// lack belongs at the end.
inline constexpr RowColumn kPaperColumns[] = {
    {Keys::PaperName, "PaperName"},
    {Keys::PclPaperSizeIndex, "EKeyDword_VqIjPmPclPaperSizeIndex"},
    {Keys::PaperWidthInches, "EKeyFloat_PmPaperWidthInches"},
    {Keys::PaperHeightInches, "EKeyFloat_PmPaperHeightInches"},
    {Keys::PaperTopMarginInches, "EKeyFloat_PmPaperTopMarginInches"},
    {Keys::PaperBottomMarginInches, "EKeyFloat_PmPaperBottomMarginInches"},
    {Keys::PaperLeftMarginInches, "EKeyFloat_PmPaperLeftMarginInches"},
    {Keys::PaperRightMarginInches, "EKeyFloat_PmPaperRightMarginInches"},
    {kNoKey, "CustomSize"},
    {Keys::Borderless, "Borderless"},
    {Keys::BannerEnabled, "EKeyBool_VqIjPmBannerEnabled"},
    {Keys::EnvelopeSelected, "EKeyBool_UiEnvelopeSelected"},
    {Keys::TopOverspray, "EKeyFloat_VqIjPmTopOverspray"},
    {Keys::BottomOverspray, "EKeyFloat_VqIjPmBottomOverspray"},
    {Keys::LeftOverspray, "EKeyFloat_VqIjPmLeftOverspray"},
    {Keys::RightOverspray, "EKeyFloat_VqIjPmRightOverspray"},
    {Keys::BorderlessHagakiSelected, "EKeyBool_VqIjUiBorderlessHagakiSelected"},
    {Keys::MediaWidthSensorSupported, "EKeyBool_UiMediaWidthSensorSupported"},
    {Keys::DefaultInputBinForPaperSize, "EKeyEnum_VqIjDefaultInputBinForPaperSize"},
    {Keys::CDDVDPaperSizeSelected, "EKeyBool_VqIjUiCDDVDPaperSizeSelected"},
};

// The columns of the one row that fits the media, the print quality and, for some modes, the pen
// set. LoadMediaQualityRow builds its SELECT from this table, so an entry may be added anywhere;
// ReportedHorzDpi is at position 4 only by its order. ReportedHorzDpi and ReportedVertDpi are also
// what ReadPageLayout needs to turn inches into pixels. The row depends on chosen options, so
// ClearMembers drops it, unlike the product row.
inline constexpr RowColumn kMediaQualityColumns[] = {
    {Keys::PclMediaIndex, "EKeyDword_VqIjPmPclMediaIndex"},
    {Keys::PclMediaSubIndex, "EKeyDword_VqIjPmPclMediaSubIndex"},
    {Keys::PclPrintQuality, "EKeyEnum_VqIjPmPclPrintQuality"},
    {Keys::SarnelPrintMode, "SarnelPrintMode"},
    {Keys::ReportedHorzDpi, "EKeyDword_PmReportedHorzDpi"},
    {Keys::ReportedVertDpi, "EKeyDword_PmReportedVertDpi"},
    {Keys::BlackHorzResolution, "EKeyDword_VqIjPmBlackHorzResolution"},
    {Keys::BlackVertResolution, "EKeyDword_VqIjPmBlackVertResolution"},
    {Keys::ColorHorzResolution, "EKeyDword_VqIjPmColorHorzResolution"},
    {Keys::ColorVertResolution, "EKeyDword_VqIjPmColorVertResolution"},
    {Keys::SeparateBlackSurfaceEnabled, "EKeyBool_VqIjPmSeparateBlackSurfaceEnabled"},
    {Keys::BlackExtractEnabled, "EKeyBool_VqIjPmBlackExtractEnabled"},
    {Keys::KFortificationEnabled, "EKeyBool_VqIjPmKFortificationEnabled"},
    {Keys::ReducedKChannelEnabled, "EKeyBool_VqIjPmReducedKChannelEnabled"},
    {Keys::ReducedKChannelMaxLineWidth, "EKeyDword_VqIjPmReducedKChannelMaxLineWidth"},
    {Keys::ReducedKChannelMaxFontSize, "EKeyDword_VqIjPmReducedKChannelMaxFontSize"},
    {Keys::QkaFilteringSlope, "EKeyDword_VqIjPmQkaFilteringSlope"},
    {Keys::QkaFilteringIntercept, "EKeyDword_VqIjPmQkaFilteringIntercept"},
    {Keys::RmMediaType, "EKeyEnum_VqIjPmRmMediaType"},
    {Keys::HtBlackLevels, "EKeyDword_VqIjPmHtBlackLevels"},
    {Keys::HtColorLevels, "EKeyDword_VqIjPmHtColorLevels"},
    {Keys::HtColorCount, "EKeyDword_VqIjPmHtColorCount"},
    {Keys::HtMediaType, "EKeyEnum_VqIjPmHtMediaType"},
    {Keys::HtPrintQuality, "EKeyEnum_VqIjPmHtPrintQuality"},
    {Keys::PrintQualityGroup, "EKeyEnum_VqIjUiPrintQualityGroup"},
    {Keys::HtProductId, "EKeyEnum_VqIjPmHtProductId"},
    {Keys::SpeedMechCapablePrintMode, "EKeyBool_VqIjPmSpeedMechCapablePrintMode"},
    {Keys::PageExtentEnabled, "EKeyBool_VqIjPmPageExtentEnabled"},
    {Keys::PhotoMediaSelected, "EKeyBool_VqIjPmPhotoMediaSelected"},
    {Keys::HagakiMediaType, "EKeyBool_VqIjPmHagakiMediaType"},
    {Keys::TolvaProductVariant, "EKeyDword_VqIjPmTolvaProductVariant"},
};
