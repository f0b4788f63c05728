#include "uiplugin/shell/autoconfig/zel_keywords.h"

#include "common/text.h"

namespace {

struct ZelOptionKeyword {
    const wchar_t* keyword;
    OptionId option;
};

// Sites have these keywords in their files, so the misspelt ones stay. Of two equal keywords the first counts.
namespace ZelOptionKeywordTable {

constexpr ZelOptionKeyword PaperSize[] = {{L"10_X_15_CM", 1},
                                          {L"10_X_15_CM_TAB", 2},
                                          {L"B7_JIS", 3},
                                          {L"13_X_18_CM", 4},
                                          {L"4_X_6_IN", 5},
                                          {L"4_X_6_IN_TAB", 6},
                                          {L"B7_ISO_88_X_125_MM", 7},
                                          {L"5_X_7_IN", 8},
                                          {L"8_X_10_IN", 9},
                                          {L"A4_210_297_MM", 10},
                                          {L"A5_148_X_210_MM", 11},
                                          {L"A6_105_X_148_MM", 12},
                                          {L"BORDERLESS_10_X_15_CM_TAB", 13},
                                          {L"BORDERLESS_4_X_6_IN_TAB", 15},
                                          {L"ENV_10_4_1_X_9_5_IN", 16},
                                          {L"ENV_A2_111_X_146_MM", 17},
                                          {L"ENV_C6_114_X_162_MM", 18},
                                          {L"ENV_DL_110_X_220_MM", 19},
                                          {L"EXECUTIVE_7_25_X_10_5_IN", 20},
                                          {L"INDEX_CARD_3_X_5_IN", 21},
                                          {L"INDEX_CARD_4_X_6_IN", 22},
                                          {L"INDEX_CARD_5_X_8_IN", 23},
                                          {L"LEGAL_8_5_X_14_IN", 24},
                                          {L"LETTER_8_5_X_11_IN", 25},
                                          {L"BORDERLESS_10_X_15_CM", 27},
                                          {L"BORDERLESS_13_X_18_CM", 28},
                                          {L"BORDERLESS_2L_127_X_178_MM", 29},
                                          {L"BORDERLESS_4_X_6_IN", 30},
                                          {L"BORDERLESS_5_X_7_IN", 31},
                                          {L"BORDERLESS_8_X_10_IN", 32},
                                          {L"BORDERLESS_A6_105_X_148_MM", 35},
                                          {L"BORDERLESS_B7_ISO_88_X_125_MM", 36},
                                          {L"BORDERLESS_CABINET_120_X_165_MM", 37},
                                          {L"BORDERLESS_HV_101_X_180_MM", 39},
                                          {L"BORDERLESS_L_89_X_127_MM", 40},
                                          {L"BORDERLESS_8_5_X_11_IN", 41},
                                          {L"BORDERLESS_10_X_25_CM", 42},
                                          {L"BORDERLESS_10_X_28_CM", 43},
                                          {L"BORDERLESS_10_X_30_CM", 44},
                                          {L"BORDERLESS_4_X_10_IN", 45},
                                          {L"BORDERLESS_4_X_11_IN", 46},
                                          {L"BORDERLESS_4_X_12_IN", 47},
                                          {L"BORDERLESS_B5_176_X_250_MM", 48},
                                          {L"B7", 49},
                                          {L"CABINET_SIZE_120_X_165_MM", 52},
                                          {L"HAGAKI_100_X_148_MM", 53},
                                          {L"HV_101_X_180_MM", 54},
                                          {L"L_89_X_127_MM", 55},
                                          {L"10_X_25_CM", 56},
                                          {L"10_X_28_CM", 57},
                                          {L"10_X_30_CM", 58},
                                          {L"4_X_10_IN", 59},
                                          {L"4_X_11_IN", 60},
                                          {L"4_X_12_IN", 61},
                                          {L"NO_6_3_4_ENV_3_63_6_5_IN", 64},
                                          {L"BORDERLESS_CARD_10_X_20_CM_TAB", 65},
                                          {L"CARD_ENV_4_4_X_6_IN", 66},
                                          {L"JIS_CHOU_#2", 67},
                                          {L"B5_JIS_182_X_257_MM", 68},
                                          {L"BORDERLESS_A4_210_X_297_MM", 69},
                                          {L"BORDERLESS_A5_148_X_210_MM", 70},
                                          {L"BORDERLESS_B5_176_X_250_MM", 71},
                                          {L"ENV_C5_162_X_229_MM", 73},
                                          {L"ENV_MONARCH_3_9_X_7_5_IN", 74},
                                          {L"JIS_CHOU_3_120_X_235_MM", 75},
                                          {L"JIS_CHOU_4_90_X_205_MM", 76},
                                          {L"8_5_X_13", 77},
                                          {L"STATEMENT_5_5_X_8_5_IN", 78},
                                          {L"3_X_5_IN", 79},
                                          {L"6_X_8_IN", 81},
                                          {L"2L_127_X_178_MM", 83},
                                          {L"BORDERLESS_CARD_4_X_8_IN_TAB", 84},
                                          {L"BORDERLESS_DOUBLE_A4", 85},
                                          {L"BORDERLESS_HAGAKI_100_X_148_MM", 86},
                                          {L"OFUKU_HAGAKAI_200_X_148_MM", 89},
                                          {L"DOUBLE_A4_210_X_594_MM", 90},
                                          {L"PHOTO_CARD_10_X_20_CM_TAB", 91},
                                          {L"PHOTO_CARD_4_X_8_IN_TAB", 92},
                                          {L"B5_ISO_176_X_250_MM", 93},
                                          {L"CD_DVD_80_MM", 94},
                                          {L"CD_DVD_120_MM", 95},
                                          {L"3_5_X_5_IN", 97},
                                          {L"BORDERLESS_3_5_X_5_IN", 98},
                                          {L"TABLOID", 99},
                                          {L"BORDERLESS_OFUKU_HAGAKI_200_X_148_MM", 165},
                                          {L"INDEX_CARD_LETTER_8_5_X_11_IN", 171},
                                          {L"INDEX_CARD_LETTER_A4_8_27_X_11_69_IN", 172},
                                          {L"EDGE_TO_EDGE_A4", 174},
                                          {L"EDGE_TO_EDGE_LETTER", 175}};

constexpr ZelOptionKeyword PrintQuality[] = {{L"FastDraft", 1},  {L"Normal", 3}, {L"Draft", 6},
                                             {L"FastNormal", 2}, {L"Best", 4},   {L"4800x1200", 5},
                                             {L"AutomaticPQ", 7}};

constexpr ZelOptionKeyword MediaType[] = {{L"PLAIN", 1},
                                          {L"OTHER_INKJET_PAPERS", 5},
                                          {L"OTHER_PHOTO_PAPER", 13},
                                          {L"OTHER_TRANSPARENCY_FILMS", 14},
                                          {L"OTHER_GREETING_CARD", 16},
                                          {L"OTHER_BROCHURE_PAPERS", 18},
                                          {L"OTHER_SPECIALTY_PAPERS", 22},
                                          {L"INKJET_HAGAKI", 26},
                                          {L"AUTOMATIC_PAPER", 28},
                                          {L"THICK_PLAIN_PAPER", 31},
                                          {L"MATTE_GREETING_CARD", 34},
                                          {L"OTHER_INKJET_PRINTABLE_CD_DVD", 39},
                                          {L"PHOTO_RAG_PAPER", 47},
                                          {L"WATERCOLOR_PAPER", 49},
                                          {L"CANVAS_PAPER", 51},
                                          {L"OTHER_FINE_ART_PAPER", 54},
                                          {L"RIGID_PHOTO_PAPER", 55},
                                          {L"RIGID_COATED_PAPER", 56},
                                          {L"RIGID_PHOTO_RAG", 57},
                                          {L"RIGID_WATERCOLOR", 58},
                                          {L"RIGID_CANVAS", 59},
                                          {L"OTHER_GLOSSY_BROCHURE", 62},
                                          {L"OTHER_MATTE_BROCHURE", 63},
                                          {L"GLOSSY_GREETING_CARD", 64},
                                          {L"PHOTO_THICK", 67},
                                          {L"PHOTO_RAG_THIN", 68},
                                          {L"FIBER_GLOSS", 69},
                                          {L"INKJET_SCRAPBOOK_PAPER_PHOTO", 73},
                                          {L"INKJET_SCRAPBOOK_PAPER_MATTE", 74},
                                          {L"INKJET_SCRAPBOOK_PAPER_MATTE", 76},
                                          {L"ADD_CUSTOM_MEDIA", 78},
                                          {L"CARD_STOCK", 79},
                                          {L"KORVANE_BASIC_OFFICE", 2},
                                          {L"KORVANE_SELECT_OFFICE", 3},
                                          {L"KORVANE_STUDIO_OFFICE", 4},
                                          {L"KORVANE_BASIC_INKJET", 6},
                                          {L"KORVANE_SELECT_INKJET", 7},
                                          {L"KORVANE_STUDIO_INKJET", 8},
                                          {L"KORVANE_BASIC_PHOTO_GLOSSY", 9},
                                          {L"KORVANE_SELECT_PHOTO_GLOSSY", 10},
                                          {L"KORVANE_STUDIO_PHOTO_GLOSSY", 11},
                                          {L"KORVANE_BASIC_PHOTO_SATIN", 12},
                                          {L"KORVANE_SELECT_PHOTO_SATIN", 15},
                                          {L"KORVANE_STUDIO_PHOTO_SATIN", 17},
                                          {L"KORVANE_BASIC_PHOTO_MATTE", 19},
                                          {L"KORVANE_SELECT_PHOTO_MATTE", 20},
                                          {L"KORVANE_STUDIO_PHOTO_MATTE", 21},
                                          {L"KORVANE_BASIC_BROCHURE_GLOSSY", 23},
                                          {L"KORVANE_SELECT_BROCHURE_GLOSSY", 24},
                                          {L"KORVANE_STUDIO_BROCHURE_GLOSSY", 25},
                                          {L"KORVANE_BASIC_BROCHURE_MATTE", 27},
                                          {L"KORVANE_SELECT_BROCHURE_MATTE", 29},
                                          {L"KORVANE_STUDIO_BROCHURE_MATTE", 30},
                                          {L"KORVANE_BASIC_PRESENTATION", 32},
                                          {L"KORVANE_SELECT_PRESENTATION", 33},
                                          {L"KORVANE_STUDIO_PRESENTATION", 35},
                                          {L"KORVANE_BASIC_CARD", 36},
                                          {L"KORVANE_SELECT_CARD", 37},
                                          {L"KORVANE_STUDIO_CARD", 38},
                                          {L"KORVANE_BASIC_FILM", 40},
                                          {L"KORVANE_SELECT_FILM", 41},
                                          {L"KORVANE_STUDIO_FILM", 42},
                                          {L"KORVANE_BASIC_LABEL", 43},
                                          {L"KORVANE_SELECT_LABEL", 44},
                                          {L"KORVANE_STUDIO_LABEL", 45},
                                          {L"KORVANE_BASIC_TRANSFER", 46},
                                          {L"KORVANE_SELECT_TRANSFER", 48},
                                          {L"KORVANE_STUDIO_TRANSFER", 50},
                                          {L"KORVANE_BASIC_ART", 52},
                                          {L"KORVANE_SELECT_ART", 53},
                                          {L"KORVANE_STUDIO_ART", 60},
                                          {L"KORVANE_BASIC_CANVAS", 61},
                                          {L"KORVANE_SELECT_CANVAS", 65},
                                          {L"KORVANE_STUDIO_CANVAS", 66},
                                          {L"KORVANE_BASIC_BANNER", 80}};

constexpr ZelOptionKeyword InputBin[] = {{L"AutomaticallySelect", 1},
                                         {L"Tray1", 2},
                                         {L"ManualFeed", 3},
                                         {L"PrinterSelect", 4},
                                         {L"Main Tray", 5},
                                         {L"CD_DVDTray", 6},
                                         {L"PhotoTray", 7},
                                         {L"SpecialityMediaTray", 8},
                                         {L"Tray2", 9}};

constexpr ZelOptionKeyword Orientation[] = {{L"Portrait", 1}, {L"Landscape", 2}};

constexpr ZelOptionKeyword Switch[] = {{L"FALSE", 1}, {L"TRUE", 2}};

constexpr ZelOptionKeyword FitToOtherSizeChoice[] = {{L"PrintActualSize", 1}, {L"FitToOtherSize", 2}};

constexpr ZelOptionKeyword TargetSizeChoice[] = {{L"PHOTO_10X15_CM", 1},
                                                 {L"PHOTO_10X15_CM_WT", 2},
                                                 {L"13_X_18_IN", 4},
                                                 {L"4_X_6_IN", 5},
                                                 {L"4_X_6_IN_WT", 7},
                                                 {L"5_X_7_IN", 8},
                                                 {L"8_X_10_IN", 9},
                                                 {L"A4", 10},
                                                 {L"A5", 11},
                                                 {L"A6", 12},
                                                 {L"ENV_10", 16},
                                                 {L"ENV_A2", 17},
                                                 {L"ENV_C6", 18},
                                                 {L"ENV_DL", 19},
                                                 {L"EXECUTIVE", 20},
                                                 {L"INDEX_CARD_3X5", 21},
                                                 {L"INDEX_CARD_4X6", 22},
                                                 {L"INDEX_CARD_5X8", 23},
                                                 {L"LEGAL", 24},
                                                 {L"LETTER", 25},
                                                 {L"KORVANE_BORDERLESS_4X6_TAB", 15},
                                                 {L"KORVANE_BORDERLESS_4X6", 30},
                                                 {L"KORVANE_BORDERLESS_5X7", 31},
                                                 {L"KORVANE_BORDERLESS_8X10", 32},
                                                 {L"KORVANE_BORDERLESS_LETTER", 41},
                                                 {L"KORVANE_BORDERLESS_4X10", 45},
                                                 {L"KORVANE_BORDERLESS_4X11", 46},
                                                 {L"KORVANE_BORDERLESS_4X12", 47}};

constexpr ZelOptionKeyword PhotoFix[] = {{L"Basic", 2}, {L"Off", 1}, {L"Full", 3}};

constexpr ZelOptionKeyword Duplex[] = {{L"FALSE", 1}, {L"MANUAL", 2}, {L"AUTOMATIC", 3}};

constexpr ZelOptionKeyword DuplexEdge[] = {{L"LongEdge", 1}, {L"ShortEdge", 2}};

constexpr ZelOptionKeyword PageOrder[] = {{L"FrontToBack", 1}, {L"BackToFront", 2}};

constexpr ZelOptionKeyword NupChoice[] = {{L"OneUp", 1}, {L"TwoUp", 2},  {L"FourUp", 3},
                                          {L"SixUp", 4}, {L"NineUp", 5}, {L"SixteenUp", 6}};

constexpr ZelOptionKeyword NUpPageOrderChoice[] = {
    {L"RightThenDown", 1}, {L"DownThenRight", 2}, {L"LeftThenDown", 3}, {L"DownThenLeft", 4}};

constexpr ZelOptionKeyword BookletPrintingChoice[] = {{L"OFF", 1}, {L"LeftEdge", 2}, {L"RightEdge", 3}};

constexpr ZelOptionKeyword PrintColorAsGrayOptions[] = {{L"HighQuality", 2}, {L"BlackOnly", 4}};

constexpr ZelOptionKeyword InputColorSpace[] = {{L"VARELUX", 1}};

constexpr ZelOptionKeyword Accessory[] = {{L"Installed", 1}, {L"NotInstalled", 2}};

constexpr ZelOptionKeyword InkVolumeOptions[] = {
    {L"Ligher", -2}, {L"Light", -1}, {L"Normal", 0}, {L"Heavy", 1}, {L"Heaviest", 2}};

}  // namespace ZelOptionKeywordTable

struct ZelFeatureKeyword {
    const wchar_t* keyword;
    FeatureId feature;
    std::span<const ZelOptionKeyword> options;
};

constexpr ZelFeatureKeyword ZelFeatureKeywordTable[] = {
    {L"PaperSize", Feature::PaperSize, ZelOptionKeywordTable::PaperSize},
    {L"PrintQuality", Feature::PrintQuality, ZelOptionKeywordTable::PrintQuality},
    {L"MediaType", Feature::MediaType, ZelOptionKeywordTable::MediaType},
    {L"InputBin", Feature::InputBin, ZelOptionKeywordTable::InputBin},
    {L"Orientation", Feature::Orientation, ZelOptionKeywordTable::Orientation},
    {L"BorderlessPaperSize", Feature::BorderlessPaperSize, ZelOptionKeywordTable::Switch},
    {L"FitToOtherSizeChoice", Feature::FitToOtherSizeChoice, ZelOptionKeywordTable::FitToOtherSizeChoice},
    {L"TargetSizeChoice", Feature::TargetSizeChoice, ZelOptionKeywordTable::TargetSizeChoice},
    {L"PhotoFix", Feature::PhotoFix, ZelOptionKeywordTable::PhotoFix},
    {L"Duplex", Feature::Duplex, ZelOptionKeywordTable::Duplex},
    {L"DuplexEdge", Feature::DuplexEdge, ZelOptionKeywordTable::DuplexEdge},
    {L"Advanced_PageOrder", Feature::PageOrder, ZelOptionKeywordTable::PageOrder},
    {L"Preserve_Layout", Feature::PreserveLayout, ZelOptionKeywordTable::Switch},
    {L"NupChoice", Feature::NupChoice, ZelOptionKeywordTable::NupChoice},
    {L"NUpPageOrderChoice", Feature::NUpPageOrderChoice, ZelOptionKeywordTable::NUpPageOrderChoice},
    {L"BookletPrintingChoice", Feature::BookletPrintingChoice, ZelOptionKeywordTable::BookletPrintingChoice},
    {L"PrintColorAsGray", Feature::PrintColorAsGray, ZelOptionKeywordTable::Switch},
    {L"PrintColorAsGrayOptions", Feature::PrintColorAsGrayOptions, ZelOptionKeywordTable::PrintColorAsGrayOptions},
    {L"QKMirrorPrint", Feature::MirrorPrint, ZelOptionKeywordTable::Switch},
    {L"TextAsBlack", Feature::TextAsBlack, ZelOptionKeywordTable::Switch},
    {L"QKInputColorSpace", Feature::InputColorSpace, ZelOptionKeywordTable::InputColorSpace},
    {L"DuplexUnit", Feature::DuplexUnit, ZelOptionKeywordTable::Accessory},
    {L"Tray2", Feature::Tray2, ZelOptionKeywordTable::Accessory},
    {L"InkVolumeOptions", Feature::InkVolumeOptions, ZelOptionKeywordTable::InkVolumeOptions},
    {L"QKMaxDpi", Feature::MaxDpi, ZelOptionKeywordTable::Switch},
};

}  // namespace

std::optional<FeatureId> FindZelFeature(std::wstring_view keyword) {
    for (const ZelFeatureKeyword& row : ZelFeatureKeywordTable) {
        if (EqualsNoCase(row.keyword, keyword))
            return row.feature;
    }
    return std::nullopt;
}

std::optional<OptionId> FindZelOption(FeatureId feature, std::wstring_view keyword) {
    const auto* known = std::ranges::find(ZelFeatureKeywordTable, feature, &ZelFeatureKeyword::feature);
    if (known == std::end(ZelFeatureKeywordTable))
        return std::nullopt;
    for (const ZelOptionKeyword& row : known->options) {
        if (EqualsNoCase(row.keyword, keyword))
            return row.option;
    }
    return std::nullopt;
}
